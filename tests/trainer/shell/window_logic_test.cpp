// The main window's logic without a window: sizing from the screen.

#include "trainer/shell/window_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowLayout, SizesFromTheScreen)
{
    struct Case {
        QSize screen;
        bool demonstration;
        QSize window;
    };
    // A 1024 by 768 screen leaves 30 pixels in each direction, giving 994 by 738, and so does 800
    // by 600. On 1280 by 1024 the plain window leaves 60, while a demonstration keeps the 994 by
    // 738 of the smaller screen.
    for (const Case& c : {Case{{1280, 1024}, true, {994, 738}}, Case{{1280, 1024}, false, {1220, 964}},
                          Case{{800, 600}, true, {770, 570}}, Case{{800, 600}, false, {770, 570}},
                          Case{{1024, 768}, false, {994, 738}}}) {
        SCOPED_TRACE(c.window.width());
        EXPECT_EQ(ComputeWindowLayout(c.screen, c.demonstration).Window, c.window);
    }
    const WindowLayout small = ComputeWindowLayout({800, 600}, false);
    // The parts adjoin: PanelL ends at 105+348 = 453 and the scroll bar below starts at 454.
    EXPECT_EQ(small.PanelL, QRect(32, 105, 548, 348));
    EXPECT_EQ(small.HorizScrollBar, QRect(32, 454, 548, 16));
    EXPECT_EQ(small.PanelLT, QRect(583, 105, 143, 366));
    EXPECT_EQ(small.VertScrollBar, QRect(727, 105, 16, 366));
    EXPECT_EQ(small.HelpREdit, QRect(32, 475, 713, 36));
    EXPECT_EQ(small.ProblREdit.width(), 713);
    EXPECT_EQ(small.SchemeBitmap, QSize(685, 364));
    EXPECT_EQ(ComputeWindowLayout({800, 600}, true).HelpREdit.width(), 610);
}

}  // namespace
