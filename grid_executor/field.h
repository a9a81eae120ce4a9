#pragma once
// The field of the executor "Шустрилка": 12 × 12 cells closed by boundary walls, with inner
// walls and up to three jumping walls, the task set-up and the executor's own state.
// Columns x run left to right, rows y top to bottom; (0, 0) is the top-left cell.

#include <QPoint>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

constexpr std::int16_t FieldSize = 12;
constexpr int MaxJumpingWalls = 3;

// Headings in degrees counter-clockwise from "right": 0 right, 90 up, 180 left, 270 down.
constexpr std::int16_t HeadingRight = 0;
constexpr std::int16_t HeadingUp = 90;
constexpr std::int16_t HeadingLeft = 180;
constexpr std::int16_t HeadingDown = 270;

// A wall is one edge of a cell: a horizontal wall the bottom edge of cell (x, y), a vertical wall
// its right edge.
enum class WallKind : std::uint8_t { Horizontal, Vertical };
constexpr WallKind WallH = WallKind::Horizontal;
constexpr WallKind WallV = WallKind::Vertical;

struct Wall {
    WallKind Kind = WallH;
    std::int16_t X = 0;
    std::int16_t Y = 0;

    QPoint cell() const { return QPoint(X, Y); }
    bool operator==(const Wall&) const = default;
};

// A wall with two alternative positions; it blocks only at its current position.
struct JumpingWall {
    Wall Pos1;
    Wall Pos2;
};

struct JumpingWallTable {
    std::vector<JumpingWall> Walls;
    std::array<std::int32_t, MaxJumpingWalls> CurrentPos{};  // 1 or 2 while in use, 0 otherwise

    // The walls in use: never more than the CurrentPos array holds, even when a task source filled
    // Walls directly.
    int count() const { return int(std::min(Walls.size(), size_t(MaxJumpingWalls))); }
    // Adds a wall with its positions 1 and 2 (ignored beyond the third).
    void add(const Wall& pos1, const Wall& pos2);
    // Position p (1 or 2) of wall k.
    const Wall& at(int k, int p) const { return p == 1 ? Walls[k].Pos1 : Walls[k].Pos2; }
    void clear();
};

struct TaskSetup {
    std::int32_t TaskNumber = 0;
    std::int16_t StartX = 0, StartY = 0, StartHeading = HeadingRight;
    std::int16_t EndX = -1, EndY = -1;  // -1, -1: no end point
    bool GoalIsPoint = false;
    std::vector<Wall> InnerWalls;
    JumpingWallTable JumpingWalls;
};

struct ExecutorState {
    std::int16_t ExecX = 0, ExecY = 0, ExecHeading = HeadingRight;
    bool operator==(const ExecutorState&) const = default;
};

struct FieldModel {
    TaskSetup Task;
    ExecutorState Exec;
};

// Start at (0, 0) heading right, no end point.
void ResetTask(TaskSetup& task);
// Empties the inner-wall lists and the jumping-wall table.
void ClearWalls(TaskSetup& task);
// Puts the executor at the start cell and heading of the task.
void PlaceAtStart(FieldModel& field);

bool HasHorizontalWall(const TaskSetup& task, int x, int y);
bool HasVerticalWall(const TaskSetup& task, int x, int y);
// Whether the edge in front of the executor is blocked, by the field's border or a wall.
bool WallAhead(const FieldModel& field);
// The cell one move ahead of the executor; its own cell for a heading that is not a multiple of 90.
QPoint CellAhead(const ExecutorState& exec);
