#pragma once
// The interpreter: runs the listing line by line on the field, drawing every command into the field
// picture and showing it through the RunView, once for every combination of the jumping walls' positions. It keeps no tree: every
// construct is found again in the lines each time it is met.

#include "grid_executor/field.h"
#include "grid_executor/field_drawing.h"
#include "grid_executor/listing.h"
#include "grid_executor/run_view.h"

#include <cstdint>
#include <functional>
#include <optional>

enum class Speed { Slow, Medium, High };

// The pauses of a run, in milliseconds.
struct Delays {
    std::int32_t TurnDelay = 100;  // between the frames of a turn
    std::int32_t BumpDelay = 100;  // between the frames of the collision blinking
    std::int32_t LineDelay = 500;  // after each line executed and on each structure line passed
    bool operator==(const Delays&) const = default;
};

// The delays each speed button sets before it starts a run.
Delays DelaysOf(Speed speed);

// How a run pauses for the given number of milliseconds. The window waits in a local event loop, so
// that it stays alive; without a pause function (headless runs and the tools) a pause returns at once.
using PauseFunction = std::function<void(int ms)>;

// Deepest nesting of lines in execution (calls, branches and loops inside each other). A procedure
// that calls itself without end reaches it and the run ends with a message; the bound keeps the
// interpreter's own recursion far inside the stack, even with the bigger frames of a sanitizer build.
constexpr int MaxNesting = 1000;

class Interpreter {
public:
    Interpreter(FieldModel& field, Listing& listing, FieldDrawing& drawing, RunView& view,
                PauseFunction pause = {});

    Delays delays;
    // Lines taken through ExecuteLine since the interpreter was made (for measurements).
    std::int64_t LinesExecuted = 0;

    void SetSpeed(Speed speed) { delays = DelaysOf(speed); }
    // The stop button: the run ends at its next check point.
    void RequestStop() { StopRequested = true; }
    // The window closes: the run ends at its next check point without drawing, pauses or messages.
    void RequestAbort() { AbortRequested = true; }
    // Whether a run is in progress (RunAlgorithm is on the stack).
    bool Running() const { return running_; }

    // A whole run: over every combination of jumping-wall positions, or once without them.
    // Does nothing when a run is already in progress.
    void RunAlgorithm();

    // The jumping walls during editing: shown at position 1 with their timers started, then toggled.
    void StartJumpingWalls();
    void ToggleJumpingWall(int k);

    // The steps of a run. Those that take a line index return the line to go on with, the one after
    // the last line they dealt with: after a branch its "ВСЁ", after a loop its "КЦ", after a call its
    // "ДЕЛАЙ". RunMainLines returns the index at which the main algorithm ended.
    int RunMainLines();
    int ExecuteLine(int i);
    int RunBranch(int i);
    int RunLoop(int i);
    int RunCall(int i);
    int SkipDescription(int i);
    void DoStep();
    void DoJump();
    void DoTurn();
    void ReportWallHit();
    void Pause(int ms);

private:
    FieldModel& field_;
    Listing& listing_;
    FieldDrawing& drawing_;
    RunView& view_;
    PauseFunction pause_;
    // Set by the stop button, by a collision and by a fault of the listing; cleared when a run starts.
    bool StopRequested = false;
    // Set when the window closes; cleared when a run starts.
    bool AbortRequested = false;
    bool running_ = false;
    int nesting_ = 0;

    bool RunEnded() const { return StopRequested || AbortRequested; }
    bool CheckPoint();
    void Fault(const QString& text);
    bool Within(int i);
    QStringView ContentAt(int i) const;
    void Select(int i);
    void SelectAndPause(int i);
    void DrawStart();
    int RunAllCombinations(int walls);
    std::optional<int> RunLinesUntil(int i, std::initializer_list<QStringView> ends, bool checkBeforeEach = false);
    int RunThenPart(int head);
    int RunElsePart(int head);
    bool Matched(int found);
    void Move(bool leaveTrace);
    void DrawGlyphFrame(int heading);
};
