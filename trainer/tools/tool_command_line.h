#pragma once
// The command lines of the trainer's tools, read by Qt's parser against the table of options each
// tool knows; the usage text is written from the same table. Every tool also answers --help and -h.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ToolOption {
    QString Name;         // "max-steps", given as --max-steps
    QString ValueName;    // "N"; empty for a switch
    QString Description;  // one line
};

class ToolCommandLine {
public:
    // `synopsis`: the usage lines above the options ("usage: flowrun SCHEME [options]").
    ToolCommandLine(QString synopsis, std::vector<ToolOption> options);

    // Reads the arguments (the program name left out). False for an unknown option or an option
    // without its value; Fault says which.
    bool Parse(const QStringList& arguments);
    QString Fault() const { return parser_.errorText(); }

    bool HelpWanted() const { return parser_.isSet(help_); }
    bool IsSet(const QString& name) const { return parser_.isSet(name); }
    QString Value(const QString& name) const { return parser_.value(name); }
    QStringList Positional() const { return parser_.positionalArguments(); }

    // The value of an option that takes a whole number of at least 1: `byDefault` when it is not
    // given, nothing when its value is no such number (CountFault says so).
    std::optional<long long> Count(const QString& name, long long byDefault) const;
    QString CountFault(const QString& name) const;

    // The synopsis, then every option with its value and what it does.
    QString Usage() const;

private:
    QString synopsis_;
    std::vector<ToolOption> options_;
    QCommandLineOption help_;
    QCommandLineParser parser_;
};
