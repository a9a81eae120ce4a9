#pragma once
// A scheme with its procedures as the text of a program a teacher would write: Python 3, Pascal
// (the subset the school dialects share, as Free Pascal compiles it), C++17, or the school
// algorithmic language. Run on a test line's input values, the Python, Pascal and C++ programs print
// what the scheme's output blocks print and leave the same final values as the trainer's engine.

#include "trainer/base/message_sink.h"
#include "trainer/statements/edit_session.h"

#include <QString>
#include <QStringList>
#include <optional>

enum class CodeLanguage { Python, Pascal, Cpp, School };

// "python", "pascal", "cpp", "school": the names flowrun's --code takes.
std::optional<CodeLanguage> CodeLanguageNamed(const QString& name);
QStringList CodeLanguageNames();
// The name a window shows: "Python", "Pascal", "C++", "Школьный алгоритмический язык".
QString CodeLanguageTitle(CodeLanguage language);
// The extension of a saved program: "py", "pas", "cpp", "kum".
QString CodeLanguageSuffix(CodeLanguage language);

// The program text, or nothing, with one error box naming the block that does not translate.
// With `finalValues` (not for the school language) the main program ends by writing each of its
// variables and table elements as "name = value" after a line "#final", for checking the program
// against the engine.
std::optional<QString> ProgramText(const SchemeDocument& document, CodeLanguage language, MessageSink& sink,
                                   bool finalValues = false);
