// The check of a listing on every field and combination of a task: the verdicts for a correct
// algorithm, one that collides on one field only, one with one extra segment, one that ends in the
// wrong cell and one that never ends; and the teacher's check of the reference.

#include "grid_executor/tasks/listing_check.h"
#include "tests/grid_executor/tasks/task_texts.h"

namespace {

PreparedTask Prepared(const QString& text)
{
    const TaskPreparation p = PrepareTask(OnlyTask(text));
    EXPECT_TRUE(p.Ready()) << (p.Problems.isEmpty() ? "" : p.Problems[0].toStdString());
    return p.Prepared;
}

TEST(ListingCheck, TheReferenceGivesTheExpectedResultOnEveryField)
{
    const PreparedTask task = Prepared(CorridorTask);
    ASSERT_EQ(task.Fields.size(), 8u);
    ASSERT_EQ(task.Expected.size(), 8u);
    // The corridor of length 5: four segments along row 1, the end in its last cell.
    const ExpectedResult& five = task.Expected[2][0];
    EXPECT_EQ(five.End.ExecX, 4);
    EXPECT_EQ(five.End.ExecY, 1);
    EXPECT_FALSE(five.EndHeadingCounts);
    EXPECT_EQ(five.Segments, (Trace{TraceSegment::Between({0, 1}, {1, 1}), TraceSegment::Between({1, 1}, {2, 1}),
                                    TraceSegment::Between({2, 1}, {3, 1}), TraceSegment::Between({3, 1}, {4, 1})}));
}

TEST(ListingCheck, ACorrectAlgorithmPassesEveryField)
{
    const PreparedTask task = Prepared(CorridorTask);
    // Another way to the same end: step while no wall, by a recursive procedure.
    const Verdict v = CheckListing(task, Listing({"ДЕЛАЙ идти"}, {"ПРОЦЕДУРА идти", "    ЕСЛИ впереди НЕ стена",
                                                                   "       ТО", "           ШАГ",
                                                                   "           ДЕЛАЙ идти", "    ВСЁ",
                                                                   "КОНЕЦ ПРОЦЕДУРЫ"}));
    EXPECT_TRUE(v.Passed()) << v.Text().toStdString();
    EXPECT_EQ(v.RunsChecked, 8);
    EXPECT_EQ(v.Text(), "Алгоритм верен!\rПроверено полей: 8, запусков: 8.");
}

TEST(ListingCheck, OneThatCollidesOnOneFieldOnlyIsToldWhich)
{
    const PreparedTask task = Prepared(CorridorTask);
    // Three steps first: too many for the corridor of length 3 alone.
    const Verdict v = CheckListing(task, Listing(QStringList{"ШАГ", "ШАГ", "ШАГ"} + WalkToWall));
    EXPECT_EQ(v.Kind, VerdictKind::Collision);
    EXPECT_EQ(v.FieldIndex, 0);
    EXPECT_EQ(v.Place, "на поле «коридор: L=3»");
    EXPECT_EQ(v.Reached, (ExecutorState{2, 1, HeadingRight}));
    EXPECT_EQ(v.Text(), "Ошибка на поле «коридор: L=3»:\rисполнитель натолкнулся на стену в клетке (2, 1),\r"
                        "направление - вправо.");

    // The same listing on the other lengths passes: only that field was wrong.
    TaskPreparation longer = PrepareTask(OnlyTask(QString(CorridorTask).replace("3..10", "4..10")));
    EXPECT_TRUE(CheckListing(longer.Prepared, Listing(QStringList{"ШАГ", "ШАГ", "ШАГ"} + WalkToWall)).Passed());
}

TEST(ListingCheck, OneExtraSegmentIsNamed)
{
    const PreparedTask task = Prepared(LetterTTask);
    EXPECT_TRUE(CheckListing(task, Listing(DrawLetterT)).Passed());
    const Verdict v = CheckListing(task, Listing(DrawLetterT + QStringList{"ШАГ"}));
    EXPECT_EQ(v.Kind, VerdictKind::WrongTrace);
    EXPECT_TRUE(v.Missing.empty());
    EXPECT_EQ(v.Extra, (Trace{TraceSegment::Between({3, 5}, {3, 6})}));
    EXPECT_EQ(v.Text(), "Ошибка на поле «поле задания»:\rрисунок не совпадает с образцом.\r"
                        "Лишние отрезки: 1 (от (3, 5) до (3, 6)).");
    // A segment short: the last step missing.
    const Verdict shortOne = CheckListing(task, Listing(DrawLetterT.mid(0, DrawLetterT.size() - 1)));
    EXPECT_EQ(shortOne.Kind, VerdictKind::WrongTrace);
    EXPECT_EQ(shortOne.Missing, (Trace{TraceSegment::Between({3, 4}, {3, 5})}));
    EXPECT_TRUE(shortOne.Extra.empty());
}

TEST(ListingCheck, OneThatEndsInTheWrongCell)
{
    // The letter "Т" that must also end in Б heading down.
    const PreparedTask task = Prepared(QString(LetterTTask).replace("ЦЕЛЬ ОБРАЗЕЦ", "ЦЕЛЬ Б ОБРАЗЕЦ"));
    // The same drawing, then a jump back up: the trace is right, the end is not.
    const Verdict v = CheckListing(task, Listing(DrawLetterT + QStringList{"ПОВОРОТ", "ПОВОРОТ", "ПРЫЖОК"}));
    EXPECT_EQ(v.Kind, VerdictKind::WrongEnd);
    EXPECT_EQ(v.Reached, (ExecutorState{3, 4, HeadingUp}));
    EXPECT_EQ(v.Text(), "Ошибка на поле «поле задания»:\rисполнитель закончил в клетке (3, 4), направление - вверх,\r"
                        "а должен закончить в точке Б (3, 5), направление - вниз.");
    // In the right cell with the wrong heading.
    const Verdict heading = CheckListing(task, Listing(DrawLetterT + QStringList{"ПОВОРОТ"}));
    EXPECT_EQ(heading.Kind, VerdictKind::WrongEnd);
}

TEST(ListingCheck, OneThatNeverEndsFailsAtTheStepBudget)
{
    const PreparedTask task = Prepared(CorridorTask);
    // Back and forth between the first two cells for ever.
    const Verdict v = CheckListing(task, Listing({"ПОКА впереди НЕ стена", "НЦ", "    ШАГ", "    ПОВОРОТ", "    ПОВОРОТ",
                                                  "    ШАГ", "    ПОВОРОТ", "    ПОВОРОТ", "КЦ"}), 5000);
    EXPECT_EQ(v.Kind, VerdictKind::Endless);
    EXPECT_EQ(v.FieldIndex, 0);
    EXPECT_EQ(v.StepBudget, 5000);
    EXPECT_TRUE(v.Text().contains("не закончился за 5000 шагов")) << v.Text().toStdString();
    // An empty loop body spends the budget as well.
    EXPECT_EQ(CheckListing(task, Listing({"ПОКА впереди стена", "НЦ", "КЦ", "ПОВОРОТ", "ПОВОРОТ",
                                          "ПОКА впереди стена", "НЦ", "КЦ"}), 5000).Kind,
              VerdictKind::Endless);
}

TEST(ListingCheck, AFaultOfTheListingIsItsOwnVerdict)
{
    const PreparedTask task = Prepared(CorridorTask);
    const Verdict v = CheckListing(task, Listing({"ДЕЛАЙ снова"}, {"ПРОЦЕДУРА снова", "    ДЕЛАЙ снова", "КОНЕЦ ПРОЦЕДУРЫ"}));
    EXPECT_EQ(v.Kind, VerdictKind::Fault);
    EXPECT_TRUE(v.FaultText.contains("СЛИШКОМ ГЛУБОКО"));
}

// Three jumping walls: every one of the eight combinations is run, and a failure names it.
TEST(ListingCheck, RunsEveryCombinationOfTheJumpingWalls)
{
    // Walls that may stand across row 0 at columns 3, 6 and 9, or off the path below.
    const QString text = "# 3 0 0\nZ\nЦЕЛЬ Б ОБРАЗЕЦ\nПРЫГ ВЕРТ 3 0 ГОР 3 5\nПРЫГ ГОР 6 5 ВЕРТ 6 0\n"
                         "ПРЫГ ВЕРТ 9 0 ГОР 9 5\nЭТАЛОН\nНАЧ\n" + WalkToWall.join('\n') + "\nКОН\nКОНЕЦ ЭТАЛОНА\nE";
    const PreparedTask task = Prepared(text);
    ASSERT_EQ(task.Combinations.size(), 8u);
    EXPECT_TRUE(CheckListing(task, Listing(WalkToWall)).Passed());
    // Four steps and then to the wall: wrong where the first wall stands at column 3.
    const Verdict v = CheckListing(task, Listing(QStringList{"ШАГ", "ШАГ", "ШАГ", "ШАГ"} + WalkToWall));
    EXPECT_EQ(v.Kind, VerdictKind::Collision);
    EXPECT_EQ(v.Combination, 0);
    EXPECT_EQ(v.Place, "на поле «поле задания» при расположении стенок 1 1 1");
    // Another way to the same result: three steps, a whole turn, then to the wall.
    const Verdict w = CheckListing(task, Listing(QStringList{"ШАГ", "ШАГ", "ШАГ", "ПОВОРОТ", "ПОВОРОТ", "ПОВОРОТ",
                                                              "ПОВОРОТ"} + WalkToWall));
    EXPECT_TRUE(w.Passed()) << w.Text().toStdString();
}

TEST(TaskPreparation, NamesTheFieldWhereTheReferenceCollides)
{
    // The reference walks three steps: the corridor of length 3 is too short for it.
    const QString text = QString(CorridorTask)
                             .replace("    ПОКА впереди НЕ стена\n    НЦ\n        ШАГ\n    КЦ\n", "    ШАГ\n    ШАГ\n    ШАГ\n");
    const TaskPreparation p = PrepareTask(OnlyTask(text));
    EXPECT_FALSE(p.Ready());
    ASSERT_FALSE(p.Problems.isEmpty());
    EXPECT_EQ(p.Problems[0], "Эталонный алгоритм на поле «коридор: L=3» натыкается на стену в клетке (2, 1)");
}

TEST(TaskPreparation, FindsWhatKeepsATaskFromBeingChecked)
{
    // Nothing gives the pattern.
    EXPECT_EQ(PrepareTask(OnlyTask("# 1\nZ\nE")).Problems,
              QStringList{"нет ни эталонного алгоритма, ни образца: рисунок проверить не с чем"});
    // The reference does not end in Б.
    const TaskPreparation notInEnd =
        PrepareTask(OnlyTask("# 1\nZ\nБ 5 5\nЦЕЛЬ Б\nЭТАЛОН\nНАЧ\n    ШАГ\nКОН\nКОНЕЦ ЭТАЛОНА\nE"));
    ASSERT_EQ(notInEnd.Problems.size(), 1u);
    EXPECT_TRUE(notInEnd.Problems[0].contains("заканчивает в (1, 0), направление - вправо, а не в точке Б (5, 5)"))
        << notInEnd.Problems[0].toStdString();
    // The reference draws something else than the pattern.
    const TaskPreparation otherPattern =
        PrepareTask(OnlyTask("# 1\nZ\nОТРЕЗОК 0 0 2 0\nЭТАЛОН\nНАЧ\n    ШАГ\nКОН\nКОНЕЦ ЭТАЛОНА\nE"));
    ASSERT_EQ(otherPattern.Problems.size(), 1u);
    EXPECT_TRUE(otherPattern.Problems[0].contains("рисует не то"));
    // A reference that never ends.
    const TaskPreparation endless = PrepareTask(
        OnlyTask("# 1\nZ\nЭТАЛОН\nНАЧ\nПОВОРОТ\nПОКА впереди стена\nНЦ\nКЦ\nКОН\nКОНЕЦ ЭТАЛОНА\nE"), 1000);
    ASSERT_EQ(endless.Problems.size(), 1u);
    EXPECT_TRUE(endless.Problems[0].contains("не заканчивается за 1000 шагов"));
}

// A window asks to go on before every run, and can stop the check there.
TEST(ListingCheck, AskedBeforeEveryRunAndStoppedWhenTheWindowSaysSo)
{
    const PreparedTask task = Prepared(CorridorTask);
    std::vector<int> asked;
    const Verdict all = CheckListing(task, Listing(WalkToWall), DefaultStepBudget, [&](int done, int total) {
        asked.push_back(done);
        EXPECT_EQ(total, 8);
        return true;
    });
    EXPECT_TRUE(all.Passed());
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    const Verdict stopped = CheckListing(task, Listing(WalkToWall), DefaultStepBudget, [](int done, int) { return done < 3; });
    EXPECT_EQ(stopped.Kind, VerdictKind::Stopped);
    EXPECT_EQ(stopped.Text(), "Проверка прервана.\rПроверено запусков: 3 из 8.");

    const TaskPreparation p = PrepareTask(OnlyTask(CorridorTask), DefaultStepBudget, [](int done, int) { return done < 2; });
    EXPECT_EQ(p.Problems, QStringList{StoppedProblem});
    // Two fields run, the third stopped before its run.
    ASSERT_EQ(p.Prepared.ReferenceRuns.size(), 3u);
    EXPECT_EQ(p.Prepared.ReferenceRuns[1].size(), 1u);
    EXPECT_TRUE(p.Prepared.ReferenceRuns[2].empty());
}

}  // namespace
