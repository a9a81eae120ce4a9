// The main window's logic without a window: sizing from the screen, the controls by task level and
// phase, and the procedures menu.

#include "trainer/run/controls.h"
#include "trainer/run/example_tasks.h"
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
    for (const Case& c : {Case{{1280, 1024}, true, {994, 738}}, Case{{1280, 1024}, false, {1220, 964}},
                          Case{{800, 600}, true, {770, 570}}, Case{{800, 600}, false, {770, 570}},
                          Case{{1024, 768}, false, {994, 738}}}) {
        SCOPED_TRACE(c.window.width());
        EXPECT_EQ(ComputeWindowLayout(c.screen, c.demonstration).Window, c.window);
    }
    const WindowLayout small = ComputeWindowLayout({800, 600}, false);
    EXPECT_EQ(small.PanelL, QRect(32, 105, 548, 348));
    EXPECT_EQ(small.HorizScrollBar, QRect(32, 454, 548, 16));
    EXPECT_EQ(small.PanelLT, QRect(583, 105, 143, 366));
    EXPECT_EQ(small.VertScrollBar, QRect(727, 105, 16, 366));
    EXPECT_EQ(small.HelpREdit, QRect(32, 475, 713, 36));
    EXPECT_EQ(small.ProblREdit.width(), 713);
    EXPECT_EQ(small.SchemeBitmap, QSize(685, 364));
    EXPECT_EQ(ComputeWindowLayout({800, 600}, true).HelpREdit.width(), 610);
}

TEST(ExampleTasks, FieldOffsetAndTitles)
{
    EXPECT_EQ(FieldOffset(SortExample(), 998), 219);
    EXPECT_EQ(FieldOffset(SortExample(), 500), 0);
    EXPECT_EQ(FieldOffset(GcdExample(), 548), 84);
    EXPECT_EQ(FieldOffset(GcdExample(), 300), -40);
    EXPECT_EQ(LevelTitle(3), QString::fromUtf8("Схемы алгоритмов с циклами \"ПОКА\""));
    EXPECT_EQ(LevelTitle(6), QString::fromUtf8("Схемы алгоритмов с массивами"));
    EXPECT_EQ(B16Lines().size(), 18);
}

TEST(Controls, BlockButtonsByLevel)
{
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE(level);
        Controls controls;
        ShowControlsOfLevel(controls, level);
        EXPECT_EQ(controls.BlockButtons[ForkBl].Visible, level >= 2);
        EXPECT_EQ(controls.BlockButtons[WhileBl].Visible, level >= 3);
        EXPECT_EQ(controls.BlockButtons[DimArBl].Visible, level >= 3);
        EXPECT_EQ(controls.BlockButtons[ProcBl].Visible, level == 7);
        EXPECT_EQ(controls.ProcOpt.Visible, level == 7);

        const PhaseContext phase{level, false, false, false};
        DrawActiv(controls, phase);
        EXPECT_EQ(controls.BlockButtons[WhileBl].Enabled, level >= 3);
        EXPECT_TRUE(controls.BlockButtons[AssignBl].Enabled);
        DrawDeactiv(controls, phase);
        for (const ControlState& button : controls.BlockButtons)
            EXPECT_FALSE(button.Enabled);
    }
}

TEST(Controls, RunPhases)
{
    Controls controls;
    PhaseContext phase{3, false, false, false};
    RunOptActiv(controls, phase);
    EXPECT_FALSE(controls.RunBtn.Enabled || controls.ReadyBtn.Enabled);
    EXPECT_TRUE(controls.NextBlBtn.Enabled && controls.ToEndBtn.Enabled && controls.AbortBtn.Enabled);
    phase.ToEndActive = true;
    RunOptActiv(controls, phase);
    EXPECT_FALSE(controls.NextBlBtn.Enabled || controls.ToEndBtn.Enabled);
    EXPECT_TRUE(controls.AbortBtn.Enabled);
    InitRunOpt(controls, phase);
    EXPECT_TRUE(controls.RunBtn.Enabled && controls.ReturnOpt.Enabled);
    EXPECT_FALSE(controls.NextBlBtn.Enabled || controls.ToEndBtn.Enabled || controls.AbortBtn.Enabled);
    EXPECT_FALSE(controls.ReadyBtn.Enabled);
    phase.DemoMode = true;
    InitRunOpt(controls, phase);
    EXPECT_TRUE(controls.ReadyBtn.Enabled);
}

TEST(Controls, ProcedureMenu)
{
    Controls controls;
    RebuildProcMenu(controls, {"", "Sum", "Max", "", ""}, 2);
    EXPECT_TRUE(controls.Separator4.Visible);
    EXPECT_EQ(controls.Procedures[1].Caption, "Sum");
    EXPECT_EQ(controls.Procedures[2].Caption, "Max");
    EXPECT_TRUE(controls.Procedures[2].State.Visible && controls.Procedures[2].State.Enabled);
    EXPECT_FALSE(controls.Procedures[3].State.Visible || controls.Procedures[4].State.Visible);
    CheckProcMenuItem(controls, 2);
    EXPECT_FALSE(controls.Procedures[1].Checked);
    EXPECT_TRUE(controls.Procedures[2].Checked);
    RebuildProcMenu(controls, {}, 0);
    EXPECT_FALSE(controls.Separator4.Visible || controls.Procedures[1].State.Visible);
}

}  // namespace
