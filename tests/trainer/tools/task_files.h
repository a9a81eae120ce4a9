#pragma once
// Small task files for the tools' tests, written as a teacher writes them (Windows-1251, CR LF).

#include "trainer/scheme/text_file.h"

#include <QStringList>
#include <vector>

// Reads X and adds 1 to it into Y: passes the test line OneTest().
inline QStringList AddingScheme()
{
    return {"#LastBlRow = 5",        "#LastBlCol = 1", "1\\ \\ 0\\ 0\\\\",         "7\\ Цел X, Y;  Вещ  ;\\ 0\\ 0\\\\",
            "3\\ X\\ 0\\ 0\\\\", "5\\ Y := X + 1\\ 0\\ 0\\\\", "2\\ \\ 0\\ 0\\\\", "!"};
}

// Reads X, then loops while X = X: a correct scheme that never ends.
inline QStringList EndlessScheme()
{
    return {"#LastBlRow = 7",
            "#LastBlCol = 1",
            "1\\ \\ 0\\ 0\\\\",
            "7\\ Цел X, Y;  Вещ  ;\\ 0\\ 0\\\\",
            "3\\ X\\ 0\\ 0\\\\",
            "15\\ 1;C1;X = X\\ 0\\ 1\\\\",
            "5\\ Y := X + 1\\ 0\\ 1\\\\",
            "16\\ 1;C1;X = X\\ 0\\ 1\\\\",
            "2\\ \\ 0\\ 0\\\\",
            "!"};
}

inline QString OneTest() { return "X(цел) = 1; -> Y(цел) = 2"; }

// One variant: a problem text, its test lines and, when given, its correct scheme.
inline QStringList VariantLines(const QStringList& testLines, const QStringList& scheme = {})
{
    QStringList lines{"%", "Задача.", "@"};
    lines += testLines;
    if (!scheme.isEmpty())
        lines += QStringList{"@"} + scheme;
    return lines;
}

// The block of `mark` with one question of the given variants.
inline QStringList BlockLines(int mark, const std::vector<QStringList>& variants)
{
    const QString m = QString::number(mark);
    QStringList lines{"$B" + m, "#Время = 1:00", "#N = 1", "#K = 1", "^SB1"};
    for (const QStringList& variant : variants)
        lines += variant;
    return lines << "$E" + m;
}
