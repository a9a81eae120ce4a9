#pragma once
// What the value windows show and where, as plain data: captions, labels, window and grid sizes,
// positions and every cell text. The windows only build their widgets from these layouts, so
// the formulas and texts are tested without a window.

#include "trainer/base/real.h"
#include "trainer/expr/value_store.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

constexpr int GridRowStep = 25;  // row height 24 plus the grid line
constexpr int ScrollBarExtra = 16;
constexpr int VisibleGridRows = 5;

inline const QColor MemoryPanelColour = QColor(255, 255, 221);
inline const QColor MemoryLabelColour = QColor(80, 80, 0);
inline const QColor BlockTablePanelColour = QColor(224, 255, 208);
inline const QColor BlockTableLabelColour = QColor(0, 96, 0);
inline const QColor ParamPanelColour = QColor(224, 240, 255);

// Which memory the windows show: results at the end of a scheme, or memory just allocated.
struct MemoryView {
    bool ValuesShown = false;
    bool InProcedure = false;
};

struct GridCell {
    QString Text;
    bool Bold = false;
};

struct GridLayout {
    bool Visible = true;
    QRect Geometry;            // inside the panel
    QList<int> ColumnWidths;
    QList<QList<GridCell>> Cells;  // rows of cells, the header row first
    int rowCount() const { return int(Cells.size()); }
};

struct LabelPlace {
    QString Text;
    QPoint Position;  // inside the panel
};

struct ValueWindowLayout {
    QString Caption;
    QSize Size;
    QRect Panel;
    QColor PanelColour;
    QColor LabelColour;
    QList<LabelPlace> Labels;
    QList<GridLayout> Grids;
    QPoint OkPosition;
    QPoint SavePosition;  // the table of an input or output block only
};

// A value as the memory windows show it: "..." when undefined, an integer rounded, a real in the
// general format with `realDigits` digits.
QString MemoryValueText(Real value, std::uint8_t type, int realDigits = 6);
// The parameter window: the general format with 15 digits, "   " when undefined.
QString ParamValueText(Real value);

// The width the windows' label font gives a text.
int LabelTextWidth(const QString& text);

QString MemoryCaption(const QString& what, const MemoryView& view);  // what: "Переменные" or "Таблицы"
ValueWindowLayout VariablesWindowLayout(const ValueStore& store, const MemoryView& view);

// One table, by kind (KindVector or KindMatrix) and number in the store.
struct TableRef {
    std::uint8_t Kind = KindVector;
    int Number = 1;
};
QString TableLabel(const StoreTables& tables, TableRef table);
ValueWindowLayout TablesWindowLayout(const StoreTables& tables, TableRef table, const MemoryView& view);
ValueWindowLayout BlockTableWindowLayout(const StoreTables& tables, TableRef table, const QString& captionPrefix,
                                         bool saveAllowed);

struct ParamRow {
    QString Actual;
    QString Formal;
    Real Value = UndefValue;
};
ValueWindowLayout ParamsWindowLayout(bool inputs, const QList<ParamRow>& rows);


// What a value window lists, without where and without a font: its caption, its labels, and the
// cell texts of each visible grid, row by row with the header row first. The same texts as the
// layouts above give the windows.
struct ValueWindowContents {
    QString Caption;
    QStringList Labels;
    QList<QList<QStringList>> Grids;
    bool operator==(const ValueWindowContents&) const = default;
};
ValueWindowContents VariablesWindowContents(const ValueStore& store, const MemoryView& view);
ValueWindowContents TablesWindowContents(const StoreTables& tables, TableRef table, const MemoryView& view);
ValueWindowContents BlockTableWindowContents(const StoreTables& tables, TableRef table, const QString& captionPrefix);
ValueWindowContents ParamsWindowContents(bool inputs, const QList<ParamRow>& rows);

// The sizes above are those of the whole window, its frame included; the frame of a dialog takes
// this much, so the window's inside is Size − WindowFrame.
inline const QSize WindowFrame = QSize(8, 31);
inline const QSize OkButtonSize = QSize(75, 25);

// The input window: the label over the edit, the edit's first text, and the value a typed number
// becomes.
QString InputCaption(bool inProcedure);
QString InputLabel(const QString& targetName, bool isVariable);
QString InputEditText(Real shown);  // empty for exactly the undefined marker
Real StoredInputValue(Real typed, std::uint8_t targetType);  // an integer target takes it rounded
QString ControlProtocolEntry(const QString& targetName, Real value);
