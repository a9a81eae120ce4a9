#pragma once
// The step executor: runs the scheme in the grid one block at a time. A step first advances from
// the block executed last over the grid, by the kind, link and level of the cells, to the next
// block that has an effect, then executes it: checks and carries out its text, takes and shows
// values through the value windows, writes the trace and explains the step. Around the step: the
// start of a run, running to the end, abort, a series of tests, and entering and leaving a
// procedure's scheme for a call block.

#include "trainer/run/controls.h"
#include "trainer/run/executor_view.h"
#include "trainer/statements/trainer_context.h"

#include <QDir>
#include <QString>
#include "trainer/expr/evaluator.h"
#include "trainer/expr/item_list.h"
#include "trainer/statements/loop_head.h"

#include <QStringList>
#include <cstdint>
#include <functional>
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
    int CurIOItem = 0;          // the item a value window shows or takes
    int CurProcNo = 0;          // the procedure whose scheme is open
    bool SavedControlTest = false;
    LoopHead Loop;              // the loop-head text split last
    bool CondValue = false;     // the last condition evaluated: branch, loop condition or for-loop test
    ItemList IOList;            // the list of the input, output or call block being executed
};

// The message with which a run ends when the scheme breaks the layout rules.
extern const char* const BrokenSchemeMessage;

class StepExecutor {
public:
    StepExecutor(TrainerContext& context, ExecutorView& view);

    void RunProgram();
    void NextBlockCommand();
    void ToEndCommand();
    void AbortCommand();

    void EnterDataList();
    void OutputDataList();

    // The statement steps of input, output and assignment blocks, for the block at the current
    // position: the explanation, the values taken or shown, the trace.
    void ExecuteInput(const QString& text);
    void ExecuteOutput(const QString& text);
    void ExecuteAssign(const QString& text);

    void PrepareProgramEnter();
    // Opens the scheme of procedure CurProcNo: the caller's state is saved first. True when its
    // header passed the check and its formal parameters were placed.
    bool EnterCurProcedure();
    bool PrepareProcedureEnter();

    // Prepares for a newly opened scheme: empty grid and store, pictures cleared, run buttons off.
    void InitQuesPrbParam();

    // Loads test `number` (1-based) of the task; false, with the test stores left empty, on a fault.
    bool LoadTest(int number);

    // The caller's store, grid and trace back, after a procedure's scheme.
    void RestoreCaller();

    // The window is closing: a run to the end stops before the window goes.
    void StopForClose();

    // A guidance message and a step explanation, with the store's and the loop's details; the
    // problem field with the task and the loaded test.
    void Help(HelpMessage message, bool append = false, int blockKind = 0);
    void Step(StepText kind, const QString& value = QString());
    void ShowProblem(ProblemPart part);
    // The variables window, allocation or results.
    void ShowVariables(bool valuesShown);

    PhaseContext Phase() const;
    void ShowControls() { view_.ControlsChanged(controls); }

    TaskInfo Task;
    ExecState State;
    Controls controls;
    QDir ArrayFolder;  // the folder of the table files the test lines name

private:
    enum class Advance { Nothing, Reached, Broken };
    struct Move {
        Advance Result = Advance::Broken;
        int Row = 0;
        int Column = 0;
    };
    Advance AdvanceOverGrid();
    Move MoveFrom(int row, int column, const BlockElem& cell) const;
    std::optional<int> PathColumnLeftOf(int row, int column) const;

    void TellBlockReached();
    void ExecuteBlock();
    void ExecuteTableDecl(const QString& text);
    void ExecuteVarDecl(const QString& text);
    void ExecuteFork(const QString& text);
    void ExecuteLoopHead(const QString& text);
    void ExecuteLoopEnd(const QString& text);
    bool ExecuteCall(const QString& text);
    bool EndOfRun();
    void ReturnFromProcedure();
    void ShowParameterTable(bool inputSide);

    // The list of an input or output block becomes the current list; false after a fault.
    bool TakeIOList(const QString& text);
    LogicResult TakeCondition(LogicResult result);
    GuidanceContext Guidance() const;
    void Trace(TraceSlot slot, const QString& text, TraceInk ink = TraceInk::Value, int item = 1);
    void TraceCondition(TraceSlot conditionSlot, bool evaluated, const QString& rendered);
    void TraceItem(int item, const QString& line);
    InputPrompt PromptFor(int i, const InOutElem& item);
    void TakeListItem(int i, const InOutElem& item);

    MemoryView Memory(bool valuesShown) const;
    void ShowWindow(WindowOfValues window, const std::function<ValueWindowContents()>& contents);
    void ShowTables(bool valuesShown);
    void ShowListTable(const QString& captionPrefix, const InOutElem& item);
    void ShowParameters(bool inputSide);
    void EndBrokenRun();

    QString ItemName(const InOutElem& item) const;

    TrainerContext& ctx_;
    ExecutorView& view_;
};
