#include "apps/tool_language.h"
#include "trainer/base/termination_signals.h"
#include "trainer/tools/flowtask.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // A signal stops the check; it unwinds, its private folder is removed, and what was checked is
    // reported.
    const TerminationSignals termination;
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        UseToolLanguage(app);
        QTextStream out(stdout);
        QTextStream err(stderr);
        status = RunFlowtask(QCoreApplication::arguments().mid(1), out, err,
                             [&termination] { return termination.Received() != 0; });
    }
    return termination.Finish(status);
}
