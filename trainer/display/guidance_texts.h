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
