/*
 * Checks when the edge in front of the executor counts as closed, and how a task is reset. Each
 * test but the reset one puts the executor's cell and heading in Exec and the walls in Task, then
 * asks WallAhead. Cells run from 0 to 11 on both axes, and a jumping wall counts only through its
 * entry in CurrentPos.
 */
#include "grid_executor/field.h"

#include <gtest/gtest.h>

namespace {

FieldModel fieldAt(int x, int y, int heading)
{
    FieldModel field;
    field.Exec = {std::int16_t(x), std::int16_t(y), std::int16_t(heading)};
    return field;
}

}  // namespace

TEST(Field, BorderBlocksEveryMoveOffTheField)
{
    struct Case { int x, y, heading; bool blocked; };
    // Each blocked case is paired with one a cell further from the same border, which catches a
    // limit that is off by one: x = 11 facing right is blocked, x = 10 is not.
    const Case cases[] = {
        {11, 5, HeadingRight, true}, {10, 5, HeadingRight, false},
        {5, 0, HeadingUp, true},     {5, 1, HeadingUp, false},
        {0, 5, HeadingLeft, true},   {1, 5, HeadingLeft, false},
        {5, 11, HeadingDown, true},  {5, 10, HeadingDown, false},
        {11, 11, 45, false},  // a heading that is not a multiple of 90 never sees a wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " heading " << c.heading);
        EXPECT_EQ(WallAhead(fieldAt(c.x, c.y, c.heading)), c.blocked);
    }
}

TEST(Field, InnerWallsBlockFromBothSides)
{
    FieldModel field;
    field.Task.InnerWalls.push_back({WallH, 3, 3});  // bottom edge of (3, 3)
    field.Task.InnerWalls.push_back({WallV, 5, 5});    // right edge of (5, 5)

    field.Exec = {3, 3, HeadingDown};
    EXPECT_TRUE(WallAhead(field));
    // The bottom edge of (3, 3) is also the top edge of (3, 4), so the single record must be found
    // from either cell.
    field.Exec = {3, 4, HeadingUp};
    EXPECT_TRUE(WallAhead(field));
    field.Exec = {5, 5, HeadingRight};
    EXPECT_TRUE(WallAhead(field));
    field.Exec = {6, 5, HeadingLeft};
    EXPECT_TRUE(WallAhead(field));
    // A wall is one cell long, so the next cell in the same row stays open.
    field.Exec = {4, 3, HeadingDown};
    EXPECT_FALSE(WallAhead(field));
}

TEST(Field, JumpingWallBlocksOnlyAtItsCurrentPosition)
{
    FieldModel field;
    field.Task.JumpingWalls.add({WallH, 3, 3}, {WallV, 5, 5});
    const FieldModel down = [&] { FieldModel f = field; f.Exec = {3, 3, HeadingDown}; return f; }();
    const FieldModel right = [&] { FieldModel f = field; f.Exec = {5, 5, HeadingRight}; return f; }();

    const struct { int pos; bool downBlocked, rightBlocked; } cases[] = {
        {0, false, false}, {1, true, false}, {2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        FieldModel d = down, r = right;
        // Position 1 selects the first wall given to add, 2 the second and 0 neither.
        d.Task.JumpingWalls.CurrentPos[0] = r.Task.JumpingWalls.CurrentPos[0] = c.pos;
        EXPECT_EQ(WallAhead(d), c.downBlocked);
        EXPECT_EQ(WallAhead(r), c.rightBlocked);
        // A kind that does not match the position's kind never blocks.
        EXPECT_EQ(HasVerticalWall(d.Task, 3, 3), false);
    }
}

TEST(Field, ResetTaskAndPlaceAtStart)
{
    FieldModel field;
    field.Task.StartX = 4;
    field.Task.EndX = 7;
    field.Exec = {9, 9, HeadingDown};
    // The reset must come first: PlaceAtStart takes the executor from the task's start, so StartX
    // = 4 has to be cleared before it is used.
    ResetTask(field.Task);
    PlaceAtStart(field);
    EXPECT_EQ(field.Exec.ExecX, 0);
    EXPECT_EQ(field.Exec.ExecY, 0);
    EXPECT_EQ(field.Exec.ExecHeading, HeadingRight);
    EXPECT_EQ(field.Task.EndX, -1);
    EXPECT_EQ(field.Task.EndY, -1);
}

TEST(Field, JumpingWallsFilledDirectlyCountOnlyWhatTheTableHolds)
{
    FieldModel field;
    JumpingWallTable& jumping = field.Task.JumpingWalls;
    for (int k = 0; k < 5; ++k)
        jumping.add({WallH, std::int16_t(k), 0}, {WallV, std::int16_t(k), 1});
    EXPECT_EQ(jumping.count(), 3);
    for (int k = 0; k < 2; ++k)  // a source that fills the table itself, past the three walls
        jumping.Walls.push_back({{WallH, 7, 7}, {WallH, 7, 7}});
    EXPECT_EQ(jumping.count(), 3);
    jumping.Walls.erase(jumping.Walls.begin() + 2, jumping.Walls.end());
    EXPECT_EQ(jumping.count(), 2);
    jumping.CurrentPos = {1, 1, 1};
    // At position 1, wall k closes the bottom of cell (k, 0), so (2, 0) tests the erased third
    // wall and (1, 0) the second one, which is kept.
    field.Exec = {2, 0, HeadingDown};
    EXPECT_FALSE(WallAhead(field));  // the third wall is no longer read
    field.Exec = {1, 0, HeadingDown};
    EXPECT_TRUE(WallAhead(field));
}
