// The phases of work and what they do to the window's controls, the procedures menu, and the
// example tasks' centring and titles.

#include "trainer/run/controls.h"
#include "trainer/run/example_tasks.h"

#include <gtest/gtest.h>

namespace {

// The expected offsets fit half the room left beside a field 560 wide for sorting and 380 wide for
// the divisor: (998 - 560) / 2 = 219 and (548 - 380) / 2 = 84. When the window is too narrow the
// two tasks differ: sorting stays at 0, while the divisor gives (300 - 380) / 2 = -40.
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
    // Fresh controls for every level keep the buttons of one level from showing up in the checks
    // of the next.
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE(level);
        Controls controls;
        const PhaseContext phase{level, false, false, false};
        EnterPhase(controls, ControlPhase::TaskSetUp, phase);
        // Buttons add up with the level: at level 5 the fork, while and array buttons show, and
        // the procedure button waits for level 7.
        EXPECT_EQ(controls.BlockButtons[ForkBl].Visible, level >= 2);
        EXPECT_EQ(controls.BlockButtons[WhileBl].Visible, level >= 3);
        EXPECT_EQ(controls.BlockButtons[DimArBl].Visible, level >= 3);
        EXPECT_EQ(controls.BlockButtons[ProcBl].Visible, level == 7);
        EXPECT_EQ(controls.ProcOpt.Visible, level == 7);
        EXPECT_FALSE(controls.BlockButtons[BegPrBl].Visible);
        // A false OR demands that every operand be false, just as a true AND below demands that
        // every operand be true; the other tests here use the same shorthand.
        EXPECT_FALSE(controls.DeleteBtn.Enabled || controls.NewProc.Enabled);
        EXPECT_TRUE(controls.HelpOptH.Enabled && controls.HelpOptH.Visible);  // the help pages, from the start

        // A scheme opened for editing: the palette of the level and the main begin block.
        EnterPhase(controls, ControlPhase::SchemeOpened, phase);
        EXPECT_EQ(controls.BlockButtons[WhileBl].Enabled, level >= 3);
        EXPECT_TRUE(controls.BlockButtons[AssignBl].Enabled && controls.BlockButtons[BeginBl].Enabled);
        EXPECT_FALSE(controls.BlockButtons[BegPrBl].Enabled);
        EXPECT_EQ(controls.ProcOpt.Enabled, level == 7);
        EXPECT_TRUE(controls.DesignOpt.Enabled);
        // An opened scheme can be edited but not yet run, debugged or handed over as ready.
        EXPECT_FALSE(controls.DebugOpt.Enabled || controls.RunBtn.Enabled || controls.ReadyBtn.Enabled);
        // Applied to the same controls that SchemeOpened has just enabled, so it must really
        // switch them off and not merely leave them alone.
        EnterPhase(controls, ControlPhase::EditingOff, phase);
        for (const ControlState& button : controls.BlockButtons)
            EXPECT_FALSE(button.Enabled);
        EXPECT_FALSE(controls.ProcOpt.Enabled || controls.DesignOpt.Enabled);
    }
}

TEST(Controls, RunPhases)
{
    // One set of controls goes through all the phases below, so their order matters: each check
    // sees what earlier phases left as well as what the latest one set.
    Controls controls;
    PhaseContext phase{3, false, false, false};
    EnterPhase(controls, ControlPhase::Running, phase);
    EXPECT_FALSE(controls.RunBtn.Enabled || controls.ReadyBtn.Enabled || controls.StartOpt.Enabled);
    EXPECT_TRUE(controls.NextBlBtn.Enabled && controls.ToEndBtn.Enabled && controls.AbortBtn.Enabled);
    EnterPhase(controls, ControlPhase::RunningToEnd, phase);
    // Once the run goes to its end there is nothing left to step, and only the abort button stays
    // in use.
    EXPECT_FALSE(controls.NextBlBtn.Enabled || controls.ToEndBtn.Enabled);
    EXPECT_TRUE(controls.AbortBtn.Enabled);
    EnterPhase(controls, ControlPhase::Aborted, phase);
    EXPECT_TRUE(controls.RunBtn.Enabled && controls.ReturnOpt.Enabled);
    EXPECT_FALSE(controls.NextBlBtn.Enabled || controls.ToEndBtn.Enabled || controls.AbortBtn.Enabled);
    // Running switched this button off, and an abort outside the demo mode must leave it off; the
    // same phase with DemoMode set turns it on.
    EXPECT_FALSE(controls.ReadyBtn.Enabled);
    phase.DemoMode = true;
    EnterPhase(controls, ControlPhase::Aborted, phase);
    EXPECT_TRUE(controls.ReadyBtn.Enabled);
    EnterPhase(controls, ControlPhase::BetweenTests, phase);
    EXPECT_TRUE(controls.ReadyBtn.Enabled);  // kept: only the run buttons change
    EXPECT_TRUE(controls.RunBtn.Enabled && !controls.NextBlBtn.Enabled);
}

TEST(Controls, ProceduresLevelAndTheProcedurePhases)
{
    Controls controls;
    PhaseContext inMain{7, false, false, false};
    EnterPhase(controls, ControlPhase::RunEnded, inMain);
    // Switched off by hand so that only the Aborted phase can be what switches it on again.
    controls.ProcOpt.Enabled = false;
    EnterPhase(controls, ControlPhase::Aborted, inMain);
    EXPECT_TRUE(controls.ProcOpt.Enabled);  // the procedures' level only
    // The same steps at level 6, where the abort must leave the option off.
    Controls lower;
    lower.ProcOpt.Enabled = false;
    EnterPhase(lower, ControlPhase::Aborted, {6, false, false, false});
    EXPECT_FALSE(lower.ProcOpt.Enabled);

    EnterPhase(controls, ControlPhase::ProcedureOpened, inMain);
    // Opening a procedure swaps the begin block of the main scheme for that of a procedure and
    // hides the options that belong to the main algorithm.
    EXPECT_FALSE(controls.StartOpt.Visible || controls.ProcOpt.Visible || controls.BlockButtons[BeginBl].Visible);
    EXPECT_TRUE(controls.BlockButtons[BegPrBl].Visible && controls.BlockButtons[BegPrBl].Enabled);
    EXPECT_EQ(controls.ReturnCaption, QString::fromUtf8("Возврат в главный алгоритм"));
    // A call runs the procedure: the step buttons as in a run, unless it runs to the end.
    EnterPhase(controls, ControlPhase::InsideProcedure, {7, true, false, false});
    EXPECT_TRUE(controls.NextBlBtn.Enabled && controls.AbortBtn.Enabled);
    EXPECT_FALSE(controls.ReturnOpt.Enabled || controls.BlockButtons[BegPrBl].Enabled);
    // Differs from the context above in its third field alone, and that is enough to turn the step
    // buttons off within the same phase.
    EnterPhase(controls, ControlPhase::InsideProcedure, {7, true, true, false});
    EXPECT_FALSE(controls.NextBlBtn.Enabled || controls.ToEndBtn.Enabled);
    // Must undo what ProcedureOpened did, captions included, since the controls are still the same
    // ones.
    EnterPhase(controls, ControlPhase::MainAlgorithm, inMain);
    EXPECT_TRUE(controls.ProcOpt.Visible && controls.ProcOpt.Enabled);
    EXPECT_EQ(controls.ReturnCaption, QString::fromUtf8("Выход"));
    EXPECT_EQ(controls.RunBtnHint, QString::fromUtf8("Исполнить схему алгоритма"));
}

TEST(Controls, ProcedureMenu)
{
    Controls controls;
    // Procedures are numbered from 1, so entry 0 of the names is left empty. The count of 2
    // decides what shows: items 3 and 4 stay hidden.
    RebuildProcMenu(controls, {"", "Sum", "Max", "", ""}, 2);
    EXPECT_TRUE(controls.ProcSeparator.Visible);
    EXPECT_EQ(controls.Procedures[1].Caption, "Sum");
    EXPECT_EQ(controls.Procedures[2].Caption, "Max");
    EXPECT_TRUE(controls.Procedures[2].State.Visible && controls.Procedures[2].State.Enabled);
    EXPECT_FALSE(controls.Procedures[3].State.Visible || controls.Procedures[4].State.Visible);
    // Checking one item must leave the other unchecked.
    CheckProcMenuItem(controls, 2);
    EXPECT_FALSE(controls.Procedures[1].Checked);
    EXPECT_TRUE(controls.Procedures[2].Checked);
    // A second rebuild with no procedures has to hide the separator and the item that the first
    // one made visible.
    RebuildProcMenu(controls, {}, 0);
    EXPECT_FALSE(controls.ProcSeparator.Visible || controls.Procedures[1].State.Visible);
}

}  // namespace
