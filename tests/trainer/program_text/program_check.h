#pragma once
// A scheme run by the engine and its program run by python3, fpc or g++ on the same input values:
// what each printed (the output blocks' lines, then "#final" and the main scheme's final values)
// and whether they agree.

#include "trainer/program_text/program_text.h"
#include "trainer/statements/edit_session.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the engine leaves, and the values it read in the order it read them (a whole table's
// values row by row), which a program takes from its standard input.
struct EngineRun {
    QStringList Lines;
    QStringList Input;
};

// The engine's lines: the output lines as the output window shows them (a whole table as its
// name, " = " and its values, rows parted by " / "), then "#final" and "name = value" for every
// defined variable and table element of the main scheme. Nothing when the run does not reach its
// end without a message box within `maxSteps`.
std::optional<EngineRun> RunOnEngine(const SchemeDocument& document, const QDir& arrays, long long maxSteps = 200000);

// One program to run: its text, the values fed to its standard input (one a line), what it printed.
struct ProgramJob {
    CodeLanguage Language = CodeLanguage::Python;
    QString Text;
    QStringList Input;
    QString Output;
    QString Fault;  // why it did not compile or run
};

// Compiles and runs every job, several at a time, in a folder of its own.
void RunPrograms(std::vector<ProgramJob>& jobs);

// Whether the program's lines say what the engine's say: the same output lines, and each final
// value the engine leaves printed alike. The first difference, when there is one.
std::optional<QString> Difference(const QStringList& engine, const QString& program);
