/*
 * Computes the main window's size and control places by plain arithmetic, the scroll bars and
 * information field following from the panels set before them.
 */
#include "trainer/shell/window_layout.h"

WindowLayout ComputeWindowLayout(QSize screen, bool demonstration)
{
    if (demonstration && screen.height() >= 760)
        screen = {1024, 768};
    // Chosen after the cap: a screen of 1024 x 768 gets margin 30 and a window of 994 x 738, so
    // PanelL is 772 x 516.
    const int margin = screen.height() > 800 ? 60 : 30;
    const int winW = screen.width() - margin;
    const int winH = screen.height() - margin;

    WindowLayout layout;
    layout.Window = {winW, winH};
    layout.ProblREdit = QRect(30, 36, winW - 57, 66);
    layout.PanelL = QRect(32, 105, winW - 222, winH - 222);
    layout.HorizScrollBar = QRect(32, layout.PanelL.y() + layout.PanelL.height() + 1, layout.PanelL.width(), 16);
    layout.PanelLT = QRect(layout.PanelL.x() + layout.PanelL.width() + 3, 105, 143, winH - 204);
    layout.VertScrollBar = QRect(layout.PanelLT.x() + layout.PanelLT.width() + 1, 105, 16, layout.PanelLT.height());
    layout.HelpREdit = QRect(32, layout.PanelLT.y() + layout.PanelLT.height() + 4, winW - (demonstration ? 160 : 57), 36);
    layout.SchemeBitmap = {winW - 85, winH - 206};
    return layout;
}
