// flowrun on the subtractive greatest common divisor of 1,000,000 and 1 (the scheme of the worked
// example): the loop head, the branch, the subtraction and the loop end run 999,999 times, about 4
// million blocks.
//   - the engine alone, with no listener: blocks_per_second;
//   - the whole quiet run, from the command line to the end line: quiet_blocks_per_second, which
//     should stay close to the engine's figure;
//   - the whole run with its full record as text and as JSON, written to a device that only counts
//     the events: text_events_per_second and json_events_per_second;
//   - the memory the engine leaves behind over 10^8 steps of a loop that never ends: rss_growth_kb.

#include "../resident_memory.h"
#include "trainer/scheme/text_file.h"
#include "trainer/run/example_tasks.h"
#include "trainer/run/scheme_run.h"
#include "trainer/tools/flowrun.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

const QString GcdTest = QStringLiteral("M(цел) = 1000000; N(цел) = 1; -> NOD(цел) = 1");

// The scheme file of the worked example in a folder of its own.
class GcdFile {
public:
    GcdFile() : ok_(WriteTextFile(Path(), GcdExample().SchemeLines)) {}
    bool Ok() const { return ok_; }
    QString Path() const { return dir_.filePath("gcd.txt"); }
    QString Folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool ok_;
};

void BM_SubtractiveGcd(benchmark::State& state)
{
    const GcdFile file;
    if (!file.Ok()) {
        state.SkipWithError("the scheme file could not be written");
        return;
    }
    long long blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SchemeRun run;
        const bool ready = run.LoadSchemeFile(file.Path()) && run.SetTestLine(GcdTest, QDir(file.Folder()));
        state.ResumeTiming();
        if (!ready || run.Run() != RunEnd::Finished) {
            state.SkipWithError("the scheme did not run to its end");
            return;
        }
        blocks += run.Steps();
    }
    state.counters["blocks_per_second"] = benchmark::Counter(double(blocks), benchmark::Counter::kIsRate);
    state.counters["blocks"] = benchmark::Counter(double(blocks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SubtractiveGcd)->Unit(benchmark::kMillisecond)->UseRealTime();

// A loop that never ends: a head, an assignment, a branch that counts k round from 1 to 5, an
// assignment to the element B[k], and the end.
QStringList EndlessLoop()
{
    const char* const empty = "  0\\ \\ 0\\ 0\\\\";
    auto row = [&](const char* first, const char* second = nullptr) {
        return QString::fromUtf8(first) + (second ? "  " + QString::fromUtf8(second) : QString::fromUtf8(empty));
    };
    return {"#LastBlRow = 12",
            "#LastBlCol = 2",
            row("1\\ \\ 0\\ 0\\\\"),
            row("7\\ Цел  X, k;  Вещ  ;\\ 0\\ 0\\\\"),
            row("6\\ Цел  B[1..5];\\ 0\\ 0\\\\"),
            row("5\\ X := 0\\ 0\\ 0\\\\"),
            row("5\\ k := 1\\ 0\\ 0\\\\"),
            row("15\\ 1;C;X >= 0\\ 0\\ 1\\\\"),
            row("5\\ X := X + 1\\ 0\\ 1\\\\"),
            row("11\\ k < 5\\ 0\\ 1\\\\", "12\\ \\ 0\\ 0\\\\"),
            row("5\\ k := k + 1\\ 1\\ 1\\\\", "5\\ k := 1\\ 2\\ 0\\\\"),
            row("5\\ B[k] := X\\ 0\\ 1\\\\"),
            row("16\\ 1;C;X >= 0\\ 0\\ 1\\\\"),
            row("2\\ \\ 0\\ 0\\\\"),
            "!"};
}

void BM_MemoryOver100MillionSteps(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("endless.txt");
    if (!WriteTextFile(file, EndlessLoop())) {
        state.SkipWithError("the scheme file could not be written");
        return;
    }
    SchemeRun run;
    if (!run.LoadSchemeFile(file) || !run.SetTestLine(QString(), QDir(dir.path())) ||
        run.Run(1'000'000) != RunEnd::StepLimit) {  // what a run keeps is made first
        state.SkipWithError("the scheme did not run");
        return;
    }
    long growth = 0;
    for (auto _ : state) {
        const long before = ResidentKb();
        if (run.Run(state.range(0)) != RunEnd::StepLimit || run.MessageCount() != 0) {
            state.SkipWithError("the loop ended or showed a message");
            return;
        }
        growth = ResidentKb() - before;
    }
    state.counters["rss_growth_kb"] = double(growth);
    state.counters["steps"] = double(run.Steps());
}
BENCHMARK(BM_MemoryOver100MillionSteps)->Arg(100'000'000)->Iterations(1)->Unit(benchmark::kSecond);

// The steps the record's end line tells, text or JSON; 0 for a run that did not finish.
long long FinishedSteps(const QString& endLine)
{
    static const QRegularExpression finished(R"(ran to the end in (\d+) steps|"result":"finished","steps":(\d+))");
    const QRegularExpressionMatch match = finished.match(endLine);
    return match.hasMatch() ? (match.captured(1) + match.captured(2)).toLongLong() : 0;
}

// Takes a record and keeps only its last line and the number of events: the lines but the rows
// of a window, which stand under its caption indented by eight blanks.
class EventCounter : public QIODevice {
public:
    EventCounter() { open(QIODevice::WriteOnly); }
    long long Events() const { return events_; }
    QString LastLine() const { return QString::fromUtf8(last_); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Jumps from line break to line break, looking at no more than the blanks a line begins with.
    qint64 writeData(const char* data, qint64 size) override
    {
        const char* c = data;
        const char* const end = data + size;
        while (c != end) {
            if (lineStart_) {
                while (c != end && *c == ' ' && blanks_ < 8) {
                    ++blanks_;
                    ++c;
                }
                if (c == end)
                    break;
                lineStart_ = false;
            }
            const char* const lineEnd = static_cast<const char*>(std::memchr(c, '\n', std::size_t(end - c)));
            if (!lineEnd)
                break;
            events_ += blanks_ < 8;
            blanks_ = 0;
            lineStart_ = true;
            c = lineEnd + 1;
        }
        // The record is written out line by line: its last line is the last one of a piece.
        if (size > 0 && data[size - 1] == '\n') {
            const void* before = size > 1 ? memrchr(data, '\n', std::size_t(size - 1)) : nullptr;
            const char* start = before ? static_cast<const char*>(before) + 1 : data;
            last_ = QByteArray(start, qsizetype(data + size - 1 - start));
        }
        return size;
    }

private:
    long long events_ = 0;
    int blanks_ = 0;
    bool lineStart_ = true;
    QByteArray last_;
};

// The whole command: reading the file, running, recording; `options` choose the record.
void RunCommand(benchmark::State& state, const QStringList& options, const char* rateName, bool countBlocks)
{
    const GcdFile file;
    if (!file.Ok()) {
        state.SkipWithError("the scheme file could not be written");
        return;
    }
    long long counted = 0;
    for (auto _ : state) {
        EventCounter device;
        QTextStream out(&device);
        QString errors;
        QTextStream err(&errors);
        RunFlowrun(QStringList{file.Path(), "--test", GcdTest} + options, out, err);
        out.flush();
        const long long steps = FinishedSteps(device.LastLine());
        if (steps == 0) {
            state.SkipWithError("the scheme did not run to its end");
            return;
        }
        counted += countBlocks ? steps : device.Events();
    }
    state.counters[rateName] = benchmark::Counter(double(counted), benchmark::Counter::kIsRate);
    state.counters[countBlocks ? "blocks" : "events"] =
        benchmark::Counter(double(counted), benchmark::Counter::kAvgIterations);
}

void BM_QuietRun(benchmark::State& state) { RunCommand(state, {"--quiet"}, "quiet_blocks_per_second", true); }
BENCHMARK(BM_QuietRun)->Unit(benchmark::kMillisecond);

void BM_TextRecord(benchmark::State& state) { RunCommand(state, {}, "text_events_per_second", false); }
BENCHMARK(BM_TextRecord)->Unit(benchmark::kMillisecond);

void BM_JsonRecord(benchmark::State& state) { RunCommand(state, {"--json"}, "json_events_per_second", false); }
BENCHMARK(BM_JsonRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
