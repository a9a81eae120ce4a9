#include "trainer/tools/flowtask.h"

#include "trainer/scheme/scrambled_text.h"
#include "trainer/scheme/task_file.h"
#include "trainer/tools/class_results.h"
#include "trainer/tools/task_check.h"
#include "trainer/tools/tool_sink.h"
#include "trainer/tools/variant_runner.h"


namespace {

constexpr int ExitDone = 0;
constexpr int ExitUnusable = 2;

struct Command {
    const char* Name;
    const char* Arguments;
    const char* Summary;
    int (*Run)(const QStringList& arguments, QTextStream& out, QTextStream& err);
};

// Both names must say the format the file has: the trainer reads a task file by its extension.
bool namesFitFormats(const QString& plain, const QString& scrambled, QTextStream& out)
{
    ToolSink sink(out);
    return TaskFileKind(plain, sink) == TaskFileFormat::Plain &&
           TaskFileKind(scrambled, sink) == TaskFileFormat::Scrambled;
}

int scramble(const QString& source, const QString& target, QTextStream& err)
{
    const QString fault = ScrambleFile(source, target);
    if (fault.isEmpty())
        return ExitDone;
    err << "flowtask: " << fault << '\n';
    return ExitUnusable;
}

int encode(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (!namesFitFormats(arguments[0], arguments[1], out))
        return ExitUnusable;
    return scramble(arguments[0], arguments[1], err);
}

int decode(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (!namesFitFormats(arguments[1], arguments[0], out))
        return ExitUnusable;
    return scramble(arguments[0], arguments[1], err);
}

int check(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    return CheckExitStatus(CheckTaskFile(arguments[0], out, RunVariantTests));
}

int results(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return PrintClassResults(arguments[0], out, err);
}

constexpr Command Commands[] = {
    {"check", "FILE", "read every mark block, question and variant and report each message", check},
    {"encode", "PLAIN SCRAMBLED", "write a plain task file (*.PRB) as a scrambled one (*.COD)", encode},
    {"decode", "SCRAMBLED PLAIN", "write a scrambled task file (*.COD) as a plain one (*.PRB)", decode},
    {"results", "FOLDER", "print the class table of the lessons whose results lie in FOLDER", results},
};

int argumentCount(const Command& command)
{
    return int(QString(command.Arguments).split(' ', Qt::SkipEmptyParts).size());
}

void printUsage(QTextStream& stream)
{
    stream << "usage:\n";
    for (const Command& command : Commands)
        stream << "  flowtask " << command.Name << ' ' << command.Arguments << "\n      " << command.Summary << '\n';
}

}  // namespace

int RunFlowtask(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        printUsage(out);
        return ExitDone;
    }
    for (const Command& command : Commands) {
        if (arguments.isEmpty() || arguments[0] != command.Name)
            continue;
        const QStringList rest = arguments.mid(1);
        if (rest.size() != argumentCount(command)) {
            err << "flowtask " << command.Name << ": expected " << command.Arguments << '\n';
            printUsage(err);
            return ExitUnusable;
        }
        const int status = command.Run(rest, out, err);
        out.flush();
        err.flush();
        return status;
    }
    err << (arguments.isEmpty() ? QString("flowtask: no command") : "flowtask: unknown command " + arguments[0]) << '\n';
    printUsage(err);
    return ExitUnusable;
}
