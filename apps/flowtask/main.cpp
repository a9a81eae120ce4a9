#include "apps/tool_application.h"
#include "trainer/base/termination_signals.h"
#include "trainer/display/trainer_fonts.h"
#include "trainer/tools/flowtask.h"

int main(int argc, char* argv[])
{
    // A signal stops the check; it unwinds, its private folder is removed, and what was checked is
    // reported.
    const TerminationSignals termination;
    int status = 0;
    {
        const bool paper = FlowtaskWantsPaper(ToolArguments(argc, argv));
        const ToolApplication app(argc, argv, paper);
        if (paper)
            UseTrainerFonts();
        QTextStream out(stdout);
        QTextStream err(stderr);
        status = RunFlowtask(QCoreApplication::arguments().mid(1), out, err,
                             [&termination] { return termination.Received() != 0; });
    }
    return termination.Finish(status);
}
