#pragma once
// The field of the executor "Шустрилка": 12 × 12 cells closed by boundary walls, with inner
// walls and up to three jumping walls, the task set-up and the executor's own state.
// Columns x run left to right, rows y top to bottom; (0, 0) is the top-left cell.

#include <QPoint>
#include <QString>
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

// Wall kinds: "H" is the bottom edge of cell (x, y), "V" its right edge.
inline const QString WallH = QStringLiteral("H");
inline const QString WallV = QStringLiteral("V");

// A list of wall segments as two parallel arrays of cell coordinates.
struct WallList {
    std::vector<std::int16_t> X;
    std::vector<std::int16_t> Y;

    void add(std::int16_t x, std::int16_t y)
    {
        X.push_back(x);
        Y.push_back(y);
    }
    bool contains(int x, int y) const;
    void clear()
    {
        X.clear();
        Y.clear();
    }
};

// Walls with two alternative positions; a wall blocks only at its current position.
// The number of jumping walls is the length of Pos1X.
struct JumpingWallTable {
    std::vector<std::int16_t> Pos1X, Pos1Y;
    std::vector<QString> Pos1Kind;
    std::vector<std::int16_t> Pos2X, Pos2Y;
    std::vector<QString> Pos2Kind;
    std::array<std::int32_t, MaxJumpingWalls> CurrentPos{};  // 1 or 2 while in use, 0 otherwise

    // The length of Pos1X; never more than the CurrentPos array holds nor than any parallel array,
    // even when a task source filled the arrays directly.
    int count() const
    {
        return int(std::min({Pos1X.size(), Pos1Y.size(), Pos1Kind.size(), Pos2X.size(), Pos2Y.size(),
                             Pos2Kind.size(), size_t(MaxJumpingWalls)}));
    }
    // Adds a wall (ignored beyond the third): position 1 and position 2 as kind and cell.
    void add(const QString& kind1, std::int16_t x1, std::int16_t y1,
             const QString& kind2, std::int16_t x2, std::int16_t y2);
    // Kind and cell of position p (1 or 2) of wall k.
    QString kind(int k, int p) const { return p == 1 ? Pos1Kind[k] : Pos2Kind[k]; }
    QPoint cell(int k, int p) const
    {
        return p == 1 ? QPoint(Pos1X[k], Pos1Y[k]) : QPoint(Pos2X[k], Pos2Y[k]);
    }
    void clear();
};

struct TaskSetup {
    std::int32_t TaskNumber = 0;
    std::int16_t StartX = 0, StartY = 0, StartHeading = HeadingRight;
    std::int16_t EndX = -1, EndY = -1;  // -1, -1: no end point
    bool GoalIsPoint = false;
    WallList HorizontalWalls;
    WallList VerticalWalls;
    JumpingWallTable JumpingWalls;
};

struct ExecutorState {
    std::int16_t ExecX = 0, ExecY = 0, ExecHeading = HeadingRight;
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
