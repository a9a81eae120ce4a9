#pragma once
// One run of a listing without a window: the interpreter of verto_free at the high speed with a
// view that draws nothing and answers every message box, on a field whose jumping walls are fixed
// for the run. What it keeps is what a check compares: how the run ended, where the executor
// stood and the trace its ШАГ commands drew.

#include "grid_executor/field.h"
#include "grid_executor/listing.h"
#include "grid_executor/tasks/task_model.h"

#include <QString>

#include <array>
#include <functional>

// Check points (after each line, each loop pass, before each line of a procedure body) a run may
// pass on one field before it counts as endless. A listing for a 12 × 12 field that ends needs
// some thousands at most.
constexpr long long DefaultStepBudget = 100'000;

enum class RunEnd {
    Finished,   // reached the main "КОН"
    Collision,  // a ШАГ or ПРЫЖОК into a wall or the border
    Fault,      // the listing led where no run can go on (a construct left open, endless recursion)
    OverBudget, // did not end within the step budget
};

struct HeadlessRun {
    RunEnd End = RunEnd::Finished;
    ExecutorState Exec;    // where the executor stood when the run ended
    Trace Segments;        // normalised
    QString FaultText;     // the interpreter's message for a fault or a collision
    long long Steps = 0;   // check points passed
};

// Runs `listing` on `setup` with the jumping walls at `positions` (1 or 2 for each wall it has).
HeadlessRun RunHeadless(const TaskSetup& setup, const std::array<int, MaxJumpingWalls>& positions,
                        const QStringList& listing, long long stepBudget = DefaultStepBudget);

// Asked before every run of a check with the runs done and the runs in all; false stops the
// check there. A window processes its pending events here, so that it stays alive during a long
// check and its stop button works.
using CheckProgress = std::function<bool(int done, int total)>;

// The combinations of positions of `walls` jumping walls, in the order a run goes through them:
// wall 0 varying slowest, position 1 before 2; one combination when there are none.
std::vector<std::array<int, MaxJumpingWalls>> Combinations(int walls);

// "1 2" for the positions of two jumping walls; empty without jumping walls.
QString CombinationText(const std::array<int, MaxJumpingWalls>& positions, int walls);
