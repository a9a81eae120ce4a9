#include "grid_executor/field.h"

bool WallList::contains(int x, int y) const
{
    for (size_t i = 0; i < X.size(); ++i)
        if (X[i] == x && Y[i] == y)
            return true;
    return false;
}

void JumpingWallTable::add(const QString& kind1, std::int16_t x1, std::int16_t y1,
                           const QString& kind2, std::int16_t x2, std::int16_t y2)
{
    if (count() >= MaxJumpingWalls)
        return;
    Pos1X.push_back(x1);
    Pos1Y.push_back(y1);
    Pos1Kind.push_back(kind1);
    Pos2X.push_back(x2);
    Pos2Y.push_back(y2);
    Pos2Kind.push_back(kind2);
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
    task.HorizontalWalls.clear();
    task.VerticalWalls.clear();
    task.JumpingWalls.clear();
}

void PlaceAtStart(FieldModel& field)
{
    field.Exec.ExecX = field.Task.StartX;
    field.Exec.ExecY = field.Task.StartY;
    field.Exec.ExecHeading = field.Task.StartHeading;
}

namespace {

bool hasWall(const TaskSetup& task, const WallList& inner, const QString& kind, int x, int y)
{
    if (inner.contains(x, y))
        return true;
    const JumpingWallTable& jumping = task.JumpingWalls;
    for (int k = 0; k < jumping.count(); ++k) {
        const int p = jumping.CurrentPos[k];
        if ((p == 1 || p == 2) && jumping.kind(k, p) == kind && jumping.cell(k, p) == QPoint(x, y))
            return true;
    }
    return false;
}

}  // namespace

bool HasHorizontalWall(const TaskSetup& task, int x, int y)
{
    return hasWall(task, task.HorizontalWalls, WallH, x, y);
}

bool HasVerticalWall(const TaskSetup& task, int x, int y)
{
    return hasWall(task, task.VerticalWalls, WallV, x, y);
}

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
