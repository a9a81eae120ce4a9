#pragma once
// The application a command-line tool runs in. A tool that draws (flowrun --png, vertorun's field,
// flowtask results --pdf) needs fonts, and so a GUI application, on Qt's offscreen platform unless
// another is asked for: it needs no screen. Where the session has no runtime folder (a cron job, a
// remote shell) Qt is lent a private one for the run, so that a normal run prints no warning of
// Qt's. Either way the tool's language is the locale's (tool_language.h).

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

class ToolApplication {
public:
    ToolApplication(int& argc, char** argv, bool draws);
    ~ToolApplication();

private:
    std::unique_ptr<QTemporaryDir> runtime_;  // outlives the application
    std::unique_ptr<QCoreApplication> app_;
};

// The arguments after the program's name, before an application exists.
QStringList ToolArguments(int argc, char** argv);
