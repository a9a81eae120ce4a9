/*
 * Runs a scheme on the engine, runs programs as separate processes, and compares the text the two
 * leave. RunOnEngine lays the scheme out, saves it, loads it back and runs it under an
 * OutputWatcher, which gathers the output lines and the values read; those values are what a job's
 * Input has to hold. RunPrograms has several threads fill in each job's Output, or its Fault when
 * something failed. Difference then compares strings, so both sides must format numbers alike and
 * part output from final values with the same "#final" line.
 */
#include "program_check.h"

#include "trainer/base/number_format.h"
#include "trainer/run/scheme_run.h"
#include "trainer/scheme/free_scheme_file.h"
#include "trainer/statements/program_layout.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// A table element as the output window shows it: 8 significant digits, a цел element as it reads.
QString Shown(std::uint8_t type, Real value)
{
    // When ReadElement gives nothing, the цел value falls through to the plain format below.
    if (type == TypeInt)
        if (const std::optional<Real> read = ReadElement(type, value))
            return FormatGeneral(*read, 8);
    return FormatGeneral(value, 8);
}

QString VectorText(const VectElem& v)
{
    QStringList values;
    for (int k = 1; k <= v.Len; ++k)
        values << Shown(v.VarType, v.Elem[std::size_t(k)]);
    return values.join(' ');
}

// A 2 by 3 table with M[i,j] = 10i + j gives "11 12 13 / 21 22 23".
QString MatrixText(const MatrElem& m)
{
    QStringList rows;
    for (int i = 1; i <= m.RowCount; ++i) {
        QStringList values;
        for (int j = 1; j <= m.ColCount; ++j)
            values << Shown(m.VarType, m.Elem[std::size_t(i)][std::size_t(j)]);
        rows << values.join(' ');
    }
    return rows.join(" / ");
}

// Input must reach the program unrounded: at 8 digits 0.123456789 would become 0.12345679, and the
// program would start from another number than the engine.
QString Exact(Real value) { return FormatGeneral(value, RoundTripDigits); }

// Hears what the output blocks show and what the input blocks take.
class OutputWatcher : public RunWatcher {
public:
    EngineRun Heard;

    std::optional<Real> InputWanted(const InputPrompt& prompt) override
    {
        // The offered value is taken as it stands, so nobody has to answer the prompt. An
        // undefined one adds no line to the input.
        if (IsDefined(prompt.Offered))
            Heard.Input << Exact(prompt.Offered);
        return prompt.Offered;
    }

    void Traced(const TraceLine& line) override
    {
        if (line.Slot != TraceSlot::ListItem)
            return;
        const TrainerContext& run = Run();
        const int kind = run.Scheme.Blocks(run.Scheme.CurRow, run.Scheme.CurCol).Kind;
        const bool table = line.Text.startsWith("Таблица ");
        // The prefix "Таблица " is 8 characters long, so "Таблица B" leaves "B". For any other
        // line this remainder is meaningless and stays unused.
        const QString name = line.Text.mid(8);
        const ValueStore& store = run.Store;
        if (kind == BkOutput && !table) {
            Heard.Lines << line.Text;
        } else if (table) {
            // The found number counts from 1, and 0 leads on to the matrices. Values come from the
            // store, not from the traced line, so the line has to arrive once an input block has
            // filled the table.
            if (const int v = FindVect(store.Vects, store.VectCount, name)) {
                if (kind == BkOutput)
                    Heard.Lines << name + " = " + VectorText(store.Vects[std::size_t(v)]);
                else
                    for (int k = 1; k <= store.Vects[std::size_t(v)].Len; ++k)
                        Heard.Input << Exact(store.Vects[std::size_t(v)].Elem[std::size_t(k)]);
            } else if (const int m = FindMatr(store.Matrs, store.MatrCount, name)) {
                const MatrElem& matrix = store.Matrs[std::size_t(m)];
                if (kind == BkOutput)
                    Heard.Lines << name + " = " + MatrixText(matrix);
                else
                    for (int i = 1; i <= matrix.RowCount; ++i)
                        for (int j = 1; j <= matrix.ColCount; ++j)
                            Heard.Input << Exact(matrix.Elem[std::size_t(i)][std::size_t(j)]);
            }
        }
    }
};

// The store as it holds its values: a цел element as stored, fraction and all.
void FinalValues(const ValueStore& store, QStringList& lines)
{
    lines << "#final";
    for (int v = 1; v <= store.VarCount; ++v)
        if (IsDefined(store.Vars[std::size_t(v)].Value))
            lines << store.Vars[std::size_t(v)].Name + " = " + FormatGeneral(store.Vars[std::size_t(v)].Value, 8);
    for (int t = 1; t <= store.VectCount; ++t) {
        const VectElem& v = store.Vects[std::size_t(t)];
        for (int k = 1; k <= v.Len; ++k)
            if (IsDefined(v.Elem[std::size_t(k)]))
                lines << v.Name + "[" + QString::number(k) + "] = " + FormatGeneral(v.Elem[std::size_t(k)], 8);
    }
    for (int t = 1; t <= store.MatrCount; ++t) {
        const MatrElem& m = store.Matrs[std::size_t(t)];
        for (int i = 1; i <= m.RowCount; ++i)
            for (int j = 1; j <= m.ColCount; ++j)
                if (IsDefined(m.Elem[std::size_t(i)][std::size_t(j)]))
                    lines << m.Name + "[" + QString::number(i) + "," + QString::number(j) +
                                 "] = " + FormatGeneral(m.Elem[std::size_t(i)][std::size_t(j)], 8);
    }
}

// Runs a command with `input` on its standard input; its standard output, or nothing after a
// fault, which `fault` then says.
std::optional<QString> Execute(const QString& program, const QStringList& arguments, const QString& input,
                               QString& fault, int timeoutMs = 20000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        fault = program + " did not start";
        return std::nullopt;
    }
    process.write(input.toUtf8());
    // Ends the program's standard input; a program that reads to the end would otherwise wait
    // until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Lets the killed process really end before the QProcess is destroyed.
        process.waitForFinished();
        fault = program + " took too long";
        return std::nullopt;
    }
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // Standard output is added because fpc reports its compile errors there; its last 400
        // characters keep the message short.
        fault = program + " failed: " + QString::fromUtf8(process.readAllStandardError()) + out.right(400);
        return std::nullopt;
    }
    return out;
}

void RunJob(ProgramJob& job, const QDir& folder, int number)
{
    // All jobs share one folder, so the number keeps their files apart: job 3 has the source "p3."
    // plus suffix and, when compiled, the executable "p3".
    const QString base = folder.filePath("p" + QString::number(number));
    const QString suffix = CodeLanguageSuffix(job.Language);
    QFile file(base + "." + suffix);
    if (!file.open(QIODevice::WriteOnly)) {
        job.Fault = "cannot write " + file.fileName();
        return;
    }
    file.write(job.Text.toUtf8());
    file.close();
    const QString input = job.Input.join('\n') + '\n';
    std::optional<QString> out;
    switch (job.Language) {
    case CodeLanguage::Python: out = Execute("python3", {file.fileName()}, input, job.Fault); break;
    case CodeLanguage::Pascal:
        // The test asks whether there is a result, not whether it has text, so a silent
        // compilation counts as success. A failed one leaves its message in job.Fault and nothing
        // is run. Compiling may take 60 seconds, running 20.
        if (Execute("fpc", {"-v0", "-o" + base, file.fileName()}, {}, job.Fault, 60000))
            out = Execute(base, {}, input, job.Fault);
        break;
    case CodeLanguage::Cpp:
        if (Execute("g++", {"-std=c++17", "-O0", "-w", "-o", base, file.fileName()}, {}, job.Fault, 60000))
            out = Execute(base, {}, input, job.Fault);
        break;
    case CodeLanguage::School: job.Fault = "no interpreter"; break;
    }
    if (out)
        job.Output = *out;
}

}  // namespace

std::optional<EngineRun> RunOnEngine(const SchemeDocument& document, const QDir& arrays, long long maxSteps)
{
    RecordingSink sink;
    std::vector<SchemeGrid> grids;
    // Grid 0 is the main scheme and grid n is Procedures[n - 1].
    for (int n = 0; n <= int(document.Procedures.size()); ++n) {
        const std::optional<SchemeGrid> grid = LayOutProgram(n == 0 ? document.Main : document.Procedures[std::size_t(n - 1)], sink);
        if (!grid)
            return std::nullopt;
        grids.push_back(*grid);
    }
    QTemporaryDir folder;
    const QString file = folder.filePath("scheme.txt");
    if (!SaveTextFile(file, FreeSchemeLines(grids, document.TestLines)))
        return std::nullopt;
    // Declared before the run that is given its address, so it is destroyed after it.
    OutputWatcher watcher;
    SchemeRun run(&watcher);
    if (!run.LoadSchemeFile(file) || !run.SetTestLine(document.TestLines.value(0), arrays))
        return std::nullopt;
    if (run.Run(maxSteps) != RunEnd::Finished)
        return std::nullopt;
    // Appended only after a finished run, so the final values follow all the output lines.
    FinalValues(run.Context().Store, watcher.Heard.Lines);
    return watcher.Heard;
}

void RunPrograms(std::vector<ProgramJob>& jobs)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each fetch of the counter gives an index to one thread only, and the vector keeps its
        // size meanwhile, so the jobs need no lock.
        for (std::size_t n = next++; n < jobs.size(); n = next++)
            RunJob(jobs[n], dir, int(n));
    };
    // Half the hardware threads, kept within 2 to 8: 12 give 6, 32 give 8, and an unknown number,
    // reported as 0, gives 2.
    const unsigned count = std::max(2u, std::min(8u, std::thread::hardware_concurrency() / 2));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t)
        threads.emplace_back(work);
    // The threads use this function's locals and the temporary folder, so they must end before it
    // returns.
    for (std::thread& thread : threads)
        thread.join();
}

std::optional<QString> Difference(const QStringList& engine, const QString& program)
{
    const QStringList lines = program.split('\n', Qt::SkipEmptyParts);
    const qsizetype engineFinal = engine.indexOf("#final");
    const qsizetype programFinal = lines.indexOf("#final");
    if (programFinal < 0)
        return QString("the program wrote no final values");
    const QStringList engineOut = engine.mid(0, engineFinal);
    const QStringList programOut = lines.mid(0, programFinal);
    // Runs to the longer list; value(n) past the end of the shorter one is empty, so a missing or
    // extra line shows up as a difference.
    for (qsizetype n = 0; n < std::max(engineOut.size(), programOut.size()); ++n)
        if (engineOut.value(n) != programOut.value(n))
            return "output line " + QString::number(n + 1) + ": engine \"" + engineOut.value(n) + "\", program \"" +
                   programOut.value(n) + "\"";
    const QStringList programFinals = lines.mid(programFinal + 1);
    // Final values may come in any order, and those that only the program prints are ignored.
    for (const QString& value : engine.mid(engineFinal + 1))
        if (!programFinals.contains(value)) {
            const QString name = value.section(" = ", 0, 0);
            // Only serves the message. The name is escaped because in "B[2]" the brackets would
            // otherwise form a character class.
            const QStringList given = programFinals.filter(QRegularExpression("^" + QRegularExpression::escape(name) + " = "));
            return "final value " + value + ": program " + (given.isEmpty() ? QString("none") : given.front());
        }
    return std::nullopt;
}
