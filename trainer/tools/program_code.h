#pragma once
// flowrun --code LANGUAGE: the scheme file with its procedures printed as a program instead of run.

#include <QString>
#include <QTextStream>

// Prints the program for the scheme file; the exit status flowrun gives: 0 printed, 1 a block does
// not translate (its message on `err`), 2 the file could not be opened as a scheme or the
// language is unknown.
int PrintProgramCode(const QString& schemeFile, const QString& language, QTextStream& out, QTextStream& err);
