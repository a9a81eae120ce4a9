#include "grid_executor/window/main_window.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VERTO_Free"));
    UseLayoutFonts();
    QtWindowDialogs dialogs;
    TfrmRoPupil window(QGuiApplication::primaryScreen()->geometry().width(), dialogs);
    window.show();
    return app.exec();
}
