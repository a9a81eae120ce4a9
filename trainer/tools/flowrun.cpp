#include "trainer/tools/flowrun.h"

#include "trainer/scheme/task_file.h"
#include "trainer/scheme/work_files.h"
#include "trainer/run/scheme_run.h"
#include "trainer/tools/run_events.h"
#include "trainer/tools/tool_sink.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace {

constexpr int ExitFinished = 0;
constexpr int ExitMessageOrLimit = 1;
constexpr int ExitUnusable = 2;

struct FlowrunOptions {
    QString SchemeFile;
    std::optional<QString> TestLine;  // a task file's variant brings its own
    std::optional<TaskChoice> Variant;
    bool TaskFile = false;  // the file is named as a task file
    QString ArrayFolder;
    QString PictureFile;
    bool Json = false;
    long long MaxSteps = DefaultMaxSteps;
};

const char* const Usage =
    "usage: flowrun SCHEME [--test LINE] [--arrays DIR] [--png FILE] [--json] [--max-steps N]\n"
    "       flowrun TASKFILE [--variant MARK:QUESTION:VARIANT] [the same options]\n";

// "5:2:1": mark 0..9, question 1..9, variant from 1.
std::optional<TaskChoice> ParseChoice(const QString& text)
{
    const QStringList parts = text.split(':');
    if (parts.size() != 3)
        return std::nullopt;
    bool ok[3] = {};
    const TaskChoice choice{parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2] || choice.Mark < 0 || choice.Mark > 9 || choice.Question < 1 ||
        choice.Question > MaxQuestions || choice.Variant < 1)
        return std::nullopt;
    return choice;
}

// Whether the file is named as a task file of the lessons.
bool IsTaskFile(const QString& fileName)
{
    RecordingSink quiet;
    return TaskFileKind(fileName, quiet).has_value();
}

// The options, or the reason they cannot be taken.
std::optional<FlowrunOptions> ParseOptions(const QStringList& arguments, QString& fault)
{
    FlowrunOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) {
                fault = word + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };
        std::optional<QString> given;
        if (word == "--json") {
            options.Json = true;
        } else if (word == "--test" || word == "--arrays" || word == "--png" || word == "--max-steps" ||
                   word == "--variant") {
            if (!(given = value()))
                return std::nullopt;
            if (word == "--test")
                options.TestLine = *given;
            else if (word == "--arrays")
                options.ArrayFolder = *given;
            else if (word == "--png")
                options.PictureFile = *given;
            else if (word == "--variant") {
                if (!(options.Variant = ParseChoice(*given))) {
                    fault = "--variant takes MARK:QUESTION:VARIANT (mark 0..9, question 1..9, variant from 1), not \"" +
                            *given + "\"";
                    return std::nullopt;
                }
            }
            else {
                bool ok = false;
                options.MaxSteps = given->toLongLong(&ok);
                if (!ok || options.MaxSteps < 1) {
                    fault = "--max-steps takes a whole number of at least 1, not \"" + *given + "\"";
                    return std::nullopt;
                }
            }
        } else if (word.startsWith("--") || !options.SchemeFile.isEmpty()) {
            fault = "unexpected argument \"" + word + "\"";
            return std::nullopt;
        } else {
            options.SchemeFile = word;
        }
    }
    if (options.SchemeFile.isEmpty()) {
        fault = "no scheme file";
        return std::nullopt;
    }
    options.TaskFile = IsTaskFile(options.SchemeFile);
    if (options.Variant && !options.TaskFile) {
        fault = "--variant is for task files (*.prb, *.cod)";
        return std::nullopt;
    }
    return options;
}

QString EndText(RunEnd end, long long steps)
{
    switch (end) {
    case RunEnd::NotRun: return "not run";
    case RunEnd::Finished: return QString("ran to the end in %1 steps").arg(steps);
    case RunEnd::MessageShown: return QString("ended after %1 steps with a message box").arg(steps);
    case RunEnd::StepLimit: return QString("stopped at the step limit of %1 steps").arg(steps);
    }
    return QString();
}

QString EndName(RunEnd end)
{
    switch (end) {
    case RunEnd::NotRun: return "not run";
    case RunEnd::Finished: return "finished";
    case RunEnd::MessageShown: return "message";
    case RunEnd::StepLimit: return "step limit";
    }
    return QString();
}

// The readable form: a block line, the texts of the step indented under it.
QString EventLine(const RunEvent& e)
{
    if (e.Kind == "block")
        return QString("[%1,%2] %3").arg(e.Row).arg(e.Column).arg(e.Text);
    if (e.Kind == "message")
        return "    " + FormatToolMessage(e.Detail, e.Text, "message box").replace('\n', "\n    ");
    if (e.Kind == "trace" || e.Kind == "output")
        return QString("    %1 (row %2): %3").arg(e.Kind).arg(e.Row).arg(e.Text);
    if (e.Kind == "input")
        return QString("    input %1 = %2").arg(e.Detail, e.Text);
    if (e.Kind == "table")
        return QString("    %1: %2").arg(e.Detail, e.Text);
    if (e.Kind == "memory")
        return QString("    %1 = %2").arg(e.Detail, e.Text);
    if (e.Kind == "help" || e.Kind == "step")
        return QString("    %1: %2").arg(e.Kind, QString(e.Text).replace('\n', ' ').replace('\r', ' '));
    return QString("    %1: %2").arg(e.Kind, e.Text);
}

QJsonObject EventObject(const RunEvent& e)
{
    QJsonObject object{{"event", e.Kind}, {"text", e.Text}};
    if (e.Row > 0)
        object["row"] = e.Row;
    if (e.Column > 0)
        object["column"] = e.Column;
    if (e.Kind == "block")
        object["kind"] = e.Detail.toInt();
    else if (e.Kind == "message")
        object["kind"] = e.Detail;
    else if (e.Kind == "trace" || e.Kind == "output")
        object["colour"] = e.Detail;
    else if (e.Kind == "help")
        object["number"] = e.Detail.toInt();
    else if (e.Kind == "step")
        object["kind"] = e.Detail.toInt();
    else if (!e.Detail.isEmpty())
        object["name"] = e.Detail;
    return object;
}

class Printer {
public:
    Printer(QTextStream& out, bool json) : out_(out), json_(json) {}

    void print(const RunEvent& e)
    {
        if (json_)
            out_ << QJsonDocument(EventObject(e)).toJson(QJsonDocument::Compact) << '\n';
        else
            out_ << EventLine(e) << '\n';
    }

    void heading(const QString& text)
    {
        if (!json_)
            out_ << text << '\n';
    }

    void end(RunEnd end, long long steps, int messages)
    {
        if (json_)
            out_ << QJsonDocument(QJsonObject{{"event", "end"}, {"result", EndName(end)}, {"steps", steps},
                                              {"messages", messages}})
                        .toJson(QJsonDocument::Compact)
                 << '\n';
        else
            out_ << EndText(end, steps) << ", " << messages << " message boxes\n";
        out_.flush();
    }

private:
    QTextStream& out_;
    bool json_;
};

int ExitStatus(RunEnd end)
{
    switch (end) {
    case RunEnd::Finished: return ExitFinished;
    case RunEnd::NotRun: return ExitUnusable;
    default: return ExitMessageOrLimit;
    }
}

}  // namespace

bool FlowrunWantsPicture(const QStringList& arguments) { return arguments.contains("--png"); }

int RunFlowrun(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << Usage;
        return ExitFinished;
    }
    QString fault;
    const std::optional<FlowrunOptions> options = ParseOptions(arguments, fault);
    if (!options) {
        err << "flowrun: " << fault << '\n' << Usage;
        return ExitUnusable;
    }
    const QFileInfo scheme(options->SchemeFile);
    if (!scheme.isFile() || !scheme.isReadable()) {
        err << "flowrun: " << options->SchemeFile << ": no such readable file\n";
        return ExitUnusable;
    }
    Printer printer(out, options->Json);
    EventTeller teller([&printer](const RunEvent& e) { printer.print(e); }, !options->PictureFile.isEmpty());
    SchemeRun run(&teller);
    const QDir arrays = options->ArrayFolder.isEmpty() ? QDir(ArrayFolder(scheme.absoluteDir())) : QDir(options->ArrayFolder);
    bool loaded = false;
    QString testLine = options->TestLine.value_or(QString());
    if (options->TaskFile) {
        // A variant of a control question: its correct scheme, run on its own first test line.
        const LoadedVariant variant = run.LoadTaskVariant(options->SchemeFile, options->Variant.value_or(TaskChoice{}));
        if (!variant.Fault.isEmpty()) {
            err << "flowrun: " << options->SchemeFile << ": " << variant.Fault << '\n';
            return ExitUnusable;
        }
        loaded = variant.Loaded;
        if (!options->TestLine && !variant.TestLines.isEmpty()) {
            testLine = variant.TestLines.front();
            printer.heading("test line: " + testLine);
        }
    } else {
        loaded = run.LoadSchemeFile(options->SchemeFile);
    }
    if (!loaded || !run.SetTestLine(testLine, arrays)) {
        printer.end(RunEnd::NotRun, 0, run.MessageCount());
        err << "flowrun: " << options->SchemeFile << ": could not be run (see the messages above)\n";
        return ExitUnusable;
    }
    const RunEnd end = run.Run(options->MaxSteps);
    printer.heading("memory:");
    teller.TellMemory();
    printer.end(end, run.Steps(), run.MessageCount());
    if (!options->PictureFile.isEmpty() && !teller.Picture().save(options->PictureFile, "PNG")) {
        err << "flowrun: " << options->PictureFile << ": the picture could not be written\n";
        return ExitUnusable;
    }
    return ExitStatus(end);
}
