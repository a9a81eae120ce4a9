#pragma once
// The parts of a cell's text that its picture shows: the two lists of a declaration, the fields of
// a loop head, and the name and parameter texts of a call or procedure header. These splits never
// fail and never show a message: a text that does not split gives empty parts, which the picture
// shows by its placeholders.

#include <QString>

struct DeclarationParts {
    QString IntPart;
    QString RealPart;
};
DeclarationParts SplitDeclarationForPicture(const QString& text);

struct LoopParts {
    int Kind = 0;  // 1 while, 2 until, 3 for; 0 when the text names no kind
    QString Name;
    QString Condition;
    QString Variable;
    QString From;
    QString To;
    QString Step;
};
LoopParts SplitLoopForPicture(const QString& text);

// The two lines of a for loop's symbol, with "***" for a missing field:
// "Для  k  от  1" and "до  16  с шагом  1".
struct ForLoopLines {
    QString First;
    QString Second;
};
ForLoopLines ForLoopTexts(const LoopParts& loop);

struct CallParts {
    QString Name;    // trimmed text before "(", or the whole text without "("
    QString Inputs;  // "Цел " + list + "; " and "Вещ " + list + ";", each part only when its list is not empty
    QString Outputs;
};
CallParts SplitCallForPicture(const QString& text);

// A name in double quotes, or "\"***\"" for an empty one.
QString QuotedName(const QString& name);
