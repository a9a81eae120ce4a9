#pragma once
// The loop-head text a loop head and its loop end carry: "3;Cycle1;k;1;16;1" (kind; name;
// parameter; start; end; step) or "1;C1;M <> N" (kind; name; condition).

#include <QString>

enum LoopKindCode { LoopWhile = 1, LoopUntil = 2, LoopFor = 3 };

struct LoopHead {
    int LoopKind = 0;  // 0 for a text whose kind is not 1, 2 or 3
    QString LoopName;
    QString LoopCond;   // while and until loops
    QString LoopParam;  // for loops: the parameter and the texts of its start, end and step
    QString LoopFrom;
    QString LoopTo;
    QString LoopStep;
};

// Splits the text without checks or messages. A field with no ";" after it is empty and leaves
// the text for the next field. A kind field that is not the number 1, 2 or 3 gives kind 0 and no
// further fields.
LoopHead SplitLoopHead(const QString& text);
