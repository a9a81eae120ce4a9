#include "trainer/tools/flowrun.h"

#include "trainer/scheme/free_scheme_file.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/work_files.h"
#include "trainer/run/scheme_run.h"
#include "trainer/tools/run_events.h"
#include "trainer/tools/tool_command_line.h"
#include "trainer/tools/tool_sink.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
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

ToolCommandLine FlowrunCommandLine()
{
    return ToolCommandLine(
        "usage: flowrun SCHEME [options]\n"
        "       flowrun TASKFILE [--variant MARK:QUESTION:VARIANT] [options]\n"
        "Runs the main scheme of a scheme file (or of a task file's variant) to its end and prints what\n"
        "the pupil would have seen.",
        {{"test", "LINE", "the test line whose input values the run takes (default: the file's first one)"},
         {"arrays", "DIR", "the test line's table files (default: the folder Arrays beside the file)"},
         {"png", "FILE", "write the scheme with its trace column as the window draws them"},
         {"json", "", "one JSON object per line instead of text"},
         {"max-steps", "N", "stop the run after N steps (default " + QString::number(DefaultMaxSteps) + ")"},
         {"variant", "MARK:QUESTION:VARIANT",
          "mark 0..9, question 1..9, variant from 1 (default: the first block's 1:1)"}});
}

// "5:2:1": mark 0..9, question 1..9, variant from 1.
std::optional<TaskChoice> ParseChoice(const QString& text)
{
    const QStringList parts = text.split(':');
    if (parts.size() != 3)
        return std::nullopt;
    bool ok[3] = {};
    const TaskChoice choice{parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2] || *choice.Mark < 0 || *choice.Mark > 9 || choice.Question < 1 ||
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

// The options, or why they cannot be taken.
struct ParsedOptions {
    FlowrunOptions Options;
    QString Fault;
};

ParsedOptions ParseOptions(const ToolCommandLine& line)
{
    ParsedOptions parsed;
    FlowrunOptions& options = parsed.Options;
    const QStringList files = line.Positional();
    if (files.size() != 1) {
        parsed.Fault = files.isEmpty() ? "no scheme file" : "unexpected argument \"" + files[1] + "\"";
        return parsed;
    }
    options.SchemeFile = files[0];
    if (line.IsSet("test"))
        options.TestLine = line.Value("test");
    options.ArrayFolder = line.Value("arrays");
    options.PictureFile = line.Value("png");
    options.Json = line.IsSet("json");
    if (const std::optional<long long> steps = line.Count("max-steps", DefaultMaxSteps))
        options.MaxSteps = *steps;
    else
        parsed.Fault = line.CountFault("max-steps");
    options.TaskFile = IsTaskFile(options.SchemeFile);
    if (line.IsSet("variant")) {
        if (!(options.Variant = ParseChoice(line.Value("variant"))))
            parsed.Fault = "--variant takes MARK:QUESTION:VARIANT (mark 0..9, question 1..9, variant from 1), not \"" +
                           line.Value("variant") + "\"";
        else if (!options.TaskFile)
            parsed.Fault = "--variant is for task files (*.prb, *.cod)";
    }
    return parsed;
}

QString EndText(RunEnd end, long long steps)
{
    switch (end) {
    case RunEnd::NotRun: return "not run";
    case RunEnd::Finished: return QString("ran to the end in %1 steps").arg(steps);
    case RunEnd::MessageShown: return QString("ended after %1 steps with a message box").arg(steps);
    case RunEnd::StepLimit: return QString("stopped at the step limit of %1 steps").arg(steps);
    case RunEnd::Interrupted: return QString("interrupted by a signal after %1 steps").arg(steps);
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
    case RunEnd::Interrupted: return "interrupted";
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

    // `fault`, when there is one, says what went wrong with which file.
    void end(RunEnd end, long long steps, int messages, const QString& fault = QString())
    {
        if (json_) {
            QJsonObject object{{"event", "end"}, {"result", EndName(end)}, {"steps", steps}, {"messages", messages}};
            if (!fault.isEmpty())
                object["fault"] = fault;
            out_ << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
        } else {
            out_ << EndText(end, steps) << (fault.isEmpty() ? QString() : " (" + fault + ")") << ", " << messages
                 << " message boxes\n";
        }
        out_.flush();
    }

private:
    QTextStream& out_;
    bool json_;
};

// Why a file gave no scheme to run: the last message its reading showed, or, when it showed none,
// what the file lacks.
QString LoadFault(const QFileInfo& file, const QString& lastMessage)
{
    if (!lastMessage.isEmpty())
        return "could not be read: " + OneLine(lastMessage);
    if (file.size() == 0)
        return "the file is empty";
    return "the file holds no scheme: a scheme begins with the lines \"#LastBlRow = …\" and \"#LastBlCol = …\"";
}

// Written to a new file that replaces the old one whole, or not at all.
bool SavePicture(const QImage& picture, const QString& fileName)
{
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
}

int ExitStatus(RunEnd end)
{
    switch (end) {
    case RunEnd::Finished: return ExitFinished;
    case RunEnd::NotRun: return ExitUnusable;
    default: return ExitMessageOrLimit;
    }
}

}  // namespace

bool FlowrunWantsPicture(const QStringList& arguments)
{
    ToolCommandLine line = FlowrunCommandLine();
    return line.Parse(arguments) && line.IsSet("png");
}

int RunFlowrun(const QStringList& arguments, QTextStream& out, QTextStream& err, const StopCheck& interrupted)
{
    ToolCommandLine line = FlowrunCommandLine();
    const bool parsed = line.Parse(arguments);
    if (parsed && line.HelpWanted()) {
        out << line.Usage();
        return ExitFinished;
    }
    const ParsedOptions given = parsed ? ParseOptions(line) : ParsedOptions{{}, line.Fault()};
    if (!given.Fault.isEmpty()) {
        err << "flowrun: " << given.Fault << "\n\n" << line.Usage();
        Printer(out, arguments.contains("--json")).end(RunEnd::NotRun, 0, 0, given.Fault);
        return ExitUnusable;
    }
    const FlowrunOptions& options = given.Options;
    Printer printer(out, options.Json);
    QString lastMessage;
    EventTeller teller(
        [&](const RunEvent& e) {
            if (e.Kind == "message")
                lastMessage = e.Text;
            printer.print(e);
        },
        !options.PictureFile.isEmpty());
    SchemeRun run(&teller);
    // A run that cannot be made is said on the error stream with its file, and ends the record too.
    const auto refuse = [&](const QString& file, const QString& why) {
        const QString fault = file + ": " + why;
        printer.end(RunEnd::NotRun, 0, run.MessageCount(), fault);
        err << "flowrun: " << fault << '\n';
        return ExitUnusable;
    };

    const QFileInfo scheme(options.SchemeFile);
    if (!scheme.isFile() || !scheme.isReadable())
        return refuse(options.SchemeFile, "no such readable file");
    bool loaded = false;
    QStringList ownTests;  // the file's own test lines, the first of which runs unless --test is given
    if (options.TaskFile) {
        // A variant of a control question: its correct scheme and its test lines.
        const LoadedVariant variant = run.LoadTaskVariant(options.SchemeFile, options.Variant.value_or(TaskChoice{}));
        if (!variant.Fault.isEmpty())
            return refuse(options.SchemeFile, variant.Fault);
        loaded = variant.Loaded;
        ownTests = variant.TestLines;
    } else if ((loaded = run.LoadSchemeFile(options.SchemeFile))) {
        // A scheme saved by the free build keeps its test lines after its schemes.
        RecordingSink quiet;  // the file has just been read
        ownTests = ReadTestLines(TextInput::File(options.SchemeFile), quiet);
    }
    if (!loaded)
        return refuse(options.SchemeFile, LoadFault(scheme, lastMessage));
    QString testLine = options.TestLine.value_or(QString());
    if (!options.TestLine && !ownTests.isEmpty()) {
        testLine = ownTests.front();
        printer.heading("test line: " + testLine);
    }
    const QDir arrays = options.ArrayFolder.isEmpty() ? QDir(ArrayFolder(scheme.absoluteDir())) : QDir(options.ArrayFolder);
    lastMessage.clear();
    if (!run.SetTestLine(testLine, arrays))
        return refuse(options.SchemeFile, "the test line could not be read: " +
                                              (lastMessage.isEmpty() ? testLine : OneLine(lastMessage)));

    const RunEnd end = run.Run(options.MaxSteps, interrupted);
    printer.heading("memory:");
    teller.TellMemory();
    if (!options.PictureFile.isEmpty() && !SavePicture(teller.Picture(), options.PictureFile)) {
        printer.end(end, run.Steps(), run.MessageCount(), options.PictureFile + ": the picture could not be written");
        err << "flowrun: " << options.PictureFile << ": the picture could not be written\n";
        return ExitUnusable;
    }
    printer.end(end, run.Steps(), run.MessageCount());
    return ExitStatus(end);
}
