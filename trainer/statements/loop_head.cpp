#include "trainer/statements/loop_head.h"

#include "trainer/expr/number_text.h"
#include "trainer/base/text_pos.h"

namespace {

// The trimmed text before the next ";", removed with it; empty, removing nothing, without one.
QString TakeField(QString& rest)
{
    const int semicolon = text::Pos(";", rest);
    if (semicolon == 0)
        return QString();
    const QString field = text::Trim(text::Copy(rest, 1, semicolon - 1));
    rest = text::Trim(text::CopyFrom(rest, semicolon + 1));
    return field;
}

}  // namespace

LoopHead SplitLoopHead(const QString& text)
{
    LoopHead head;
    QString rest = text;
    const NumberText<std::int32_t> kind = ScanIntText(TakeField(rest));
    if (kind.ErrorPos != 0 || kind.Value < LoopWhile || kind.Value > LoopFor)
        return head;
    head.LoopKind = kind.Value;
    if (rest.isEmpty())
        return head;
    head.LoopName = TakeField(rest);
    if (rest.isEmpty())
        return head;
    if (head.LoopKind != LoopFor) {
        head.LoopCond = rest;
        return head;
    }
    head.LoopParam = TakeField(rest);
    head.LoopFrom = TakeField(rest);
    head.LoopTo = TakeField(rest);
    head.LoopStep = rest;
    return head;
}
