// Field blocks and families: every combination of values that gives a valid field, in order, with
// its name; a seeded sample of at most the bound; the task's own walls and jumping walls on each.

#include "grid_executor/tasks/field_family.h"
#include "tests/grid_executor/tasks/task_texts.h"

#include <set>

namespace {

TEST(FieldFamily, ACorridorOfEveryLengthWithAGapAnywhere)
{
    // Length 3..10 along row 5, a gap at any column G of its upper wall.
    const VertoTask task = OnlyTask(
        "# 1 0 5\nZ\nГОР 11 11\nПРЫГ ГОР 11 0 ВЕРТ 10 0\n"
        "ПОЛЕ щель\n ПУСТЬ L = 3..10\n ПУСТЬ G = 0..L-1\n ГОР 0..G-1 4\n ГОР G+1..L-1 4\n ВЕРТ L-1 5\n Б L-1 5\nКОНЕЦ ПОЛЯ\nE");
    const FieldsExpansion e = ExpandFields(task);
    EXPECT_TRUE(e.Refusals.isEmpty());
    // Σ L for L = 3..10.
    ASSERT_EQ(e.Fields.size(), 52u);
    ASSERT_EQ(e.Blocks.size(), 1u);
    EXPECT_EQ(e.Blocks[0].Combinations, 52);
    EXPECT_EQ(e.Blocks[0].Taken, 52);

    const CheckField& first = e.Fields[0];
    EXPECT_EQ(first.Name, "щель: L=3, G=0");
    // The task's own wall, then the gap at column 0: walls above columns 1 and 2, the end wall.
    EXPECT_EQ(first.Setup.InnerWalls, (std::vector<Wall>{{WallH, 11, 11}, {WallH, 1, 4}, {WallH, 2, 4}, {WallV, 2, 5}}));
    EXPECT_EQ(first.Setup.JumpingWalls.count(), 1);
    EXPECT_EQ(first.Setup.StartX, 0);
    EXPECT_EQ(first.Setup.StartY, 5);
    EXPECT_EQ(first.Setup.EndX, 2);
    const CheckField& last = e.Fields.back();
    EXPECT_EQ(last.Name, "щель: L=10, G=9");
    EXPECT_EQ(last.Setup.EndX, 9);
}

TEST(FieldFamily, SkipsCombinationsThatLeaveTheField)
{
    // A room of width W from column C: only C + W <= 12 fits.
    const VertoTask task = OnlyTask("# 1\nZ\nПОЛЕ комната\n ПУСТЬ C = 0..11\n ПУСТЬ W = 1..12\n ВЕРТ C+W 0\nКОНЕЦ ПОЛЯ\nE");
    const FieldsExpansion e = ExpandFields(task);
    EXPECT_EQ(e.Blocks[0].Combinations, 144);
    // C + W <= 11: the wall's column stays inside.
    EXPECT_EQ(e.Blocks[0].Valid, 66);
    EXPECT_EQ(e.Fields.size(), 66u);
    for (const CheckField& f : e.Fields)
        for (const Wall& w : f.Setup.InnerWalls)
            EXPECT_TRUE(WallInsideField(w)) << f.Name.toStdString();
}

TEST(FieldFamily, MoreThanTheBoundGivesTheSameSeededSample)
{
    const QString text = "# 1\nZ\nПОЛЕ много\n ПУСТЬ A = 0..11\n ПУСТЬ B = 0..11\n ПУСТЬ C = 0..11\n"
                         " ГОР A B\n ВЕРТ C 0\n%1КОНЕЦ ПОЛЯ\nE";
    const FieldsExpansion e = ExpandFields(OnlyTask(text.arg("")));
    EXPECT_EQ(e.Blocks[0].Valid, 1728);
    ASSERT_EQ(e.Fields.size(), size_t(MaxFamilyFields));
    std::set<QString> names;
    for (const CheckField& f : e.Fields)
        names.insert(f.Name);
    EXPECT_EQ(names.size(), size_t(MaxFamilyFields)) << "a field was taken twice";

    // The same on every reading; another seed draws another sample.
    const FieldsExpansion again = ExpandFields(OnlyTask(text.arg("")));
    const FieldsExpansion seeded = ExpandFields(OnlyTask(text.arg(" СЕМЯ 99\n")));
    std::vector<QString> a, b, c;
    for (size_t k = 0; k < e.Fields.size(); ++k) {
        a.push_back(e.Fields[k].Name);
        b.push_back(again.Fields[k].Name);
        c.push_back(seeded.Fields[k].Name);
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Kept in the order the combinations are met: A slowest, then B, then C.
    const auto order = [](const CheckField& f) {
        const std::vector<Wall>& w = f.Setup.InnerWalls;
        return w[0].X * 144 + w[0].Y * 12 + w[1].X;
    };
    for (size_t k = 1; k < e.Fields.size(); ++k)
        EXPECT_LT(order(e.Fields[k - 1]), order(e.Fields[k]));
}

TEST(FieldFamily, WithoutBlocksTheTaskHasItsOwnFieldAlone)
{
    const VertoTask task = OnlyTask(LetterTTask);
    const FieldsExpansion e = ExpandFields(task);
    ASSERT_EQ(e.Fields.size(), 1u);
    EXPECT_EQ(e.Fields[0].Setup.StartX, 1);
    EXPECT_EQ(e.Fields[0].Setup.EndY, 5);
    EXPECT_EQ(e.Fields[0].EndHeading, HeadingDown);
    EXPECT_EQ(e.Fields[0].Setup.TaskNumber, 176);
}

TEST(FieldFamily, FixedSetupTurnsTheJumpingWallsIntoInnerWalls)
{
    TaskSetup setup;
    setup.InnerWalls = {{WallH, 0, 0}};
    setup.JumpingWalls.add({WallH, 1, 1}, {WallV, 2, 2});
    setup.JumpingWalls.add({WallV, 3, 3}, {WallH, 4, 4});
    const TaskSetup fixed = FixedSetup(setup, {2, 1, 0});
    EXPECT_EQ(fixed.JumpingWalls.count(), 0);
    EXPECT_EQ(fixed.InnerWalls, (std::vector<Wall>{{WallH, 0, 0}, {WallV, 2, 2}, {WallV, 3, 3}}));
}

// The teacher's window previews one block while it is edited, its numbers typed as in the file.
TEST(FieldFamily, OneBlockIsPreviewedFromWhatTheTeacherTyped)
{
    const VertoTask task = OnlyTask("# 1 0 5\nZ\nГОР 11 11\nE");
    FieldBlock block;
    block.Name = "коридор";
    const FamilyExprRead low = ReadFamilyExpr(" 3", {}), high = ReadFamilyExpr("5", {});
    ASSERT_TRUE(low.Expr && high.Expr);
    block.Parameters.push_back({"L", *low.Expr, *high.Expr});
    const FamilyExprRead last = ReadFamilyExpr("L-1", {"L"});
    ASSERT_TRUE(last.Expr) << last.Message.toStdString();
    block.Walls.push_back({WallV, *last.Expr, FamilyExpr::Constant(5), FamilyExpr::Constant(5)});
    const FieldsExpansion e = ExpandBlock(task, block);
    ASSERT_EQ(e.Fields.size(), 3u);
    EXPECT_EQ(e.Fields[2].Name, "коридор: L=5");
    EXPECT_EQ(e.Fields[2].Setup.InnerWalls, (std::vector<Wall>{{WallH, 11, 11}, {WallV, 4, 5}}));

    EXPECT_EQ(ReadFamilyExpr("M+1", {"L"}).Message, "параметр M не объявлен выше строкой ПУСТЬ");
    EXPECT_FALSE(ReadFamilyExpr("L-", {"L"}).Expr);
    EXPECT_FALSE(ReadFamilyExpr("", {}).Expr);
}

}  // namespace
