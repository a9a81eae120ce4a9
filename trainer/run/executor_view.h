#pragma once
// Everything the step executor asks of the screen. The main window implements it with widgets and
// the display's painter; tests record the calls.

#include "trainer/base/in_out_list.h"
#include "trainer/base/real.h"
#include "trainer/run/controls.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

namespace TraceColour {
inline const QColor Value{128, 0, 0};  // maroon
inline const QColor True{0, 128, 0};   // green
inline const QColor False{255, 0, 0};  // red
}  // namespace TraceColour

namespace TraceBack {
inline const QColor Procedure{224, 240, 255};  // light blue while a procedure's scheme is open
inline const QColor Main{224, 224, 224};       // light grey
}  // namespace TraceBack

// What the guidance texts take beside their number.
struct HelpArgs {
    int BlockKind = 0;
    int VarCount = 0;  // messages 24 and step 10: singular with fewer than two variables
    bool ExampleMode = false;
};

struct StepArgs {
    QString LoopName;
    QString LoopParam;
    int VarCount = 0;
};

// One value for the input window: the target with its index values, the type, and the value to show.
struct InputPrompt {
    int Item = 0;                // the item's number in the current input list
    QString TargetName;          // "X", "B[3]", "M[1,2]"; empty when the indices failed
    bool Element = false;        // a table element rather than a variable
    std::uint8_t VarType = 1;    // TypeInt or TypeReal
    Real Shown = 1e20L;          // the value the edit shows; the undefined marker shows nothing
    bool ReadOnly = false;       // a prepared value is only confirmed
    bool IndicesOk = true;       // when false the window only closes and stores nothing
    const Real* Target = nullptr;  // where the value goes; a window that stores it itself reads it back
};

class ExecutorView {
public:
    virtual ~ExecutorView() = default;

    // The scheme: scroll so that the cell is visible and redraw; redraw with the current block.
    virtual void PositionBlock(int row, int column) = 0;
    virtual void DrawWholeSchemeH() = 0;
    // The scheme and trace pictures emptied, the scroll bars set to the scheme's offsets.
    virtual void ClearPictures() = 0;
    virtual void SetScrollBars(int scrollX, int scrollY) = 0;

    // The trace column.
    virtual void SetBackColor(const QColor& colour) = 0;
    virtual void ClearTrace() = 0;
    virtual void ClearTraceRow(int row) = 0;
    virtual void TraceText(int y, const QColor& colour, const QString& text) = 0;
    virtual void TraceTextUnderlined(int y, const QColor& colour, const QString& text) = 0;
    // The main algorithm's trace is kept while a procedure runs and put back on return.
    virtual void SaveTracePicture() = 0;
    virtual void RestoreTracePicture() = 0;

    // The information field and the problem field.
    virtual void ShowHelp(int number, bool append, const HelpArgs& args) = 0;
    virtual void ShowStepText(int kind, const QString& value, const StepArgs& args) = 0;
    virtual void ShowProblem(int mode, int number, const QString& taskText, const QString& testText) = 0;

    // The value windows, all modal. The input window gives the confirmed value, nothing when cancelled.
    virtual std::optional<Real> InputValue(const InputPrompt& request) = 0;
    virtual void ShowVariables(bool valuesShown) = 0;
    virtual void ShowTable(int kind, int number, bool valuesShown) = 0;  // kind 1 vector, 2 matrix
    virtual void ShowListTable(const QString& captionPrefix, const InOutElem& item) = 0;
    virtual void ShowParameters(bool inputSide) = 0;

    virtual void ShowControls(const Controls& controls) = 0;
    virtual void ProcessPendingEvents() = 0;

    // False for a view nobody looks at (a run that is only measured or checked): the executor then
    // makes no trace lines and step texts for it.
    virtual bool Watched() const { return true; }
};
