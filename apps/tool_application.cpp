/*
 * Puts the platform and the runtime folder into the environment before making the application,
 * since Qt reads them while a GUI application is constructed, and sets the language last, as
 * translators need an application.
 */
#include "apps/tool_application.h"

#include "apps/tool_language.h"

#include <QFile>
#include <QGuiApplication>

ToolApplication::ToolApplication(int& argc, char** argv, bool draws)
{
    if (draws) {
        // True for a variable that is unset or empty, so a platform the user named stays.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtime_ = std::make_unique<QTemporaryDir>();  // made for its owner alone, as Qt wants it
            if (runtime_->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_->path()));
        }
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    UseToolLanguage(*app_);
}

ToolApplication::~ToolApplication() = default;

QStringList ToolArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
