#include "grid_executor/field_painter.h"
#include "grid_executor/lesson_window/lesson_dialogs.h"
#include "grid_executor/lesson_window/tasks_form.h"
#include "grid_executor/qt_translations.h"
#include "grid_executor/termination_signals.h"
#include "grid_executor/window/main_window.h"

#include <QApplication>
#include <QScreen>

// verto_tasks [TASK_FILE]: the teacher's window opens the task file given, or a new one.
int main(int argc, char* argv[])
{
    TerminationWatcher termination;  // first, before the application object starts threads of its own
    int status = 0;
    {
        QApplication app(argc, argv);
        LoadQtRussian(app);
        QApplication::setApplicationName(QStringLiteral("verto_tasks"));
        UseLayoutFonts();
        QtLessonDialogs dialogs;
        TVertoTasksForm window(QGuiApplication::primaryScreen()->geometry().width(), dialogs);
        // A termination signal ends the program without asking about unsaved changes: the saved file
        // stays as it was, never half written.
        termination.WhenReceived([&window](int) {
            window.workplace().CloseForTermination();
            QCoreApplication::quit();
        });
        window.show();
        const QStringList arguments = app.arguments();
        if (arguments.size() > 1)
            window.OpenFile(arguments[1]);
        status = app.exec();
    }
    return termination.Finish(status);
}
