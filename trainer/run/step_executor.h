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

    // A guidance message and a step explanation, with the store's and the loop's details.
    void Help(int number, bool append = false);
    void Step(int kind, const QString& value = QString());
    // The list of an input or output block becomes the current list; false after a fault.
    bool TakeIOList(const QString& text);

    PhaseContext Phase() const;
    void ShowControls() { view_.ShowControls(controls); }

    TaskInfo Task;
    ExecState State;
    Controls controls;
    QDir ArrayFolder;  // the folder of the table files the test lines name

private:
    enum class Advance { Nothing, Reached, Broken };
    Advance AdvanceOverGrid();
    Advance MoveFrom(int& row, int& column, const BlockElem& cell);
    bool WalkLeftToPath(int row, int& column);

    void ExecuteBlock();
    void ExecuteInput(const QString& text);
    void ExecuteOutput(const QString& text);
    void ExecuteAssign(const QString& text, int row);
    void ExecuteTableDecl(const QString& text);
    void ExecuteVarDecl(const QString& text);
    void ExecuteFork(const QString& text, int row);
    void ExecuteLoopHead(const QString& text, int row);
    void ExecuteLoopEnd(const QString& text, int row);
    bool ExecuteCall(const QString& text);
    bool EndOfRun();
    void ReturnFromProcedure();
    void ShowParameterTable(bool inputSide);

    void TraceCondition(int row, int conditionOffset, bool evaluated, const QString& rendered);
    LogicResult TakeCondition(LogicResult result);
    void TraceItem(int item, const QString& line);
    void TakeListItem(int i, const InOutElem& item);
    void ShowMemory(bool valuesShown);
    void EndBrokenRun();

    QString ItemName(const InOutElem& item) const;

    TrainerContext& ctx_;
    ExecutorView& view_;
};
