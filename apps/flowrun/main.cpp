#include "apps/tool_application.h"
#include "trainer/base/termination_signals.h"
#include "trainer/display/trainer_fonts.h"
#include "trainer/tools/flowrun.h"

int main(int argc, char* argv[])
{
    // A signal stops the run; it unwinds, its private folder is removed, and the end is printed.
    const TerminationSignals termination;
    int status = 0;
    {
        // Drawing the picture needs fonts, and so a GUI application; it needs no screen.
        const bool picture = FlowrunWantsPicture(ToolArguments(argc, argv));
        const ToolApplication app(argc, argv, picture);
        if (picture)
            UseTrainerFonts();
        QTextStream out(stdout);
        QTextStream err(stderr);
        status = RunFlowrun(QCoreApplication::arguments().mid(1), out, err,
                            [&termination] { return termination.Received() != 0; });
    }
    return termination.Finish(status);
}
