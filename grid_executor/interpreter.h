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

// Waits the given number of milliseconds and processes no events meanwhile.
using PauseFunction = std::function<void(int ms)>;
// The real pause: sleeps until a monotonic clock has advanced by ms (a time of day would jump at midnight).
void WaitOnClock(int ms);

// Deepest nesting of lines in execution (calls, branches and loops inside each other). A procedure
// that calls itself without end reaches it and the run ends with a message; the bound keeps the
// interpreter's own recursion far inside the stack, even with the bigger frames of a sanitizer build.
constexpr int MaxNesting = 1000;

class Interpreter {
public:
    Interpreter(FieldModel& field, Listing& listing, FieldDrawing& drawing, RunView& view,
                PauseFunction pause = WaitOnClock);

    Delays delays;
    // Set by the stop button, by a collision and by a fault of the listing; cleared when a run starts.
    bool StopRequested = false;
    // Set when the window closes: the run ends at its next check point without drawing or messages.
    bool AbortRequested = false;
    // Lines taken through ExecuteLine since the interpreter was made (for measurements).
    std::int64_t LinesExecuted = 0;

    void SetSpeed(Speed speed) { delays = DelaysOf(speed); }
    // The stop button: the run ends at its next check point.
    void RequestStop() { StopRequested = true; }
    void RequestAbort() { AbortRequested = true; }
    // Whether a run is in progress (RunAlgorithm is on the stack).
    bool Running() const { return running_; }

    // A whole run: over every combination of jumping-wall positions, or once without them.
    // Does nothing when a run is already in progress.
    void RunAlgorithm();

    // The jumping walls during editing: shown at position 1 with their timers started, then toggled.
    void StartJumpingWalls();
    void ToggleJumpingWall(int k);

    // The steps of a run. Those with an index take it by reference and leave it at the last line
    // they dealt with: a branch at its "ВСЁ", a loop at its "КЦ", a call still at its "ДЕЛАЙ".
    // RunMainLines returns the index at which the main algorithm ended.
    int RunMainLines();
    void ExecuteLine(int& i);
    void RunBranch(int& i);
    void RunLoop(int& i);
    void RunCall(int& i);
    void SkipDescription(int& i);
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
    bool RunLinesUntil(int& i, std::initializer_list<QStringView> ends, bool checkBeforeEach = false);
    void RunThenPart(int& i);
    void RunElsePart(int& i);
    bool Matched(int found);
    void Move(bool leaveTrace);
    void DrawGlyphFrame(int heading);
};
