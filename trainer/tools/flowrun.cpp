#include "trainer/tools/flowrun.h"

#include "trainer/tools/program_code.h"

#include "trainer/scheme/free_scheme_file.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/work_files.h"
#include "trainer/run/scheme_run.h"
#include "trainer/tools/run_events.h"
#include "trainer/tools/run_record.h"
#include "trainer/tools/tool_command_line.h"
#include "trainer/tools/tool_sink.h"

#include <QFileInfo>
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
    bool Quiet = false;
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
         {"quiet", "", "only what the program outputs, the message boxes, the memory and the end"},
         {"max-steps", "N", "stop the run after N steps (default " + QString::number(DefaultMaxSteps) + ")"},
         {"code", "LANGUAGE", "print the scheme with its procedures as a program instead: python, pascal, cpp, school"},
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
    options.Quiet = line.IsSet("quiet");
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

// A one-line reason on the error output is cut to this many characters: a message that repeats a
// test line of any length must not repeat it whole.
constexpr int MaxReasonLength = 200;

QString ShortReason(const QString& text)
{
    const QString line = OneLine(text);
    return line.size() <= MaxReasonLength ? line : line.left(MaxReasonLength - 1) + "…";
}

// Why a file gave no scheme to run: the first message its reading showed, which names the fault
// (those after it follow from it), or, when it showed none, what the file lacks.
QString LoadFault(const QFileInfo& file, const QString& firstMessage)
{
    if (!firstMessage.isEmpty())
        return "could not be read: " + ShortReason(firstMessage);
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

// 0 only for a run that showed no message box at all, the test line's included.
int ExitStatus(RunEnd end, int messageCount)
{
    switch (end) {
    case RunEnd::Finished: return messageCount == 0 ? ExitFinished : ExitMessageOrLimit;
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
        RunRecord(out, arguments.contains("--json") ? RecordFormat::Json : RecordFormat::Text)
            .End(RunEnd::NotRun, 0, 0, given.Fault);
        return ExitUnusable;
    }
    if (line.IsSet("code"))  // the program text instead of a run
        return PrintProgramCode(given.Options.SchemeFile, line.Value("code"), out, err);
    const FlowrunOptions& options = given.Options;
    RunRecord record(out, options.Json ? RecordFormat::Json : RecordFormat::Text);
    const auto write = [&](const RunEvent& e) {
        if (!options.Quiet || KeptQuiet(e))
            record.Write(e);
    };
    QString firstMessage;  // of the reading under way
    EventTeller teller(
        [&](const RunEvent& e) {
            if (const auto* message = std::get_if<run_event::MessageShown>(&e); message && firstMessage.isEmpty())
                firstMessage = message->Text;
            write(e);
        },
        !options.PictureFile.isEmpty(), options.Quiet ? Hearing::Outputs : Hearing::Everything);
    SchemeRun run(&teller);
    // A run that cannot be made is said on the error stream with its file, and ends the record too.
    const auto refuse = [&](const QString& file, const QString& why) {
        const QString fault = file + ": " + why;
        record.End(RunEnd::NotRun, 0, run.MessageCount(), fault);
        err << "flowrun: " << fault << '\n';
        return ExitUnusable;
    };

    const QFileInfo scheme(options.SchemeFile);
    if (!scheme.isFile() || !scheme.isReadable())
        return refuse(options.SchemeFile, "no such readable file");
    // A variant of a task file's control question brings its correct scheme and its test lines; a
    // scheme file saved by the free editor brings its test lines after the schemes.
    bool loaded = false;
    QStringList ownTests;
    if (options.TaskFile) {
        const LoadedVariant variant = run.LoadTaskVariant(options.SchemeFile, options.Variant.value_or(TaskChoice{}));
        if (!variant.Fault.isEmpty())
            return refuse(options.SchemeFile, variant.Fault);
        loaded = variant.Loaded;
        ownTests = variant.TestLines;
    } else {
        loaded = run.LoadSchemeFile(options.SchemeFile);
        RecordingSink unheard;  // the file has been read once already, with its messages
        ownTests = ReadTestLines(TextInput::File(options.SchemeFile), unheard);
    }
    if (!loaded)
        return refuse(options.SchemeFile, LoadFault(scheme, firstMessage));
    // The file's own first test line, unless another is given.
    QString testLine = options.TestLine.value_or(QString());
    if (!options.TestLine && !ownTests.isEmpty()) {
        testLine = ownTests.front();
        write(run_event::TestLine{testLine});
    }
    const QDir arrays = options.ArrayFolder.isEmpty() ? QDir(ArrayFolder(scheme.absoluteDir())) : QDir(options.ArrayFolder);
    firstMessage.clear();
    if (!run.SetTestLine(testLine, arrays))
        return refuse(options.SchemeFile, "the test line could not be read: " +
                                              ShortReason(firstMessage.isEmpty() ? testLine : firstMessage));

    const RunEnd end = run.Run(options.MaxSteps, interrupted);
    record.Heading("memory:");
    teller.TellMemory();
    if (!options.PictureFile.isEmpty() && !SavePicture(teller.Picture(), options.PictureFile)) {
        record.End(end, run.Steps(), run.MessageCount(), options.PictureFile + ": the picture could not be written");
        err << "flowrun: " << options.PictureFile << ": the picture could not be written\n";
        return ExitUnusable;
    }
    record.End(end, run.Steps(), run.MessageCount());
    return ExitStatus(end, run.MessageCount());
}
