/*
 * Runs the lesson window in an inner block, so that the window, what it was given and the
 * application are destroyed before the watcher finishes with the status.
 */
#include "classroom/lesson_clock.h"
#include "grid_executor/field_painter.h"
#include "grid_executor/lesson_window/lesson_dialogs.h"
#include "grid_executor/lesson_window/lesson_form.h"
#include "grid_executor/qt_translations.h"
#include "grid_executor/termination_signals.h"

#include <QApplication>
#include <QScreen>

// verto_lesson [TASK_FILE]: the lesson opens the task file given, or asks for one.
int main(int argc, char* argv[])
{
    TerminationWatcher termination;  // first, before the application object starts threads of its own
    int status = 0;
    {
        QApplication app(argc, argv);
        LoadQtRussian(app);
        QApplication::setApplicationName(QStringLiteral("verto_lesson"));
        UseLayoutFonts();
        // Made before the window, as the clock is, so both are destroyed after it.
        QtLessonDialogs dialogs;
        const SystemLessonClock clock;
        TVertoLessonForm window(QGuiApplication::primaryScreen()->geometry().width(), dialogs, clock);
        termination.WhenReceived([&window](int) { window.CloseForTermination(); });
        window.show();
        const QStringList arguments = app.arguments();
        // Element 0 is the program's name, so a size of 2 means one file. Without a file the
        // dialog call is queued, and runs once exec() handles events.
        if (arguments.size() > 1)
            window.OpenTaskFile(arguments[1]);
        else
            QMetaObject::invokeMethod(&window, &TVertoLessonForm::OpenTaskFileDialog, Qt::QueuedConnection);
        status = app.exec();
    }
    return termination.Finish(status);
}
