#pragma once
// The faults every tool of the trainer reports, each in one wording (vertorun says them the same):
// a command line that lacks an argument or has one too many, and a file that cannot be used.

#include <QString>
#include <QTextStream>

// "missing argument: SCHEME"
QString MissingArgument(const QString& name);
// "unexpected argument "extra.txt""
QString UnexpectedArgument(const QString& argument);
// The line after a wrong command line: "Try "flowrun --help"."
QString TryHelp(const QString& tool);

// Whether what goes to `out` and to `err` lands on one terminal, where a text said on both would
// be read twice.
bool OneTerminal(QTextStream& out, QTextStream& err);

// A message box's text as the reason of a fault on the error output: the box on one line, or, when
// the box stands on the same terminal just above, a pointer to it rather than its text again.
QString BoxReason(const QString& box, bool shownAbove);

// Why a file to read cannot be used ("no such file", "not a regular file", "cannot be read", "a
// loop of symbolic links"); empty when it is a readable regular file.
QString FileUnfit(const QString& fileName);
