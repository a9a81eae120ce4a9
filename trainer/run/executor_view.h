#pragma once
// What the step executor says happened, in the trainer's own terms and never in pixels: a block
// reached, a line written into the band of a row of the trace column, a band cleared, a guidance text
// or a step explanation by name, a value wanted for an item of an input list, a window of values
// shown, the controls changed, a procedure's scheme entered or left. The main window turns the events
// into pictures and widgets (the display alone knows where a trace line stands), the tools into text
// or JSON, the tests into a recording. Every event carries what it tells by value; none points into
// the store. InputWanted is the one question: the view answers it.

#include "trainer/base/in_out_list.h"
#include "trainer/base/real.h"
#include "trainer/display/guidance_texts.h"
#include "trainer/display/trace_layout.h"
#include "trainer/display/value_layout.h"
#include "trainer/expr/item_list.h"
#include "trainer/run/controls.h"
#include "trainer/scheme/block_grid.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// The block that became the current one.
struct BlockAt {
    int Row = 0;
    int Column = 0;
    bool InProcedure = false;  // in a procedure's scheme rather than the main algorithm's
    BlockElem Cell;
};

// A guidance message of the information field: replacing the field's text, or appended to it as a
// new paragraph. `BlockKind` is the block messages 2, 5 and 6 name.
struct Guidance {
    HelpMessage Message = HelpMessage::ContinueStepping;
    bool Append = false;
    int BlockKind = 0;
    GuidanceContext Context;
};

// A step explanation; it always replaces the field's text.
struct Explanation {
    StepText Kind = StepText::Begin;
    QString Value;
    GuidanceContext Context;
};

// The problem field's statement.
struct Problem {
    ProblemPart Part = ProblemPart::Task;
    int TaskNo = 0;
    QString TaskText;
    QString TestText;
};

// A value wanted for one item of an input list: a variable, or one element of a table.
struct InputPrompt {
    int Item = 0;        // the item's number in the list, from 1
    InOutElem Target;    // the item
    ItemIndices At;      // an element's index values
    QString TargetName;  // "X", "B[3]", "M[1,2]"; empty when the indices failed
    std::uint8_t VarType = TypeInt;
    Real Offered = UndefValue;  // what the window shows first; the undefined marker shows nothing
    bool ReadOnly = false;      // a prepared value, only confirmed
    bool IndicesOk = true;      // false: the indices' fault has been shown, nothing is stored
};

// A modal window of values: the memory just allocated or after the run, one table, the table of an
// input or output item, or the parameters of a call. It says which one and what it lists.
enum class ValueWindowKind { Variables, Table, ListTable, Parameters };
struct WindowOfValues {
    ValueWindowKind Kind = ValueWindowKind::Variables;
    MemoryView Memory;        // Variables, Table: allocation or results, and in a procedure or not
    TableRef Table;           // Table, ListTable: which table of the current store
    QString CaptionPrefix;    // ListTable: "Ввод.  Таблица  " or "Вывод.  Таблица  "
    bool InputSide = true;    // Parameters: the input or the output parameters
    QList<ParamRow> Parameters;
    ValueWindowContents Contents;  // caption, labels and cell texts, as the window lists them
};

class ExecutorView {
public:
    virtual ~ExecutorView() = default;

    // The scheme field. A block reached is brought into view as the current one; a changed scheme
    // (its current block, selection or grid) is redrawn; a scheme about to be read in starts from an
    // empty field and trace seen from the top; an aborted run shows the scheme from its first cell
    // with no current block.
    virtual void BlockReached(const BlockAt& block) = 0;
    virtual void SchemeChanged() = 0;
    virtual void SchemeOpened() = 0;
    virtual void RunAborted() = 0;

    // The trace column: all of it emptied, the band of one row emptied, one line written.
    virtual void TraceCleared() = 0;
    virtual void BandCleared(int row) = 0;
    virtual void Traced(const TraceLine& line) = 0;

    // A procedure's scheme replaces the caller's (the caller's trace is kept meanwhile); then the
    // caller's scheme, its view and its trace come back.
    virtual void ProcedureEntered(int number, const QString& name) = 0;
    virtual void ProcedureLeft() = 0;

    // The information field and the problem field.
    virtual void GuidanceShown(const Guidance& guidance) = 0;
    virtual void StepExplained(const Explanation& explanation) = 0;
    virtual void ProblemShown(const Problem& problem) = 0;

    // The input window: the value confirmed, or nothing when it was cancelled. Then the value as the
    // item took it.
    virtual std::optional<Real> InputWanted(const InputPrompt& prompt) = 0;
    virtual void InputGiven(const InputPrompt& prompt, Real stored) = 0;
    // The other value windows, each modal.
    virtual void ValuesShown(const WindowOfValues& window) = 0;

    virtual void ControlsChanged(const Controls& controls) = 0;
    // A run to the end lets the window answer the user between its steps.
    virtual void ProcessPendingEvents() = 0;

    // False for a view nobody looks at (a run that is only measured, checked, or heard only for what
    // the program outputs): the executor then leaves out what only an onlooker needs: the block
    // reached, the bands cleared, the trace lines but those of input and output lists, the guidance
    // and step texts, and the contents of the value windows.
    virtual bool Watched() const { return true; }
};
