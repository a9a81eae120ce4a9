#pragma once
// vertorun's texts of its own are written in English as VertorunText::tr("...") and printed in
// Russian under a Russian locale. Their context is the one the trainer's tools use too, so that a
// fault every tool reports reads the same in each: the words of those faults are here.

#include <QCoreApplication>
#include <QString>

struct VertorunText {
    Q_DECLARE_TR_FUNCTIONS(ToolText)
};

// "missing argument: LISTING"
QString MissingArgument(const QString& name);
// "unexpected argument "extra.txt""
QString UnexpectedArgument(const QString& argument);
// "--max-steps takes a whole number of at least 1, not "0""
QString CountFault(const QString& option, const QString& value);
// The line after a wrong command line: "Try "vertorun --help"."
QString TryHelp(const QString& command);

// Why a file to read cannot be used ("no such file", "not a regular file", "cannot be read", "a
// loop of symbolic links"); empty when it is a readable regular file.
QString FileUnfit(const QString& fileName);

// The help text of Qt's command-line parser with the program named `command` ("vertorun check")
// where the parser names the running executable.
QString HelpNamed(const QString& helpText, const QString& command);
