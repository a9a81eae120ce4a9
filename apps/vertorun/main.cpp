#include "apps/offscreen_drawing.h"
#include "apps/tool_language.h"
#include "grid_executor/termination_signals.h"
#include "grid_executor/tools/vertorun.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    BlockTerminationSignals();
    // The field is drawn with the window's fonts into a picture; no screen is needed.
    const OffscreenDrawing offscreen;
    QGuiApplication app(argc, argv);
    UseToolLanguage(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunVertorun(QCoreApplication::arguments().mid(1), out, err);
}
