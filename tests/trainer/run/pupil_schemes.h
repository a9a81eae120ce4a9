#pragma once
// Schemes a pupil might build, as the text of a scheme file.

#include <QByteArray>
#include <QString>

// A linear scheme: the declaration of `variables`, the input of `inputs`, one assignment to Z and
// the output of Z.
inline QByteArray LinearScheme(const QString& variables, const QString& inputs, const QString& expression)
{
    return QString("#LastBlRow = 6\n#LastBlCol = 1\n1\\ \\ 0\\ 0\\\\\n7\\ Цел %1;  Вещ  ;\\ 0\\ 0\\\\\n"
                   "3\\ %2\\ 0\\ 0\\\\\n5\\ Z := %3\\ 0\\ 0\\\\\n4\\ Z\\ 0\\ 0\\\\\n2\\ \\ 0\\ 0\\\\\n")
        .arg(variables, inputs, expression)
        .toUtf8();
}

// Reads the table B of three integers and writes their sum into Z.
inline QByteArray TableSum()
{
    return QString("#LastBlRow = 7\n#LastBlCol = 1\n1\\ \\ 0\\ 0\\\\\n7\\ Цел Z;  Вещ  ;\\ 0\\ 0\\\\\n"
                   "6\\ Цел  B[1..3];\\ 0\\ 0\\\\\n3\\ B\\ 0\\ 0\\\\\n5\\ Z := B[1]+B[2]+B[3]\\ 0\\ 0\\\\\n"
                   "4\\ Z\\ 0\\ 0\\\\\n2\\ \\ 0\\ 0\\\\\n")
        .toUtf8();
}

inline QByteArray TwoInputs(const QString& expression) { return LinearScheme("X, Y, Z", "X, Y", expression); }

// Reads X and Y, then a while loop whose condition never changes.
inline QByteArray EndlessLoop()
{
    return QString("#LastBlRow = 7\n#LastBlCol = 2\n"
                   "1\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\\n"
                   "7\\ Цел X, Y, Z;  Вещ  ;\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\\n"
                   "3\\ X, Y\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\\n"
                   "15\\ 1;C1;X < 100\\ 0\\ 1\\\\  19\\ \\ 0\\ 0\\\\\n"
                   "5\\ Z := X+Y\\ 0\\ 1\\\\  21\\ \\ 0\\ 0\\\\\n"
                   "16\\ 1;C1;X < 100\\ 0\\ 1\\\\  20\\ \\ 0\\ 0\\\\\n"
                   "2\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\\n")
        .toUtf8();
}
