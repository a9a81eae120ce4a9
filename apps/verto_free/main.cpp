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
        QApplication::setApplicationName(QStringLiteral("VERTO_Free"));
        UseLayoutFonts();
        QtWindowDialogs dialogs;
        TfrmRoPupil window(QGuiApplication::primaryScreen()->geometry().width(), dialogs);
        termination.WhenReceived([&window](int) { window.CloseForTermination(); });
        window.show();
        status = app.exec();
    }
    return termination.Finish(status);
}
