/*
 * Turns a command line into one of the task-file commands and runs it. The Commands table drives
 * everything: the usage text, the number of arguments expected and the function called all come
 * from the same row. RunFlowtask parses the line, ReadInvocation checks it against the table and
 * gives back either a command with its files and settings or a fault, and the command runs only
 * when there is no fault. Faults go to the error stream with the usage text.
 */
#include "trainer/tools/flowtask.h"

#include "trainer/scheme/scrambled_text.h"
#include "trainer/scheme/task_file.h"
#include "trainer/tools/class_results.h"
#include "trainer/tools/task_check.h"
#include "trainer/tools/tool_command_line.h"
#include "trainer/tools/tool_sink.h"
#include "trainer/run/variant_runner.h"

namespace {

// Status 1 has no name here because it is not decided here: it can only arrive through the value a
// command returns, as check passes on CheckExitStatus.
constexpr int ExitDone = 0;
constexpr int ExitUnusable = 2;

// Arguments is more than help text: argumentCount counts its words, and that count is what lets
// Run index `files` without checking its size.
struct Command {
    const char* Name;
    const char* Arguments;
    const char* Options;
    const char* Summary;
    int (*Run)(const QStringList& files, const CheckSettings& settings, QTextStream& out, QTextStream& err);
};

// A name that says another format than the command reads or writes, said on `err` with what it
// should be: the trainer reads a task file by its extension. The lesson's own message comes first
// for a name that is no task file's at all.
bool NameFits(const QString& file, TaskFileFormat wanted, const QString& role, QTextStream& err)
{
    // The sink writes to `err`, so what TaskFileKind has to say about the name is out before the
    // line added below. An empty result never equals `wanted`, so a name of no known kind also
    // ends in false.
    ToolSink sink(err);
    sink.setPlace([] { return QString("flowtask"); });
    if (TaskFileKind(file, sink) == wanted)
        return true;
    err << "flowtask: " << file << ": " << role << " must be named *."
        << (wanted == TaskFileFormat::Plain ? "prb" : "cod") << '\n';
    return false;
}

// Serves both directions; encode and decode differ only in the names they demand beforehand. An
// empty string from ScrambleFile means success.
int scramble(const QString& source, const QString& target, QTextStream& err)
{
    const QString fault = ScrambleFile(source, target);
    if (fault.isEmpty())
        return ExitDone;
    err << "flowtask: " << fault << '\n';
    return ExitUnusable;
}

// Both names are checked before anything is written, and a wrong first name ends the check, so
// only one wrong name is reported at a time.
int encode(const QStringList& files, const CheckSettings&, QTextStream&, QTextStream& err)
{
    if (!NameFits(files[0], TaskFileFormat::Plain, "the plain task file to encode", err) ||
        !NameFits(files[1], TaskFileFormat::Scrambled, "the scrambled task file to write", err))
        return ExitUnusable;
    return scramble(files[0], files[1], err);
}

// The mirror of encode: the same two checks with the formats exchanged, then the same call.
int decode(const QStringList& files, const CheckSettings&, QTextStream&, QTextStream& err)
{
    if (!NameFits(files[0], TaskFileFormat::Scrambled, "the scrambled task file to decode", err) ||
        !NameFits(files[1], TaskFileFormat::Plain, "the plain task file to write", err))
        return ExitUnusable;
    return scramble(files[0], files[1], err);
}

int check(const QStringList& files, const CheckSettings& settings, QTextStream& out, QTextStream& err)
{
    // The report's text goes to `out` during the check; a fault of the file as a whole comes back
    // in the report and is said on `err` as well, while the status is worked out from the whole
    // report.
    const TaskCheckReport report = CheckTaskFile(files[0], out, RunVariantTests, settings);
    if (!report.Fault.isEmpty())
        err << "flowtask: " << files[0] << ": " << report.Fault << '\n';
    return CheckExitStatus(report);
}

int results(const QStringList& folders, const CheckSettings&, QTextStream& out, QTextStream& err)
{
    return PrintClassResults(folders[0], out, err);
}

// The order of the rows is the order in the usage text. Options begins with its own space, so a
// command without options leaves no gap at the end of its line.
constexpr Command Commands[] = {
    {"check", "FILE", " [--max-steps N] [--max-file-steps N]",
     "read every block, question and variant, report each message, run each correct scheme", check},
    {"encode", "PLAIN SCRAMBLED", "", "write a plain task file (*.PRB) as a scrambled one (*.COD)", encode},
    {"decode", "SCRAMBLED PLAIN", "", "write a scrambled task file (*.COD) as a plain one (*.PRB)", decode},
    {"results", "FOLDER", "", "print the class table of the lessons whose results lie in FOLDER", results},
};

// The options of check.
const QStringList CheckOptions{"max-steps", "max-file-steps"};

ToolCommandLine FlowtaskCommandLine()
{
    // The four texts go into one arg call, which replaces all places in a single pass, so a
    // percent sign in one of them would not be taken for a place.
    QString synopsis = "usage:";
    for (const Command& command : Commands)
        synopsis += QString("\n  flowtask %1 %2%3\n      %4")
                        .arg(command.Name, command.Arguments, command.Options, command.Summary);
    return ToolCommandLine(
        synopsis,
        {{"max-steps", "N",
          "check: a test line's run that takes more did not end (default " +
              QString::number(DefaultLineSteps) + ")"},
         {"max-file-steps", "N",
          "check: the steps for the whole file; variants after are not checked (default " +
              QString::number(DefaultFileSteps) + ")"}});
}

// "PLAIN SCRAMBLED" gives 2 and "FILE" gives 1; an empty text would give 0, since empty parts are
// skipped.
int argumentCount(const Command& command)
{
    return int(QString(command.Arguments).split(' ', Qt::SkipEmptyParts).size());
}

// The command line read; the command and what it runs with, or why it cannot be run.
struct Invocation {
    const Command* command = nullptr;
    QStringList files;
    CheckSettings settings;
    QString fault;
};

// The checks run from the command's name to its file count to its options, and the first two
// return at once because the later ones need a known command.
Invocation ReadInvocation(const ToolCommandLine& line)
{
    Invocation call;
    const QStringList words = line.Positional();
    if (words.isEmpty()) {
        call.fault = "no command";
        return call;
    }
    for (const Command& command : Commands)
        if (words[0] == command.Name)
            call.command = &command;
    if (!call.command) {
        call.fault = "unknown command " + words[0];
        return call;
    }
    const QString name = call.command->Name;
    // The command word itself is dropped: "encode a.prb b.cod" has three words and leaves two
    // files, which matches the two words of encode's Arguments.
    call.files = words.mid(1);
    if (call.files.size() != argumentCount(*call.command)) {
        call.fault = name + ": expected " + call.command->Arguments;
        return call;
    }
    // The parser knows one set of options for all commands, so a step limit given to another
    // command is refused here instead of being silently ignored.
    for (const QString& option : CheckOptions)
        if (line.IsSet(option) && name != "check") {
            call.fault = name + ": --" + option + " is an option of check";
            return call;
        }
    // Both limits are read before either is judged; when both are wrong, only the fault of
    // max-steps is told.
    const std::optional<long long> lineSteps = line.Count("max-steps", DefaultLineSteps);
    const std::optional<long long> fileSteps = line.Count("max-file-steps", DefaultFileSteps);
    if (!lineSteps)
        call.fault = line.CountFault("max-steps");
    else if (!fileSteps)
        call.fault = line.CountFault("max-file-steps");
    else
        call.settings = {*lineSteps, *fileSteps, {}};
    return call;
}

}  // namespace

int RunFlowtask(const QStringList& arguments, QTextStream& out, QTextStream& err, const StopCheck& interrupted)
{
    ToolCommandLine line = FlowtaskCommandLine();
    const bool parsed = line.Parse(arguments);
    if (parsed && line.HelpWanted()) {
        out << line.Usage();
        return ExitDone;
    }
    // The command may be null only together with a fault, since it is dereferenced below once the
    // fault is found empty.
    Invocation call = parsed ? ReadInvocation(line) : Invocation{nullptr, {}, {}, line.Fault()};
    if (!call.fault.isEmpty()) {
        err << "flowtask: " << call.fault << "\n\n" << line.Usage();
        return ExitUnusable;
    }
    // ReadInvocation leaves this member empty, as it sees only the command line; it has to be
    // filled before the command runs.
    call.settings.Interrupted = interrupted;
    const int status = call.command->Run(call.files, call.settings, out, err);
    out.flush();
    err.flush();
    return status;
}
