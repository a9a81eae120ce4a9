#pragma once
// The step executor: runs the scheme in the grid one block at a time. A step first advances from
// the block executed last over the grid, by the kind, link and level of the cells, to the next
// block that has an effect, then executes it: checks and carries out its text, takes and shows
// values through the value windows, writes the trace and explains the step. Around the step: the
// start of a run, running to the end, abort, a series of tests, and entering and leaving a
// procedure's scheme for a call block.

#include "trainer/expr/evaluator.h"
#include "trainer/expr/item_list.h"
#include "trainer/run/controls.h"
#include "trainer/run/executor_view.h"
#include "trainer/run/grid_advance.h"
#include "trainer/statements/loop_head.h"
#include "trainer/statements/trainer_context.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

// The task the window shows: its level, number, statement and test lines.
struct TaskInfo {
    int TaskLevel = 1;
    int TaskNo = 0;
    QString TaskText;
    QStringList TestLines;  // TestLines[n - 1] is test n
    int TestNo = 0;         // the test whose data are loaded
    int TestCount() const { return int(TestLines.size()); }
};

struct ExecState {
    std::uint8_t PrevKind = 0;  // the kind of the last cell the advance left
    QString LastLoopName;       // of the loop whose head or end was executed last
    int CurProcNo = 0;          // the procedure whose scheme is open
    bool SavedControlTest = false;
    LoopHead Loop;              // the loop-head text split last
    QString LoopText;           // the text Loop was split from
    bool CondValue = false;     // the last condition evaluated: branch, loop condition or for-loop test
    ItemList IOList;            // the list of the input, output or call block being executed
};

// The message with which a run ends when the scheme breaks the layout rules.
extern const char* const BrokenSchemeMessage;

// What " Выход " did: returned from a procedure's scheme, or asks the window to close.
enum class ReturnResult { Returned, CloseWindow };

class StepExecutor {
public:
    StepExecutor(TrainerContext& context, ExecutorView& view);

    // The run commands.
    void RunProgram();
    void NextBlockCommand();
    void ToEndCommand();
    void AbortCommand();
    // The window is closing: a run to the end stops before the window goes.
    void StopForClose();

    // The task: its level, text and test lines, and the folder their table files are read from.
    void SetTask(const TaskInfo& task, const QDir& arrayFolder);
    // Loads test `number` (1-based) of the task; false, with the test stores left empty, on a fault.
    bool LoadTest(int number);

    // The menu items (window_actions.cpp): " Начать " of the example builds; a procedure opened from
    // the procedures menu (false when there is none); " Выход ", which writes a procedure's scheme
    // back to its file and returns to the main algorithm, or closes the window.
    void StartOptClick();
    bool OpenProcedure(int number);
    ReturnResult ReturnOptClick();

    // Prepares for a newly opened scheme: empty grid and store, pictures cleared, run buttons off.
    void InitQuesPrbParam();

    // The statement steps of input, output and assignment blocks, for the block at the current
    // position: the explanation, the values taken or shown, the trace.
    void ExecuteInput(const QString& text);
    void ExecuteOutput(const QString& text);
    void ExecuteAssign(const QString& text);

    // A guidance message and a step explanation, with the store's and the loop's details; the
    // problem field with the task and the loaded test; the variables window, allocation or results.
    void Help(HelpMessage message, bool append = false, int blockKind = 0);
    void Step(StepText kind, const QString& value = QString());
    void ShowProblem(ProblemPart part);
    void ShowVariables(bool valuesShown);

    // The controls: a phase of work, or single controls switched; the window is told each time.
    void EnterPhase(ControlPhase phase);
    void SetEnabled(std::initializer_list<ControlId> ids, bool enabled);
    // The procedures menu from the procedure table.
    void RebuildProcMenu();

    const TaskInfo& task() const { return task_; }
    const ExecState& state() const { return state_; }
    // The same for the compiled run of a scheme nobody watches, which takes some of the steps itself
    // and leaves what they leave, as a step of the executor would (compiled_run.h).
    ExecState& sharedState() { return state_; }
    const Controls& controls() const { return controls_; }
    const QDir& arrayFolder() const { return arrayFolder_; }

private:
    Advance AdvanceOverGrid();

    void TellBlockReached();
    void ExecuteBlock();
    void ExecuteTableDecl(const QString& text);
    void ExecuteVarDecl(const QString& text);
    void ExecuteFork(const QString& text);
    void ExecuteLoopHead(const QString& text);
    void ExecuteLoopEnd(const QString& text);
    const LoopHead& TakeLoopHead(const QString& text);
    bool ExecuteCall(const QString& text);
    bool EndOfRun();
    void ReturnFromProcedure();
    void ShowParameterTable(bool inputSide);
    void EndBrokenRun();

    void EnterDataList();
    void OutputDataList();
    // The list of an input or output block becomes the current list; false after a fault.
    bool TakeIOList(const QString& text);
    LogicResult TakeCondition(LogicResult result);
    InputPrompt PromptFor(int i, const InOutElem& item);
    void TakeListItem(int i, const InOutElem& item);
    QString ItemName(const InOutElem& item) const;

    // Opens the scheme of procedure CurProcNo: the caller's state is saved first. True when its
    // header passed the check and its formal parameters were placed.
    bool EnterCurProcedure();
    bool PrepareProcedureEnter();
    void PrepareProgramEnter();
    // The caller's store, grid and trace back, after a procedure's scheme.
    void RestoreCaller();

    GuidanceContext Guidance() const;
    void Trace(TraceSlot slot, const QString& text, TraceInk ink = TraceInk::Value, int item = 1);
    // The guidance appended when a tested condition is true, and when it is false.
    struct ConditionGuidance {
        HelpMessage IfTrue;
        HelpMessage IfFalse;
    };
    static constexpr ConditionGuidance BranchGuidance{HelpMessage::BranchTrue, HelpMessage::BranchFalse};
    static constexpr ConditionGuidance LoopHeadGuidance{HelpMessage::LoopGoesOn, HelpMessage::LoopEnds};
    static constexpr ConditionGuidance UntilEndGuidance{HelpMessage::UntilEnds, HelpMessage::UntilGoesBack};
    // A condition as the trace shows it: rendered with its values, or as written after a fault.
    struct ShownCondition {
        bool Evaluated = false;
        QString Rendered;
        QString Written;
    };
    void ShowCondition(ConditionGuidance guidance, TraceSlot conditionSlot, const ShownCondition& shown);
    void TraceItem(int item, const QString& line);

    MemoryView Memory(bool valuesShown) const;
    void ShowWindow(WindowOfValues window, const std::function<ValueWindowContents()>& contents);
    void ShowTables(bool valuesShown);
    void ShowListTable(const QString& captionPrefix, const InOutElem& item);
    void ShowParameters(bool inputSide);

    PhaseContext Phase() const;
    void ShowControls() { view_.ControlsChanged(controls_); }

    TrainerContext& ctx_;
    ExecutorView& view_;
    TaskInfo task_;
    ExecState state_;
    Controls controls_;
    QDir arrayFolder_;  // the folder of the table files the test lines name
};
