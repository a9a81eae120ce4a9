#include "grid_executor/lesson/task_editing.h"

#include "grid_executor/tasks/field_family.h"

#include <gtest/gtest.h>

// On a 1024-pixel screen (m = 10, c = 43) a click near an edge of a cell names that edge; the
// boundary and the outside name none.
TEST(TaskEditing, AClickNamesTheNearestInnerEdge)
{
    const FieldGeometry g = FieldGeometry::ForScreenWidth(1024);
    struct Row {
        QPoint Pixel;
        std::optional<Wall> Edge;
    };
    const Row rows[] = {
        {{10 + 43 * 3 + 40, 10 + 43 * 5 + 20}, Wall{WallV, 3, 5}},  // near the right edge of (3, 5)
        {{10 + 43 * 3 + 2, 10 + 43 * 5 + 20}, Wall{WallV, 2, 5}},   // near its left edge
        {{10 + 43 * 3 + 20, 10 + 43 * 5 + 41}, Wall{WallH, 3, 5}},  // its bottom edge
        {{10 + 43 * 3 + 20, 10 + 43 * 5 + 1}, Wall{WallH, 3, 4}},   // its top edge
        {{12, 10 + 43 * 5 + 20}, std::nullopt},                     // the left boundary
        {{10 + 43 * 11 + 42, 30}, std::nullopt},                    // the right boundary
        {{5, 5}, std::nullopt},                                     // outside the cells
    };
    for (const Row& row : rows)
        EXPECT_EQ(EdgeAt(g, row.Pixel), row.Edge) << row.Pixel.x() << "," << row.Pixel.y();
    EXPECT_EQ(CellAt(g, {10 + 43 * 3 + 20, 10 + 43 * 5 + 20}), QPoint(3, 5));
}

// Walls toggle; a fourth jumping wall is refused; typed statements read as the file reads them,
// a family with its ranges among them, and a statement that does not read names its line.
TEST(TaskEditing, WallsToggleAndTypedStatementsReadAsTheFile)
{
    VertoTask task;
    task.Number = 7;
    task.Text = {"Задача"};
    ToggleWall(task, {WallH, 2, 2});
    ToggleWall(task, {WallV, 4, 1});
    ToggleWall(task, {WallH, 2, 2});
    EXPECT_EQ(task.InnerWalls, (std::vector<Wall>{{WallV, 4, 1}}));
    for (int k = 0; k < MaxJumpingWalls; ++k)
        EXPECT_EQ(AddJumpingWall(task, {WallH, std::int16_t(k), 8}, {WallV, std::int16_t(k), 9}), QString());
    EXPECT_EQ(AddJumpingWall(task, {WallH, 5, 8}, {WallV, 5, 9}), "Прыгающих стенок может быть не больше 3.");
    EXPECT_EQ(task.JumpingWalls.size(), size_t(MaxJumpingWalls));

    const TaskRead read = AddStatements(task, {"Б 3 0 вниз", "ПОЛЕ коридор", "ПУСТЬ L = 2..5", "ВЕРТ L 0..0", "КОНЕЦ ПОЛЯ"},
                                        "задание");
    ASSERT_TRUE(read.Task) << (read.Messages.empty() ? "" : read.Messages[0].ToText().toStdString());
    ASSERT_TRUE(read.Task->End);
    EXPECT_EQ(read.Task->End->X, 3);
    EXPECT_EQ(read.Task->End->Heading, HeadingDown);
    ASSERT_EQ(read.Task->Fields.size(), 1u);
    EXPECT_EQ(ExpandBlock(*read.Task, read.Task->Fields[0]).Fields.size(), 4u);
    EXPECT_EQ(read.Task->InnerWalls, task.InnerWalls);

    const TaskRead wrong = AddStatements(task, {"ГОР 2..5 7", "ГОР 20 3"}, "задание");
    EXPECT_FALSE(wrong.Task);
    ASSERT_FALSE(wrong.Messages.empty());
    EXPECT_EQ(wrong.Messages[0].Line, 2);
}
