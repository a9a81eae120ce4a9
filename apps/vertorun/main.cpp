#include "grid_executor/termination_signals.h"
#include "grid_executor/tools/vertorun.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // A signal ends the run with whole output, and then the program by the same signal.
    const TerminationWatcher termination;
    int status = 0;
    {
        // The field is drawn with the window's fonts into a picture; no screen is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        status = RunVertorun(QCoreApplication::arguments().mid(1), out, err, [&] { return termination.Received(); });
    }
    return termination.Finish(status);
}
