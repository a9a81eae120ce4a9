#pragma once
// The language of the command-line tools: their help, tables and messages are written in English in
// the code and printed in Russian when the locale asks for Russian (LC_ALL, else LC_MESSAGES, else
// LANG naming "ru"), with Qt's own texts (the command-line parser's) in Russian too. The trainer's
// own message texts are Russian in either language.

#include <QString>

class QCoreApplication;

// Whether the locale settings ask for Russian: the first of LC_ALL, LC_MESSAGES and LANG that is
// set decides, as for any program's messages; "ru", "ru_RU.UTF-8", "ru_UA" are Russian.
bool LocaleWantsRussian(const QString& all, const QString& messages, const QString& lang);

// Installs the Russian texts of the tools (built into the program) and of Qt when this process's
// locale asks for Russian; false when it does not, or when a translation is missing.
bool UseToolLanguage(QCoreApplication& app);
