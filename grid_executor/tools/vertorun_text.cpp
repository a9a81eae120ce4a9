/*
 * Words the faults of a command line and of an input file through one translation context, and
 * puts a command's name into a parser's help text. The functions return text and print nothing,
 * leaving the caller to choose the stream and the status.
 */
#include "grid_executor/tools/vertorun_text.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

QString MissingArgument(const QString& name) { return VertorunText::tr("missing argument: %1").arg(name); }

QString UnexpectedArgument(const QString& argument)
{
    return VertorunText::tr("unexpected argument \"%1\"").arg(argument);
}

QString CountFault(const QString& option, const QString& value)
{
    // Both values go in with one call, so a "%1" or "%2" typed by the user stays as typed. The
    // option comes without its dashes.
    return VertorunText::tr("--%1 takes a whole number of at least 1, not \"%2\"").arg(option, value);
}

QString TryHelp(const QString& command) { return VertorunText::tr("Try \"%1 --help\".").arg(command); }

QString FileUnfit(const QString& fileName)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0) {
        // Kept at once, since later calls may change errno.
        const int error = errno;
        // ENOTDIR comes when a part of the path before the last is a file, as in "a.txt/b".
        if (error == ENOENT || error == ENOTDIR)
            return VertorunText::tr("no such file");
        return error == ELOOP ? VertorunText::tr("a loop of symbolic links") : VertorunText::tr("cannot be read");
    }
    // Directories, pipes and devices are turned away before anyone opens them; opening a pipe
    // could wait for a writer.
    if (!S_ISREG(info.st_mode))
        return VertorunText::tr("not a regular file");
    if (!QFileInfo(fileName).isReadable())
        return VertorunText::tr("cannot be read");
    return QString();
}

QString HelpNamed(const QString& helpText, const QString& command)
{
    QString text = helpText;
    const QString executable = QCoreApplication::arguments().value(0);
    // An empty name would be found at position 0 and the command put before the whole text, so it
    // counts as not found. Only the first occurrence is replaced.
    if (const qsizetype at = executable.isEmpty() ? -1 : text.indexOf(executable); at >= 0)
        text.replace(at, executable.size(), command);
    return text;
}
