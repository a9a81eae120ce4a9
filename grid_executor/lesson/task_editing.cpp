/*
 * Turns clicks on the field picture and typed set-up statements into changes of a VertoTask.
 * CellAt maps a pixel to a cell, and EdgeAt builds on it to pick the wall nearest to the click.
 * ToggleWall and AddJumpingWall change the task they are given, while AddStatements leaves it
 * alone: it writes a copy out as task file lines and returns what the reader makes of them.
 */
#include "grid_executor/lesson/task_editing.h"

#include <algorithm>

std::optional<QPoint> CellAt(const FieldGeometry& g, QPoint pixel)
{
    const QPoint inCells = pixel - QPoint(g.m, g.m);
    // Negative offsets are refused before the division, because integer division rounds toward
    // zero: with g.c = 20 an offset of -5 would pass for cell 0.
    if (inCells.x() < 0 || inCells.y() < 0 || inCells.x() >= FieldSize * g.c || inCells.y() >= FieldSize * g.c)
        return std::nullopt;
    return QPoint(inCells.x() / g.c, inCells.y() / g.c);
}

std::optional<Wall> EdgeAt(const FieldGeometry& g, QPoint pixel)
{
    const std::optional<QPoint> cell = CellAt(g, pixel);
    if (!cell)
        return std::nullopt;
    const int x = cell->x(), y = cell->y();
    const int fx = pixel.x() - g.m - x * g.c, fy = pixel.y() - g.m - y * g.c;
    // The nearest of the four edges: left, right, top, bottom.
    const int distances[] = {fx, g.c - fx, fy, g.c - fy};
    // A vertical wall is named by the cell on its left and a horizontal one by the cell above it,
    // so the left edge of cell 3 and the right edge of cell 2 are the same Wall.
    const Wall walls[] = {{WallV, std::int16_t(x - 1), std::int16_t(y)},
                          {WallV, std::int16_t(x), std::int16_t(y)},
                          {WallH, std::int16_t(x), std::int16_t(y - 1)},
                          {WallH, std::int16_t(x), std::int16_t(y)}};
    // On equal distances min_element takes the first, so a tie goes to left, then right, then top.
    const int nearest = int(std::min_element(std::begin(distances), std::end(distances)) - std::begin(distances));
    const Wall& wall = walls[nearest];
    // The edge must lie between two cells of the field.
    const bool inner = wall.Kind == WallV ? wall.X >= 0 && wall.X < FieldSize - 1 : wall.Y >= 0 && wall.Y < FieldSize - 1;
    return inner ? std::optional<Wall>(wall) : std::nullopt;
}

void ToggleWall(VertoTask& task, const Wall& wall)
{
    const auto found = std::find(task.InnerWalls.begin(), task.InnerWalls.end(), wall);
    if (found != task.InnerWalls.end())
        task.InnerWalls.erase(found);
    else
        task.InnerWalls.push_back(wall);
}

QString AddJumpingWall(VertoTask& task, const Wall& pos1, const Wall& pos2)
{
    if (int(task.JumpingWalls.size()) >= MaxJumpingWalls)
        return QStringLiteral("Прыгающих стенок может быть не больше %1.").arg(MaxJumpingWalls);
    if (pos1 == pos2)
        return QStringLiteral("Два положения прыгающей стенки должны быть разными.");
    task.JumpingWalls.push_back({pos1, pos2});
    // An empty string tells the caller that the wall was added.
    return QString();
}

TaskRead AddStatements(const VertoTask& task, const QStringList& statements, const QString& fileName)
{
    VertoTask base = task;
    for (const QString& statement : statements) {
        const QString word = statement.trimmed().section(u' ', 0, 0);
        if (word == QStringLiteral("А"))
            base.Start = TaskPlace{};
        if (word == QStringLiteral("Б"))
            base.End.reset();
    }
    QStringList lines = TaskLines(base);
    // The set-up begins after the text's end "Z"; the statements go first in it.
    const qsizetype setup = 1 + base.Text.size() + 1;
    for (qsizetype i = 0; i < statements.size(); ++i)
        lines.insert(setup + i, statements[i]);
    TaskRead read = ParseTask(lines, fileName);
    // The reader counts the lines of the task; the teacher counts those typed.
    for (TaskFileMessage& message : read.Messages)
        if (message.Line > setup && message.Line <= setup + statements.size())
            message.Line -= int(setup);
    return read;
}
