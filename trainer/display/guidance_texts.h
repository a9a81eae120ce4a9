#pragma once
// The texts of the information field and the problem field: the catalogue of guidance messages,
// the step explanations, the problem statement with its heading, and the minus signs. A field is
// kept as a list of paragraphs of formatted runs, so that every text and its look is decided here
// and the window only copies the paragraphs into its rich-text control.

#include <QColor>
#include <QList>
#include <QString>

struct TextRun {
    QString Text;
    QString Family;
    int Points = 9;
    bool Bold = true;
    bool Underline = false;
    QColor Colour = Qt::black;

    bool operator==(const TextRun&) const = default;
};

struct HelpParagraph {
    QList<TextRun> Runs;
    int FirstIndent = 0;  // pixels: the first line from the left edge
    int RestIndent = 0;   // pixels: the further lines from the left edge

    QString text() const;
};

struct HelpField {
    QList<HelpParagraph> Paragraphs;

    QString text() const;  // the paragraphs joined by "\n"
};

// The guidance messages of the information field by name; each keeps its number in the catalogue.
enum class HelpMessage {
    ClickStartFirst = 0,
    BuildTheScheme = 1,
    TakeBlock = 2,
    PutBlock = 3,
    FillTheBlocks = 4,
    SelectBlock = 5,
    EnterBlockText = 6,
    PressOk = 7,
    TestTheScheme = 8,
    PressControlTest = 9,
    PressRun = 10,
    ClickStart = 11,
    RunFinished = 12,
    ContinueStepping = 13,
    HowToAbort = 14,
    StartDesign = 15,
    StartDebug = 16,
    ThisIsInfoField = 17,
    ThisIsMenu = 18,
    ThisIsToolBar = 19,
    ThisIsBlockBar = 20,
    ThisIsProblemField = 21,
    ThisIsSchemeField = 22,
    ThisIsTraceField = 23,
    VariablesAllocated = 24,
    TableAllocated = 25,
    MemoryAfterRun = 26,
    StartRun = 27,
    RunAborted = 28,
    ThisIsDeleteButton = 29,
    ThisIsEditButton = 30,
    ThisIsRunButton = 31,
    ThisIsNextBlockButton = 32,
    ThisIsToEndButton = 33,
    ThisIsAbortButton = 34,
    ThisIsBeginButton = 35,
    ThisIsVarDeclButton = 36,
    ThisIsInputButton = 37,
    ThisIsOutputButton = 38,
    ThisIsAssignButton = 39,
    BranchTrue = 40,
    BranchFalse = 41,
    LoopGoesOn = 42,
    LoopEnds = 43,
    UntilEnds = 44,
    UntilGoesBack = 45,
    ReadTheTask = 46,
    ContinueWithStart = 47,
    PressOkInDialog = 48,
    PressNext = 49,
    InputParameters = 50,
    OutputParameters = 51,
};

// The step explanations by name; each keeps its number.
enum class StepText {
    Begin = 1,
    End = 2,
    InputOne = 3,
    InputMany = 4,
    OutputOne = 5,
    OutputMany = 6,
    Assignment = 7,
    Declaration = 8,
    AllClear = 9,
    Allocated = 10,
    MemoryAfterRun = 11,
    Branch = 12,
    WhileHead = 13,
    LoopBack = 14,
    UntilHead = 15,
    UntilEnd = 16,
    ForHead = 17,
    NextTest = 18,
};

// What the problem field shows: the task, the control test, or both.
enum class ProblemPart { Task = 1, ControlTest = 2, Both = 3 };

// What some texts depend on.
struct GuidanceContext {
    bool ExampleMode = false;  // the example builds; clear in the demonstration build
    int VariableCount = 0;     // variables in the value store
    QString LoopName;          // the loop being executed
    QString LoopVariable;
};

// The font every guidance text is written in: Times New Roman, bold, the given size.
TextRun HelpRun(const QString& text, int points);

QString BlockName(int kind);
QString BlockPhrase(int kind);

// Empty for a number outside the catalogue.
QString HelpMessageText(int number, int blockKind, const GuidanceContext& context);
QString StepExplanation(int stepKind, const QString& value, const GuidanceContext& context);

// Size 9, the first line indented by 10 and the further lines 10 to the left of it.
HelpParagraph HelpLine(const QString& text);
// Size 10, the first line at 0 and the further lines at `indent`.
HelpParagraph IndentedLine(int indent, const QString& text);

void ShowHelp(HelpField& field, bool append, int number, int blockKind, const GuidanceContext& context);
void ShowStepText(HelpField& field, int stepKind, const QString& value, const GuidanceContext& context);
// Mode 1 the task, 2 the control test, 3 both; `number` 0 leaves the number out of the heading.
void ShowProblem(HelpField& field, int mode, int number, const QString& taskText, const QString& controlText);
// Every "-" becomes a typographic minus sign (U+2212), bold, size 10, black.
void ShowMinusSigns(HelpField& field);

inline constexpr QChar MinusSign = QChar(0x2212);
