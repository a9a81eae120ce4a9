// The two worked examples run end to end through the executor with the recording view.

#include "executor_fixture.h"

#include "trainer/run/example_tasks.h"

namespace {

// The ink field keeps the colour of the condition line, and ConditionIn compares the mark's colour
// with it. If the row has no such lines, both strings stay empty and ink stays at Value, so a
// caller that expects a mark or the ink True or False fails on its own check.
struct ConditionTrace {
    QString condition;
    QString mark;
    TraceInk ink = TraceInk::Value;
};

// The rendered condition and its mark in the band of `row`.
ConditionTrace ConditionIn(const RecordingView& view, int row)
{
    // The scan runs to the end of the trace, so if a row has several such lines the last one wins.
    ConditionTrace found;
    for (const TraceLine& line : view.trace) {
        if (line.Row != row)
            continue;
        if (line.Slot == TraceSlot::ConditionMark) {
            found.mark = line.Text;
            // Relies on the condition line standing before its mark in the trace. A mark that came
            // first would be compared with the default Value, or with the ink of an earlier
            // condition of the same row.
            EXPECT_EQ(line.Ink, found.ink);
        } else if (line.Slot == TraceSlot::Condition) {
            found.condition = line.Text;
            found.ink = line.Ink;
        }
    }
    return found;
}

TEST(GcdExample, StepByStepToNod33)
{
    Session s;
    s.Start(GcdExample());
    ASSERT_TRUE(s.sink.messages.empty()) << s.Messages().join("|").toStdString();
    EXPECT_EQ(s.ctx.Scheme.LastBlRow, 10);
    EXPECT_EQ(s.ctx.Scheme.LastBlCol, 3);
    // Just the last two help calls are compared; earlier ones are left open.
    EXPECT_EQ(s.view.Calls("help").mid(s.view.Calls("help").size() - 2), QStringList({"46", "47 +"}));
    EXPECT_FALSE(s.exec.controls().BlockButtons[ProcBl].Visible);
    EXPECT_FALSE(s.exec.controls().ProcOpt.Visible);
    EXPECT_TRUE(s.exec.controls().BlockButtons[WhileBl].Visible);

    s.exec.RunProgram();
    EXPECT_EQ(s.Cur(), std::make_pair(1, 1));
    EXPECT_EQ(s.view.Calls("help").back(), "13");
    const Controls& running = s.view.LastControls();
    EXPECT_FALSE(running.RunBtn.Enabled);
    EXPECT_TRUE(running.NextBlBtn.Enabled && running.ToEndBtn.Enabled && running.AbortBtn.Enabled);

    // A step moves to a block and executes it, so Cur() names the block just done. When it says
    // row 4 further down, the loop condition has already been worked out and drawn.
    s.exec.NextBlockCommand();  // the declaration: the begin block is never executed
    EXPECT_EQ(s.Cur(), std::make_pair(2, 1));
    EXPECT_TRUE(s.view.calls.contains("variables 0"));

    s.exec.NextBlockCommand();  // input M, N read-only from the test line
    ASSERT_EQ(s.view.inputs.size(), 2u);
    EXPECT_EQ(s.view.inputs[0].TargetName, "M");
    EXPECT_EQ(s.view.inputs[0].Offered, 165);
    EXPECT_TRUE(s.view.inputs[0].ReadOnly);
    EXPECT_EQ(s.view.inputs[1].TargetName, "N");
    EXPECT_EQ(s.view.Band(3), QStringList({"M = 165", "N = 66"}));
    EXPECT_EQ(s.view.Calls("given"), QStringList({"M 165", "N 66"}));
    EXPECT_EQ(s.view.Calls("step").back(), Q("4 M, N|"));

    s.exec.NextBlockCommand();  // the loop head
    EXPECT_EQ(s.Cur(), std::make_pair(4, 1));
    ConditionTrace head = ConditionIn(s.view, 4);
    EXPECT_TRUE(head.condition.contains("165") && head.condition.contains("66")) << head.condition.toStdString();
    EXPECT_EQ(head.mark, Q("- Истина"));
    EXPECT_EQ(head.ink, TraceInk::True);
    EXPECT_EQ(s.view.Calls("help").back(), "42 +");

    // The branch alternates: M > N twice, then N > M sends the flow to column 2.
    std::vector<bool> forks;
    // Where the flow stands one step after a false fork; one entry is expected, because the fork
    // is false once in this run.
    std::vector<std::pair<int, int>> afterFalseFork;
    while (s.ctx.Flags.RunActive) {
        // Taken before the step, because the step moves Cur() and may change CondValue. Read
        // afterwards, the pair would describe the block reached and not the fork just left.
        const bool wasFalseFork = s.Cur() == std::make_pair(5, 1) && !s.exec.state().CondValue;
        s.exec.NextBlockCommand();
        if (wasFalseFork)
            afterFalseFork.push_back(s.Cur());
        if (s.Cur() == std::make_pair(5, 1)) {
            forks.push_back(s.exec.state().CondValue);
            EXPECT_EQ(ConditionIn(s.view, 5).ink, s.exec.state().CondValue ? TraceInk::True : TraceInk::False);
        }
        if (s.Cur() == std::make_pair(6, 2)) {
            EXPECT_EQ(s.ctx.Scheme.Blocks(6, 2).Text, "N := N - M");
            EXPECT_EQ(s.view.Band(6), QStringList({"N = 33"}));
        }
    }
    // From 165 and 66: 165 > 66 leaves M = 99, 99 > 66 leaves M = 33, then 33 > 66 is false and N
    // becomes 66 - 33 = 33. Now both are equal, the loop ends and NOD is 33.
    EXPECT_EQ(forks, std::vector<bool>({true, true, false}));
    const std::vector<std::pair<int, int>> intoColumn2{{6, 2}};
    EXPECT_EQ(afterFalseFork, intoColumn2);
    EXPECT_EQ(s.Var("NOD"), 33);
    EXPECT_EQ(s.Var("M"), 33);
    EXPECT_EQ(s.Var("N"), 33);

    // The same row as at the start of the loop, but now it must show the final test, the one that
    // ended the loop.
    head = ConditionIn(s.view, 4);
    EXPECT_EQ(head.mark, Q("- Ложь"));
    EXPECT_EQ(head.ink, TraceInk::False);
    EXPECT_EQ(s.view.Band(8), QStringList({"NOD = 33"}));
    EXPECT_EQ(s.view.Band(9), QStringList({"NOD = 33"}));
    EXPECT_TRUE(s.sink.messages.empty()) << s.Messages().join("|").toStdString();

    // The end block: memory after the run, as the window lists it, then idle with RunBtn live.
    EXPECT_TRUE(s.view.calls.contains("variables 1"));
    // The memory window has to be the last one shown, since back() is what gets compared.
    const WindowOfValues& memory = s.view.windows.back();
    EXPECT_EQ(memory.Kind, ValueWindowKind::Variables);
    EXPECT_EQ(memory.Contents.Caption, Q(" Переменные программы. Выходные значения"));
    EXPECT_EQ(memory.Contents.Labels, QStringList{Q("Целые")});
    const QList<QList<QStringList>> grids{{{Q("Имя"), Q("Значение")}, {"M", "33"}, {"N", "33"}, {"NOD", "33"}}};
    EXPECT_EQ(memory.Contents.Grids, grids);
    EXPECT_EQ(s.view.Calls("help").back(), "12");
    const Controls& idle = s.view.LastControls();
    EXPECT_TRUE(idle.RunBtn.Enabled && idle.ReturnOpt.Enabled);
    EXPECT_FALSE(idle.NextBlBtn.Enabled || idle.ToEndBtn.Enabled || idle.AbortBtn.Enabled || idle.ReadyBtn.Enabled);

    // Again with the same test data.
    s.view.inputs.clear();
    // The scheme is not started anew; the loaded one runs a second time. The inputs were cleared
    // first so that the count of 2 below belongs to this run alone.
    s.exec.RunProgram();
    s.StepToEnd();
    EXPECT_EQ(s.view.inputs.size(), 2u);
    EXPECT_EQ(s.Var("NOD"), 33);
}

TEST(SortExample, ReadsTheTableFileAndSortsDescending)
{
    Session s;
    s.Start(SortExample());
    ASSERT_TRUE(s.sink.messages.empty()) << s.Messages().join("|").toStdString();
    EXPECT_TRUE(QFile::exists(ExampleTableFile(s.Folder())));
    EXPECT_EQ(s.ctx.Scheme.LastBlRow, 20);

    s.exec.RunProgram();
    // Steps to the first test of the inner loop's branch that is false, then one more step.
    int guard = 0;
    bool crossed = false;
    // The bound of 20000 steps keeps an endless run from hanging the test. Such a run leaves the
    // loop with RunActive still set and fails the check after it.
    while (s.ctx.Flags.RunActive && guard++ < 20000) {
        const bool falseFork = s.Cur() == std::make_pair(10, 1) && !s.exec.state().CondValue;
        s.exec.NextBlockCommand();
        // Checked at the first false fork only. The flow goes from row 10 straight to row 17, so
        // no step stops in rows 11 to 16.
        if (falseFork && !crossed) {
            crossed = true;
            EXPECT_EQ(s.Cur(), std::make_pair(17, 1)) << "the empty places of column 2 are crossed in one step";
        }
        if (s.Cur() == std::make_pair(4, 1)) {
            EXPECT_TRUE(s.view.calls.contains(Q("listTable Ввод.  Таблица  1")));
            EXPECT_EQ(s.view.Band(4), QStringList({"Таблица B"}));
            EXPECT_EQ(s.Vector("B").front(), 46);
        }
        // The test on k picks the pass whose band shows the counter 1 and the comparison 1 <= 16;
        // later values of k would show other numbers.
        if (s.Cur() == std::make_pair(5, 1) && s.Var("k") == 1) {
            EXPECT_EQ(s.view.Band(5), QStringList({"k = 1", "1 <= 16", Q("- Истина")}));
        }
    }
    EXPECT_TRUE(crossed);
    EXPECT_FALSE(s.ctx.Flags.RunActive);
    EXPECT_EQ(s.Vector("B"), std::vector<int>({59, 58, 56, 53, 52, 47, 46, 45, 43, 42, 36, 34, 32, 31, 29, 24}));
    // Nmb gives the places the values had before sorting: 46 stood first in B when row 4 was done,
    // it is seventh now, and the seventh number here is 1.
    EXPECT_EQ(s.Vector("Nmb"), std::vector<int>({14, 13, 2, 7, 4, 16, 1, 8, 11, 3, 9, 5, 6, 10, 12, 15}));
    EXPECT_EQ(s.view.Band(19), QStringList({"Таблица B", "Таблица Nmb"}));
    EXPECT_TRUE(s.view.calls.contains(Q("listTable Вывод.  Таблица  2")));
    EXPECT_TRUE(s.view.calls.contains("table 1 2 1"));
    EXPECT_TRUE(s.sink.messages.empty()) << s.Messages().join("|").toStdString();
}

TEST(SortExample, RunToTheEndGivesTheSameResult)
{
    Session s;
    s.Start(SortExample());
    s.exec.RunProgram();
    // One call carries the run to its end, so no step loop or bound is needed. Afterwards both the
    // run flag and the to-end flag must be down.
    s.exec.ToEndCommand();
    EXPECT_FALSE(s.ctx.Flags.RunActive);
    EXPECT_FALSE(s.ctx.Flags.ToEndActive);
    // 59 and 24 are the first and last values of the full list in the stepped test.
    EXPECT_EQ(s.Vector("B").front(), 59);
    EXPECT_EQ(s.Vector("B").back(), 24);
    EXPECT_EQ(s.view.Calls("help").back(), "12");
}

}  // namespace
