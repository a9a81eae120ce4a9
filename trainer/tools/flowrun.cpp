#include "trainer/tools/flowrun.h"

#include "trainer/tools/program_code.h"

#include "trainer/scheme/free_scheme_file.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/work_files.h"
#include "trainer/run/scheme_run.h"
#include "trainer/tools/run_events.h"
#include "trainer/tools/run_record.h"
#include "trainer/tools/tool_command_line.h"
#include "trainer/tools/tool_faults.h"
#include "trainer/tools/tool_sink.h"
#include "trainer/base/tool_text.h"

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
    QString PdfFile;
    bool Json = false;
    bool Quiet = false;
    long long MaxSteps = DefaultMaxSteps;
};

ToolCommandLine FlowrunCommandLine()
{
    return ToolCommandLine(
        ToolText::tr("usage: flowrun SCHEME [options]\n"
                     "       flowrun TASKFILE [--variant MARK:QUESTION:VARIANT] [options]\n"
                     "Runs the main scheme of a scheme file (or of a task file's variant) to its end and prints what\n"
                     "the pupil would have seen."),
        {{"test", "LINE", ToolText::tr("the test line whose input values the run takes (default: the file's first one)")},
         {"arrays", "DIR", ToolText::tr("the test line's table files (default: the folder Arrays beside the file)")},
         {"png", "FILE", ToolText::tr("write the scheme with its trace column as the window draws them")},
         {"pdf", "FILE", ToolText::tr("write the same as sheets of a PDF file, a row of blocks never cut")},
         {"json", "", ToolText::tr("one JSON object per line instead of text")},
         {"quiet", "", ToolText::tr("only what the program outputs, the message boxes, the memory and the end")},
         {"max-steps", "N", ToolText::tr("stop the run after N steps (default %1)").arg(DefaultMaxSteps)},
         {"code", "LANGUAGE", ToolText::tr("print the scheme with its procedures as a program instead: python, pascal, cpp, school")},
         {"variant", "MARK:QUESTION:VARIANT",
          ToolText::tr("mark 0..9, question 1..9, variant from 1 (default: the first block's 1:1)")}});
}

// "5:2:1": mark 0..9, question 1..9, variant from 1.
std::optional<TaskChoice> ParseChoice(const QString& text)
{
    const QStringList parts = text.split(':');
    if (parts.size() != 3)
        return std::nullopt;
    bool ok[3] = {};
    // toInt gives 0 for text that is no number, and mark 0 is allowed, so the ok flags are needed
    // to tell "0:1:1" from "x:1:1".
    const TaskChoice choice{parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2] || *choice.Mark < 0 || *choice.Mark > 9 || choice.Question < 1 ||
        choice.Question > MaxQuestions || choice.Variant < 1)
        return std::nullopt;
    return choice;
}

// Whether the file is named as a task file of the lessons.
bool IsTaskFile(const QString& fileName)
{
    // Takes up what TaskFileKind reports about the name, since a plain scheme file is no error
    // here.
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
        parsed.Fault = files.isEmpty() ? MissingArgument("SCHEME") : UnexpectedArgument(files[1]);
        return parsed;
    }
    options.SchemeFile = files[0];
    if (line.IsSet("test"))
        options.TestLine = line.Value("test");
    options.ArrayFolder = line.Value("arrays");
    options.PictureFile = line.Value("png");
    options.PdfFile = line.Value("pdf");
    options.Json = line.IsSet("json");
    options.Quiet = line.IsSet("quiet");
    if (const std::optional<long long> steps = line.Count("max-steps", DefaultMaxSteps))
        options.MaxSteps = *steps;
    else
        parsed.Fault = line.CountFault("max-steps");
    options.TaskFile = IsTaskFile(options.SchemeFile);
    if (line.IsSet("variant")) {
        if (!(options.Variant = ParseChoice(line.Value("variant"))))
            parsed.Fault = ToolText::tr("--variant takes MARK:QUESTION:VARIANT (mark 0..9, question 1..9, variant "
                                        "from 1), not \"%1\"")
                               .arg(line.Value("variant"));
        else if (!options.TaskFile)
            parsed.Fault = ToolText::tr("--variant is for task files (*.prb, *.cod)");
    }
    return parsed;
}

// Why a file gave no scheme to run: the first message its reading showed, which names the fault
// (those after it follow from it), or, when it showed none, what the file lacks.
QString LoadFault(const QFileInfo& file, const QString& firstMessage, bool boxShownAbove)
{
    if (!firstMessage.isEmpty())
        return ToolText::tr("could not be read: %1").arg(BoxReason(firstMessage, boxShownAbove));
    if (file.size() == 0)
        return ToolText::tr("the file is empty");
    return ToolText::tr("the file holds no scheme: a scheme begins with the lines \"#LastBlRow = …\" and "
                        "\"#LastBlCol = …\"");
}

// Written to a new file that replaces the old one whole, or not at all.
bool SavePicture(const QImage& picture, const QString& fileName)
{
    QSaveFile file(fileName);
    // The chain stops at the first failure. Without commit, QSaveFile drops its temporary file,
    // and a picture already there stays as it was.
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
    return line.Parse(arguments) && (line.IsSet("png") || line.IsSet("pdf"));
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
        err << "flowrun: " << given.Fault << '\n' << TryHelp("flowrun") << '\n';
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
        !options.PictureFile.isEmpty() || !options.PdfFile.isEmpty(), options.Quiet ? Hearing::Outputs : Hearing::Everything);
    SchemeRun run(&teller);
    // A run that cannot be made is said on the error stream with its file, and ends the record too.
    const auto refuse = [&](const QString& file, const QString& why) {
        const QString fault = file + ": " + why;
        record.End(RunEnd::NotRun, 0, run.MessageCount(), fault);
        err << "flowrun: " << fault << '\n';
        return ExitUnusable;
    };

    // The record's boxes on the terminal are not quoted again on the error output.
    const bool boxesShownAbove = OneTerminal(out, err);
    const QFileInfo scheme(options.SchemeFile);
    if (const QString why = FileUnfit(options.SchemeFile); !why.isEmpty())
        return refuse(options.SchemeFile, why);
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
        return refuse(options.SchemeFile, LoadFault(scheme, firstMessage, boxesShownAbove));
    // The file's own first test line, unless another is given.
    QString testLine = options.TestLine.value_or(QString());
    if (!options.TestLine && !ownTests.isEmpty()) {
        testLine = ownTests.front();
        write(run_event::TestLine{testLine});
    }
    const QDir arrays = options.ArrayFolder.isEmpty() ? QDir(ArrayFolder(scheme.absoluteDir())) : QDir(options.ArrayFolder);
    firstMessage.clear();
    if (!run.SetTestLine(testLine, arrays))
        return refuse(options.SchemeFile, ToolText::tr("the test line could not be read: %1")
                                              .arg(firstMessage.isEmpty() ? BoxReason(testLine, false)
                                                                          : BoxReason(firstMessage, boxesShownAbove)));

    const RunEnd end = run.Run(options.MaxSteps, interrupted);
    record.Heading(ToolText::tr("memory:"));
    teller.TellMemory();
    const auto unwritten = [&](const QString& file, const QString& what) {
        const QString fault = file + ": " + what;
        record.End(end, run.Steps(), run.MessageCount(), fault);
        err << "flowrun: " << fault << '\n';
        return ExitUnusable;
    };
    if (!options.PictureFile.isEmpty() && !SavePicture(teller.Picture(), options.PictureFile))
        return unwritten(options.PictureFile, ToolText::tr("the picture could not be written"));
    if (!options.PdfFile.isEmpty() && !teller.WritePdf(options.PdfFile, scheme.fileName()))
        return unwritten(options.PdfFile, ToolText::tr("the PDF could not be written"));
    record.End(end, run.Steps(), run.MessageCount());
    return ExitStatus(end, run.MessageCount());
}
