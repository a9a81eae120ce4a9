/*
 * Turns the texts of loops, calls and procedure headers into the strings their symbols show. The
 * shared splitters do the parsing, and this code only adds words, separators and placeholders.
 */
#include "trainer/display/block_texts.h"

#include "trainer/expr/procedures.h"

namespace {

// Integers come first, then reals, whatever their order in the group; with neither list the result
// is empty.
QString ParameterText(const QString& group)
{
    const TypedLists lists = SplitTypedLists(group);
    QString text;
    if (!lists.IntList.isEmpty())
        text += QStringLiteral("Цел ") + lists.IntList + QStringLiteral("; ");
    if (!lists.RealList.isEmpty())
        text += QStringLiteral("Вещ ") + lists.RealList + QStringLiteral(";");
    return text;
}

}  // namespace

ForLoopLines ForLoopTexts(const LoopHead& loop)
{
    // Only an empty field gets the stars; one of blanks alone is passed on as it is.
    const auto field = [](const QString& text) { return text.isEmpty() ? QStringLiteral("***") : text; };
    return {QStringLiteral("Для  ") + field(loop.LoopParam) + QStringLiteral("  от  ") + field(loop.LoopFrom),
            QStringLiteral("до  ") + field(loop.LoopTo) + QStringLiteral("  с шагом  ") + field(loop.LoopStep)};
}

CallParts SplitCallForPicture(const QString& text)
{
    // The inner text is split again into input and output groups, each formatted alike.
    const Parenthesised parts = SplitParenthesised(text.trimmed());
    const InOutTexts groups = SplitInOut(parts.Inner);
    return {parts.Name.trimmed(), ParameterText(groups.In), ParameterText(groups.Out)};
}

QString QuotedName(const QString& name)
{
    return QStringLiteral("\"") + (name.isEmpty() ? QStringLiteral("***") : name) + QStringLiteral("\"");
}
