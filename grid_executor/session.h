#pragma once
// The session of verto_free: the field, the listing with its editor, the field picture and the
// interpreter, and the stages the pupil goes through ("Начать", "Разработка", "Отладка"). What each
// stage enables is a table; what each stage change does, in which order, is here. The main window
// only shows what the session says and forwards what the pupil does.

#include "grid_executor/editor.h"
#include "grid_executor/field.h"
#include "grid_executor/field_painter.h"
#include "grid_executor/interpreter.h"
#include "grid_executor/run_view.h"

#include <optional>

// The stages, in the order the pupil meets them.
enum class Stage { Created, Begun, Developing, Debugging };

// Which controls a stage enables.
struct StageControls {
    bool begin, work, debug, help;  // the menu items "Начать", "Разработка", "Отладка", "Справка"
    bool run;                       // the three speed buttons and the stop button
    bool editing;                   // the labels and buttons of the command panel, and the listing
    bool statisticsShown, statisticsEnabled;

    bool operator==(const StageControls&) const = default;
};

StageControls ControlsOf(Stage stage);

// What the session needs of a window beyond a run's view.
class SessionView : public RunView {
public:
    // Shows the controls ControlsOf(stage) and closes every choice panel.
    virtual void ShowStage(Stage stage) = 0;
    // Shows the listing with its selected line, the procedure names and the statistics; `scroll`
    // also scrolls the listing to the editor's top line.
    virtual void ShowEdited(bool scroll) = 0;
};

class Session {
public:
    // `screenWidth` sets the field's geometry; `pause` is how a run waits between its frames.
    Session(int screenWidth, SessionView& view, PauseFunction pause = {});
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Stage stage() const { return stage_; }
    EditorState& editor() { return editor_; }
    const EditorState& editor() const { return editor_; }
    FieldModel& field() { return field_; }
    const FieldModel& field() const { return field_; }
    FieldPainter& painter() { return painter_; }
    const FieldPainter& painter() const { return painter_; }
    Interpreter& interpreter() { return interpreter_; }
    const Interpreter& interpreter() const { return interpreter_; }

    // The state of a new window: one empty listing line, an empty field, stage Created.
    void Start();
    // "Начать": the bare skeleton, the start state on the field, the jumping walls moving.
    void Begin();
    // A task set-up that "Начать" gives instead of the free task (a lesson's task); it also takes
    // the field's place at once, so that "Разработка" draws it without touching the listing.
    void GiveTask(const TaskSetup& task);
    // "Разработка": the start state drawn afresh, the jumping walls moving again.
    void Work();
    // "Отладка": the speed buttons.
    void Debug();

private:
    void enter(Stage stage);
    void drawStartState();

    SessionView& view_;
    FieldModel field_;
    EditorState editor_;
    FieldPainter painter_;
    Interpreter interpreter_;
    Stage stage_ = Stage::Created;
    std::optional<TaskSetup> givenTask_;  // none: the free task of verto_free
};
