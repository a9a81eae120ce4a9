#include "trainer/display/block_texts.h"

#include "trainer/expr/names.h"
#include "trainer/expr/procedures.h"
#include "trainer/statements/loop_head.h"

namespace {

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

DeclarationParts SplitDeclarationForPicture(const QString& text)
{
    const TypedLists lists = SplitTypedLists(text);
    return {lists.IntList, lists.RealList};
}

LoopParts SplitLoopForPicture(const QString& text)
{
    const LoopHead head = SplitLoopHead(text);
    return {head.LoopKind, head.LoopName, head.LoopCond, head.LoopParam, head.LoopFrom, head.LoopTo, head.LoopStep};
}

ForLoopLines ForLoopTexts(const LoopParts& loop)
{
    const auto field = [](const QString& text) { return text.isEmpty() ? QStringLiteral("***") : text; };
    return {QStringLiteral("Для  ") + field(loop.Variable) + QStringLiteral("  от  ") + field(loop.From),
            QStringLiteral("до  ") + field(loop.To) + QStringLiteral("  с шагом  ") + field(loop.Step)};
}

CallParts SplitCallForPicture(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype open = trimmed.indexOf(u'(');
    if (open < 0)
        return {trimmed, QString(), QString()};
    const qsizetype close = trimmed.lastIndexOf(u')');
    const QString inner = close > open ? trimmed.mid(open + 1, close - open - 1) : trimmed.mid(open + 1);
    const InOutTexts groups = SplitInOut(inner);
    return {trimmed.left(open).trimmed(), ParameterText(groups.In), ParameterText(groups.Out)};
}

QString QuotedName(const QString& name)
{
    return QStringLiteral("\"") + (name.isEmpty() ? QStringLiteral("***") : name) + QStringLiteral("\"");
}
