#include "apps/offscreen_drawing.h"
#include "apps/tool_language.h"
#include "trainer/base/termination_signals.h"
#include "trainer/display/trainer_fonts.h"
#include "trainer/tools/flowrun.h"

#include <QGuiApplication>
#include <memory>

int main(int argc, char* argv[])
{
    // A signal stops the run; it unwinds, its private folder is removed, and the end is printed.
    const TerminationSignals termination;
    int status = 0;
    {
        // Drawing the picture needs fonts, and so a GUI application; it needs no screen.
        const QStringList arguments = [&] {
            QStringList list;
            for (int i = 1; i < argc; ++i)
                list << QString::fromLocal8Bit(argv[i]);
            return list;
        }();
        std::unique_ptr<OffscreenDrawing> offscreen;
        std::unique_ptr<QCoreApplication> app;
        if (FlowrunWantsPicture(arguments)) {
            offscreen = std::make_unique<OffscreenDrawing>();
            app = std::make_unique<QGuiApplication>(argc, argv);
            UseTrainerFonts();
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        UseToolLanguage(*app);
        QTextStream out(stdout);
        QTextStream err(stderr);
        status = RunFlowrun(QCoreApplication::arguments().mid(1), out, err,
                            [&termination] { return termination.Received() != 0; });
    }
    return termination.Finish(status);
}
