#include "grid_executor/qt_translations.h"
#include "grid_executor/termination_signals.h"
#include "grid_executor/window/main_window.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    TerminationWatcher termination;  // first, before the application object starts threads of its own
    int status = 0;
    {
        QApplication app(argc, argv);
        LoadQtRussian(app);
        QApplication::setApplicationName(QStringLiteral("VERTO_Free"));
        UseLayoutFonts();
        QtWindowDialogs dialogs;
        // Sized for the largest 4:3 area of the screen's work area, so that the whole window fits.
        const QScreen* screen = QGuiApplication::primaryScreen();
        TfrmRoPupil window(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768), dialogs);
        termination.WhenReceived([&window](int) { window.CloseForTermination(); });
        window.show();
        status = app.exec();
    }
    return termination.Finish(status);
}
