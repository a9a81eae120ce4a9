#include "trainer/tools/flowtask.h"

#include "trainer/tools/class_table.h"
#include "trainer/scheme/scrambled_text.h"
#include "trainer/scheme/task_file.h"
#include "trainer/tools/task_check.h"
#include "trainer/base/tool_text.h"
#include "trainer/tools/tool_command_line.h"
#include "trainer/tools/tool_faults.h"
#include "trainer/tools/tool_sink.h"
#include "trainer/run/variant_runner.h"

namespace {

constexpr int ExitDone = 0;
constexpr int ExitUnusable = 2;

// What a command runs with beyond its files: check's step budgets, results' PDF file.
struct CommandSettings {
    CheckSettings Check;
    QString PdfFile;
};

struct Command {
    const char* Name;
    const char* Arguments;
    const char* Options;
    const char* Summary;
    int (*Run)(const QStringList& files, const CommandSettings& settings, QTextStream& out, QTextStream& err);
};

// A name that says another format than the command reads or writes, said on `err` with what it
// should be: the trainer reads a task file by its extension. The lesson's own message comes first
// for a name that is no task file's at all.
bool NameFits(const QString& file, TaskFileFormat wanted, const char* role, QTextStream& err)
{
    ToolSink sink(err);
    sink.setPlace([] { return QString("flowtask"); });
    if (TaskFileKind(file, sink) == wanted)
        return true;
    err << "flowtask: " << file << ": "
        << ToolText::tr("%1 must be named *.%2")
               .arg(ToolText::tr(role), wanted == TaskFileFormat::Plain ? "prb" : "cod")
        << '\n';
    return false;
}

int scramble(const QString& source, const QString& target, QTextStream& err)
{
    const QString fault = ScrambleFile(source, target);
    if (fault.isEmpty())
        return ExitDone;
    err << "flowtask: " << fault << '\n';
    return ExitUnusable;
}

int encode(const QStringList& files, const CommandSettings&, QTextStream&, QTextStream& err)
{
    if (!NameFits(files[0], TaskFileFormat::Plain, QT_TRANSLATE_NOOP("ToolText", "the plain task file to encode"), err) ||
        !NameFits(files[1], TaskFileFormat::Scrambled, QT_TRANSLATE_NOOP("ToolText", "the scrambled task file to write"), err))
        return ExitUnusable;
    return scramble(files[0], files[1], err);
}

int decode(const QStringList& files, const CommandSettings&, QTextStream&, QTextStream& err)
{
    if (!NameFits(files[0], TaskFileFormat::Scrambled, QT_TRANSLATE_NOOP("ToolText", "the scrambled task file to decode"), err) ||
        !NameFits(files[1], TaskFileFormat::Plain, QT_TRANSLATE_NOOP("ToolText", "the plain task file to write"), err))
        return ExitUnusable;
    return scramble(files[0], files[1], err);
}

int check(const QStringList& files, const CommandSettings& settings, QTextStream& out, QTextStream& err)
{
    if (const QString why = FileUnfit(files[0]); !why.isEmpty()) {
        err << "flowtask: " << files[0] << ": " << why << '\n';
        return ExitUnusable;
    }
    const TaskCheckReport report = CheckTaskFile(files[0], out, RunVariantTests, settings.Check);
    // A box that kept the file from being read stands just above on a terminal showing both outputs.
    const bool boxAbove = !report.Opened && report.MessageCount > 0 && OneTerminal(out, err);
    if (!report.Fault.isEmpty())
        err << "flowtask: " << files[0] << ": "
            << (boxAbove ? ToolText::tr("could not be read: %1").arg(BoxReason({}, true))
                         : report.Fault)
            << '\n';
    return CheckExitStatus(report);
}

int results(const QStringList& folders, const CommandSettings& settings, QTextStream& out, QTextStream& err)
{
    return PrintClassResults(folders[0], settings.PdfFile, out, err);
}

constexpr Command Commands[] = {
    {"check", "FILE", " [--max-steps N] [--max-file-steps N]",
     QT_TRANSLATE_NOOP("ToolText", "read every block, question and variant, report each message, run each correct scheme"),
     check},
    {"encode", "PLAIN SCRAMBLED", "", QT_TRANSLATE_NOOP("ToolText", "write a plain task file (*.PRB) as a scrambled one (*.COD)"), encode},
    {"decode", "SCRAMBLED PLAIN", "", QT_TRANSLATE_NOOP("ToolText", "write a scrambled task file (*.COD) as a plain one (*.PRB)"), decode},
    {"results", "FOLDER", " [--pdf FILE]", QT_TRANSLATE_NOOP("ToolText", "print the class table of the lessons whose results lie in FOLDER"), results},
};

// The options that belong to one command.
struct CommandOption {
    const char* Option;
    const char* Command;
};
constexpr CommandOption CommandOptions[] = {{"max-steps", "check"}, {"max-file-steps", "check"}, {"pdf", "results"}};

ToolCommandLine FlowtaskCommandLine()
{
    QString synopsis = ToolText::tr("usage:");
    for (const Command& command : Commands)
        synopsis += QString("\n  flowtask %1 %2%3\n      %4")
                        .arg(command.Name, command.Arguments, command.Options, ToolText::tr(command.Summary));
    return ToolCommandLine(
        synopsis,
        {{"max-steps", "N",
          ToolText::tr("check: a test line's run that takes more did not end (default %1)").arg(DefaultLineSteps)},
         {"max-file-steps", "N",
          ToolText::tr("check: the steps for the whole file; variants after are not checked (default %1)")
              .arg(DefaultFileSteps)},
         {"pdf", "FILE", ToolText::tr("results: also write the class table and a sheet per lesson to a PDF file")}});
}

// The command line read; the command and what it runs with, or why it cannot be run.
struct Invocation {
    const Command* command = nullptr;
    QStringList files;
    CommandSettings settings;
    QString fault;
};

Invocation ReadInvocation(const ToolCommandLine& line)
{
    Invocation call;
    const QStringList words = line.Positional();
    if (words.isEmpty()) {
        call.fault = MissingArgument("COMMAND");
        return call;
    }
    for (const Command& command : Commands)
        if (words[0] == command.Name)
            call.command = &command;
    if (!call.command) {
        call.fault = ToolText::tr("unknown command \"%1\"").arg(words[0]);
        return call;
    }
    const QString name = call.command->Name;
    call.files = words.mid(1);
    const QStringList wanted = QString(call.command->Arguments).split(' ');
    if (call.files.size() != wanted.size()) {
        call.fault = name + ": " +
                     (call.files.size() < wanted.size() ? MissingArgument(wanted[call.files.size()])
                                                        : UnexpectedArgument(call.files[wanted.size()]));
        return call;
    }
    for (const CommandOption& option : CommandOptions)
        if (line.IsSet(option.Option) && name != option.Command) {
            call.fault = name + ": " + ToolText::tr("--%1 is an option of %2").arg(option.Option, option.Command);
            return call;
        }
    const std::optional<long long> lineSteps = line.Count("max-steps", DefaultLineSteps);
    const std::optional<long long> fileSteps = line.Count("max-file-steps", DefaultFileSteps);
    if (!lineSteps)
        call.fault = line.CountFault("max-steps");
    else if (!fileSteps)
        call.fault = line.CountFault("max-file-steps");
    else
        call.settings = {{*lineSteps, *fileSteps, {}}, line.Value("pdf")};
    return call;
}

}  // namespace

bool FlowtaskWantsPaper(const QStringList& arguments)
{
    ToolCommandLine line = FlowtaskCommandLine();
    return line.Parse(arguments) && line.IsSet("pdf");
}

int RunFlowtask(const QStringList& arguments, QTextStream& out, QTextStream& err, const StopCheck& interrupted)
{
    ToolCommandLine line = FlowtaskCommandLine();
    const bool parsed = line.Parse(arguments);
    if (parsed && line.HelpWanted()) {
        out << line.Usage();
        return ExitDone;
    }
    Invocation call = parsed ? ReadInvocation(line) : Invocation{nullptr, {}, {}, line.Fault()};
    if (!call.fault.isEmpty()) {
        err << "flowtask: " << call.fault << '\n' << TryHelp("flowtask") << '\n';
        return ExitUnusable;
    }
    call.settings.Check.Interrupted = interrupted;
    const int status = call.command->Run(call.files, call.settings, out, err);
    out.flush();
    err.flush();
    return status;
}
