/*
 * Words the complaints the tools share and settles whether a message box needs repeating on the
 * error output. OneTerminal compares the devices behind two streams, and BoxReason shortens a box
 * unless its caller says it was just shown. FileUnfit finds its answer by really opening the file.
 */
#include "trainer/tools/tool_faults.h"

#include "classroom/shared_folder_file.h"
#include "trainer/base/tool_text.h"
#include "trainer/tools/tool_sink.h"

#include <QFile>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The terminal a stream writes to, or nothing.
std::optional<dev_t> TerminalOf(QTextStream& stream)
{
    const auto* file = qobject_cast<QFile*>(stream.device());
    struct stat info {};
    // The order counts: a stream without a file and a file that is not open (handle -1) must drop
    // out before the system calls.
    if (!file || file->handle() < 0 || !::isatty(file->handle()) || ::fstat(file->handle(), &info) != 0)
        return std::nullopt;
    return info.st_rdev;
}

}  // namespace

QString MissingArgument(const QString& name) { return ToolText::tr("missing argument: %1").arg(name); }

QString UnexpectedArgument(const QString& argument)
{
    return ToolText::tr("unexpected argument \"%1\"").arg(argument);
}

QString TryHelp(const QString& tool) { return ToolText::tr("Try \"%1 --help\".").arg(tool); }

QString FileUnfit(const QString& fileName)
{
    QFile file;
    return FileRefusalText(OpenRegularFile(fileName, file), AnySize);
}

bool OneTerminal(QTextStream& out, QTextStream& err)
{
    const std::optional<dev_t> terminal = TerminalOf(out);
    // Two empty optionals compare equal, so without the first test two redirected streams would
    // pass for one terminal.
    return terminal && terminal == TerminalOf(err);
}

QString BoxReason(const QString& box, bool shownAbove)
{
    // A box that repeats a test line of any length must not repeat it whole.
    constexpr int MaxReasonLength = 200;
    if (shownAbove)
        return ToolText::tr("see the message box above");
    const QString line = OneLine(box);
    // A line of 250 characters is cut to 199 and the ellipsis, 200 in all.
    return line.size() <= MaxReasonLength ? line : line.left(MaxReasonLength - 1) + "…";
}
