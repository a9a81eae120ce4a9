#include "trainer/tools/tool_faults.h"

#include "trainer/base/shared_folder_file.h"
#include "trainer/base/tool_text.h"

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
