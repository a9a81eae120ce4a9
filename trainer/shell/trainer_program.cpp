/*
 * Runs a window program from its start to its exit status and turns termination signals into an
 * ordinary closing of its windows. The inner block destroys the window first and the application
 * next, so Finish runs after both are gone.
 */
#include "trainer/shell/trainer_program.h"

#include "trainer/base/qt_translations.h"
#include "trainer/base/termination_signals.h"
#include "trainer/display/trainer_fonts.h"

#include <QApplication>
#include <QScreen>

int RunTrainerProgram(int argc, char** argv, const MakeMainWindow& makeWindow)
{
    TerminationSignals termination;  // before the window makes its work folder
    int status = 0;
    {
        QApplication app(argc, argv);
        LoadQtRussian(app);
        UseTrainerFonts();
        const QSize screen = app.primaryScreen() ? app.primaryScreen()->size() : QSize(1024, 768);
        const std::unique_ptr<QWidget> window = makeWindow(screen);
        window->move((screen.width() - window->width()) / 2, (screen.height() - window->height()) / 2);
        window->show();
        termination.WhenReceived(EndAsIfClosed);
        status = app.exec();
    }
    return termination.Finish(status);
}

void EndAsIfClosed()
{
    // Marked before any window closes, since a close handler reads the property to decide whether
    // to ask.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->setProperty(ProgramEnding, true);
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}
