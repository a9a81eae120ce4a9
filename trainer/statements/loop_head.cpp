/*
 * Peels a loop's text field by field from the left, each field ending at the next semicolon;
 * whatever remains after the last one taken becomes the final field whole.
 */
#include "trainer/statements/loop_head.h"

#include "trainer/expr/number_text.h"
#include "trainer/base/text_pos.h"

namespace {

// The trimmed text before the next ";", removed with it and the blanks after it; empty, removing
// nothing, without one.
QStringView TakeField(QStringView& rest)
{
    const qsizetype semicolon = rest.indexOf(u';');
    if (semicolon < 0)
        return {};
    const QStringView field = text::Trimmed(rest.first(semicolon));
    rest = text::Trimmed(rest.sliced(semicolon + 1));
    return field;
}

}  // namespace

LoopHead SplitLoopHead(const QString& text)
{
    LoopHead head;
    QStringView rest = text;
    const NumberText<std::int32_t> kind = ScanIntText(TakeField(rest).toString());
    if (kind.ErrorPos != 0 || kind.Value < LoopWhile || kind.Value > LoopFor)
        return head;
    head.LoopKind = kind.Value;
    if (rest.isEmpty())
        return head;
    head.LoopName = TakeField(rest).toString();
    if (rest.isEmpty())
        return head;
    // A while or until condition is kept as it stands, with any semicolons in it, because nothing
    // more is split off after the name.
    if (head.LoopKind != LoopFor) {
        head.LoopCond = rest.toString();
        return head;
    }
    head.LoopParam = TakeField(rest).toString();
    head.LoopFrom = TakeField(rest).toString();
    head.LoopTo = TakeField(rest).toString();
    // With one semicolon too few, as in "3;C1;k;1;16", the end stays empty and 16 lands here as
    // the step.
    head.LoopStep = rest.toString();
    return head;
}
