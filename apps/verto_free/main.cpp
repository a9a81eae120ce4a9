#include "grid_executor/qt_translations.h"
#include "grid_executor/termination_signals.h"
#include "grid_executor/window/main_window.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    BlockTerminationSignals();
    QApplication app(argc, argv);
    LoadQtRussian(app);
    QApplication::setApplicationName(QStringLiteral("VERTO_Free"));
    UseLayoutFonts();
    QtWindowDialogs dialogs;
    TfrmRoPupil window(QGuiApplication::primaryScreen()->geometry().width(), dialogs);
    const TerminationWatcher termination([&window](int) { window.CloseForTermination(); });
    window.show();
    return app.exec();
}
