/*
 * Keeps the task's walls and tells whether the executor can leave its cell in the direction it
 * faces. WallAhead tests the field's border first, then turns the heading into one cell edge and
 * looks it up among the inner walls and the current positions of the jumping walls. ResetTask and
 * ClearWalls each renew a separate part of the set-up.
 */
#include "grid_executor/field.h"

void JumpingWallTable::add(const Wall& pos1, const Wall& pos2)
{
    // CurrentPos is not set here: wall k starts to block only once CurrentPos[k] is 1 or 2.
    if (count() >= MaxJumpingWalls)
        return;
    Walls.push_back({pos1, pos2});
}

void JumpingWallTable::clear()
{
    *this = JumpingWallTable{};
}

void ResetTask(TaskSetup& task)
{
    task.StartX = 0;
    task.StartY = 0;
    task.StartHeading = HeadingRight;
    task.EndX = -1;
    task.EndY = -1;
}

void ClearWalls(TaskSetup& task)
{
    task.InnerWalls.clear();
    task.JumpingWalls.clear();
}

void PlaceAtStart(FieldModel& field)
{
    field.Exec.ExecX = field.Task.StartX;
    field.Exec.ExecY = field.Task.StartY;
    field.Exec.ExecHeading = field.Task.StartHeading;
}

namespace {

// An inner wall, or a jumping wall at its current position.
bool hasWall(const TaskSetup& task, const Wall& wall)
{
    if (std::find(task.InnerWalls.begin(), task.InnerWalls.end(), wall) != task.InnerWalls.end())
        return true;
    const JumpingWallTable& jumping = task.JumpingWalls;
    for (int k = 0; k < jumping.count(); ++k) {
        const int p = jumping.CurrentPos[k];
        if ((p == 1 || p == 2) && jumping.at(k, p) == wall)
            return true;
    }
    return false;
}

}  // namespace

bool HasHorizontalWall(const TaskSetup& task, int x, int y)
{
    return hasWall(task, {WallH, std::int16_t(x), std::int16_t(y)});
}

bool HasVerticalWall(const TaskSetup& task, int x, int y)
{
    return hasWall(task, {WallV, std::int16_t(x), std::int16_t(y)});
}

// An edge is stored with the cell to its left or above it, so facing left from (5, 3) tests the
// right edge of (4, 3), and facing up the bottom edge of (5, 2).
bool WallAhead(const FieldModel& field)
{
    const int x = field.Exec.ExecX;
    const int y = field.Exec.ExecY;
    switch (field.Exec.ExecHeading) {
    case HeadingRight: return x + 1 > FieldSize - 1 || HasVerticalWall(field.Task, x, y);
    case HeadingUp: return y - 1 < 0 || HasHorizontalWall(field.Task, x, y - 1);
    case HeadingLeft: return x - 1 < 0 || HasVerticalWall(field.Task, x - 1, y);
    case HeadingDown: return y + 1 > FieldSize - 1 || HasHorizontalWall(field.Task, x, y);
    default: return false;
    }
}

QPoint CellAhead(const ExecutorState& exec)
{
    const QPoint here(exec.ExecX, exec.ExecY);
    switch (exec.ExecHeading) {
    case HeadingRight: return here + QPoint(1, 0);
    case HeadingUp: return here + QPoint(0, -1);
    case HeadingLeft: return here + QPoint(-1, 0);
    case HeadingDown: return here + QPoint(0, 1);
    default: return here;
    }
}
