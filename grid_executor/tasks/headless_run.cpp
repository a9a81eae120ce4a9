/*
 * Runs one listing on one fixed field and reports how it ended. RunHeadless() gives the
 * interpreter a CheckingView as both its view and its drawing; the view gathers the trace, the
 * messages and the step count, which are then turned into a HeadlessRun. Combinations() lists the
 * wall positions such runs are made with.
 */
#include "grid_executor/tasks/headless_run.h"

#include "grid_executor/interpreter.h"
#include "grid_executor/silent_run_view.h"
#include "grid_executor/tasks/field_family.h"

namespace {

// Draws nothing; keeps the trace, hears the collision and the faults, and presses the stop button
// once the step budget is spent.
class CheckingView final : public SilentRunView {
public:
    explicit CheckingView(long long budget) : budget_(budget) {}

    // Set after construction, because the interpreter itself needs the view first; it must be set
    // before the run starts, since ProcessEvents() calls through it.
    Interpreter* run = nullptr;
    Trace segments;
    bool collided = false;
    bool overBudget = false;
    long long steps = 0;
    QString error;

    void ProcessEvents() override
    {
        // With a budget of 100 the 101st check point asks for the stop. It is asked for once, and
        // counting goes on until the interpreter has ended.
        if (++steps > budget_ && !overBudget) {
            overBudget = true;
            run->RequestStop();
        }
    }
    void DrawTraceSegment(QPoint from, QPoint to) override { segments.push_back(TraceSegment::Between(from, to)); }
    void Announce(const QString&) override { collided = true; }  // said only of a collision
    void ShowError(const QString& text) override
    {
        // The first message is kept; later ones do not overwrite it.
        if (error.isEmpty())
            error = text;
    }

private:
    long long budget_;
};

}  // namespace

HeadlessRun RunHeadless(const TaskSetup& setup, const std::array<int, MaxJumpingWalls>& positions,
                        const QStringList& lines, long long stepBudget)
{
    FieldModel field;
    field.Task = FixedSetup(setup, positions);
    Listing listing;
    listing.lines = lines;
    CheckingView view(stepBudget);
    Interpreter interpreter(field, listing, view, view);
    view.run = &interpreter;
    interpreter.SetSpeed(Speed::High);
    interpreter.RunAlgorithm();

    HeadlessRun result;
    result.Exec = field.Exec;
    result.Steps = view.steps;
    result.Segments = std::move(view.segments);
    // Traces are compared whole and by set difference, so they must be in normal form before they
    // leave here.
    NormaliseTrace(result.Segments);
    result.FaultText = view.error;
    // The order matters when several flags are set: a collision outranks a fault, and both outrank
    // a spent budget. With none set, End keeps its default, Finished.
    if (view.collided)
        result.End = RunEnd::Collision;
    else if (!view.error.isEmpty())
        result.End = RunEnd::Fault;
    else if (view.overBudget)
        result.End = RunEnd::OverBudget;
    return result;
}

std::vector<std::array<int, MaxJumpingWalls>> Combinations(int walls)
{
    walls = std::clamp(walls, 0, MaxJumpingWalls);
    std::vector<std::array<int, MaxJumpingWalls>> all;
    for (int combination = 0; combination < (1 << walls); ++combination) {
        std::array<int, MaxJumpingWalls> positions{};
        // Wall 0 takes the highest bit: for two walls the numbers 0 to 3 give 1 1, 1 2, 2 1, 2 2.
        // Entries past `walls` stay 0.
        for (int k = 0; k < walls; ++k)
            positions[size_t(k)] = 1 + ((combination >> (walls - 1 - k)) & 1);
        all.push_back(positions);
    }
    return all;
}

QString CombinationText(const std::array<int, MaxJumpingWalls>& positions, int walls)
{
    QStringList parts;
    for (int k = 0; k < walls; ++k)
        parts << QString::number(positions[size_t(k)]);
    return parts.join(u' ');
}
