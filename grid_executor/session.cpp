/*
 * Takes the pupil from stage to stage over one field and one listing, both handed to the
 * interpreter at construction. Begin resets through Start, loads the given or the free task and
 * sets the jumping walls moving; Work redraws the start state but keeps the listing; Debug changes
 * the stage alone. Each stage change passes through enter, which tells the view.
 */
#include "grid_executor/session.h"

#include <array>

namespace {

// Indexed by Stage.
constexpr std::array<StageControls, 4> StageTable = {{
    //  begin  work   debug  help   run    editing statistics shown, enabled
    {true, false, false, false, false, false, false, false},  // Created
    {false, true, false, true, false, false, false, false},   // Begun
    {false, false, true, true, false, true, true, true},      // Developing
    {false, true, false, true, true, false, true, false},     // Debugging
}};

}  // namespace

StageControls ControlsOf(Stage stage)
{
    // The index is unchecked, so a new Stage needs its own row at the same position.
    return StageTable[static_cast<size_t>(stage)];
}

Session::Session(int screenWidth, SessionView& view, PauseFunction pause)
    : view_(view),
      painter_(field_, FieldGeometry::ForScreenWidth(screenWidth)),
      interpreter_(field_, editor_.listing, painter_, view, std::move(pause))
{
}

void Session::enter(Stage stage)
{
    // Stored first, so a view that asks stage() while showing sees the new one.
    stage_ = stage;
    view_.ShowStage(stage);
}

// The field afresh with the executor at the start, shown.
void Session::drawStartState()
{
    painter_.DrawField();
    PlaceAtStart(field_);
    painter_.DrawStartState();
    view_.ShowField();
}

void Session::Start()
{
    editor_.listing.lines = {QString()};
    editor_.listing.selected = 0;
    ClearWalls(field_.Task);
    painter_.DrawField();
    view_.ShowField();
    view_.ShowEdited(false);
    enter(Stage::Created);
}

void Session::Begin()
{
    // Start clears the walls in field_.Task, so the task is filled in again below; givenTask_ is a
    // separate copy and survives repeated calls.
    Start();
    enter(Stage::Begun);
    if (givenTask_)
        field_.Task = *givenTask_;
    else
        ResetTask(field_.Task);
    drawStartState();
    DeleteBody(editor_, field_.Task);  // the pupil starts from the bare skeleton
    view_.ShowEdited(false);
    interpreter_.StartJumpingWalls();
    view_.ProcessEvents();
}

void Session::GiveTask(const TaskSetup& task)
{
    givenTask_ = task;
    field_.Task = task;
}

void Session::Work()
{
    enter(Stage::Developing);
    drawStartState();
    interpreter_.StartJumpingWalls();
}

void Session::Debug()
{
    enter(Stage::Debugging);
}
