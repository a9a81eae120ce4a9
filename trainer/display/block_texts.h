#pragma once
// The parts of a cell's text that its picture shows beyond the splits every reader shares (the
// declaration lists, the loop head): the lines of a for loop's symbol, and the name and parameter
// texts of a call or procedure header. These never fail and never show a message: a text that does
// not split gives empty parts, which the picture shows by its placeholders.

#include "trainer/expr/names.h"
#include "trainer/statements/loop_head.h"

#include <QString>

// The two lines of a for loop's symbol, with "***" for a missing field:
// "Для  k  от  1" and "до  16  с шагом  1".
struct ForLoopLines {
    QString First;
    QString Second;
};
ForLoopLines ForLoopTexts(const LoopHead& loop);

struct CallParts {
    QString Name;    // trimmed text before "(", or the whole text without "("
    QString Inputs;  // "Цел " + list + "; " and "Вещ " + list + ";", each part only when its list is not empty
    QString Outputs;
};
CallParts SplitCallForPicture(const QString& text);

// A name in double quotes, or "\"***\"" for an empty one.
QString QuotedName(const QString& name);
