/*
 * Builds the parser's rules and the usage text from one table of options, so that the two agree.
 * The constructor registers the options, Parse reads the arguments, and the queries answer from
 * what the parser then holds, so Parse comes first. Count and CountFault look at the same value.
 */
#include "trainer/tools/tool_command_line.h"

#include "trainer/base/tool_text.h"

#include <algorithm>

namespace {

QString Given(const ToolOption& option)
{
    return "--" + option.Name + (option.ValueName.isEmpty() ? QString() : " " + option.ValueName);
}

}  // namespace

ToolCommandLine::ToolCommandLine(QString synopsis, std::vector<ToolOption> options)
    : synopsis_(std::move(synopsis)), options_(std::move(options)), help_(QStringList{"h", "help"})
{
    parser_.addOption(help_);
    for (const ToolOption& option : options_)
        parser_.addOption(QCommandLineOption(option.Name, option.Description, option.ValueName));
}

bool ToolCommandLine::Parse(const QStringList& arguments)
{
    // The parser takes the first word for the program's name.
    return parser_.parse(QStringList{QString()} + arguments);
}

std::optional<long long> ToolCommandLine::Count(const QString& name, long long byDefault) const
{
    if (!parser_.isSet(name))
        return byDefault;
    bool ok = false;
    const long long count = parser_.value(name).toLongLong(&ok);
    // "abc", "0" and a number too large for long long all end here; toLongLong clears ok for the
    // first and the last.
    if (!ok || count < 1)
        return std::nullopt;
    return count;
}

QString ToolCommandLine::CountFault(const QString& name) const
{
    return ToolText::tr("--%1 takes a whole number of at least 1, not \"%2\"").arg(name, parser_.value(name));
}

QString ToolCommandLine::Usage() const
{
    // --help is not in the table, so its width is the starting point. With "--max-steps N" (13
    // characters) as the longest entry, names are padded to 15.
    qsizetype width = QString("--help").size();
    for (const ToolOption& option : options_)
        width = std::max(width, Given(option).size());
    QString usage = synopsis_ + "\n\n" + ToolText::tr("options:") + '\n';
    for (const ToolOption& option : options_)
        usage += "  " + Given(option).leftJustified(width + 2) + option.Description + '\n';
    usage += "  " + QString("--help").leftJustified(width + 2) + ToolText::tr("this text") + '\n';
    return usage;
}
