/*
 * Turns variables, tables and parameter rows into plain layout data: geometry, colours and
 * formatted texts. A table reference is first reduced to a bounds-checked TableView, and the
 * label, the grid cells and the size formulas all read from that view; variables and parameters
 * have cell builders of their own. The layout functions and the contents functions share these
 * cell and caption builders, so the two give the same texts. No state is kept between calls, but
 * table windows measure their label with the real font, so they need a running Qt application.
 */
#include "trainer/display/value_layout.h"

#include "trainer/base/number_format.h"
#include "trainer/display/trainer_fonts.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace {

// Grid heights stop growing at five rows and the rest is reached by scrolling; exactly five rows
// still fit without a scroll bar.
int VisibleRows(int rows) { return std::min(rows, VisibleGridRows); }
bool Scrolls(int rows) { return rows > VisibleGridRows; }

// One table of the store, bounds-checked: a reference outside the store gives an empty table.
struct TableView {
    QString Name;
    std::uint8_t Type = TypeInt;
    bool Matrix = false;
    int Rows = 0;
    int Columns = 0;
    // At most one of the two pointers is set, according to Matrix. It points into the caller's
    // tables, so a view must not outlive them, and both stay null for a reference outside the
    // store.
    const VectElem* Vect = nullptr;
    const MatrElem* Matr = nullptr;

    // Indices start at 1 and are not checked here. Callers loop up to Rows and Columns, which stay
    // 0 when the pointer is null, so an empty view is never dereferenced. A vector ignores the
    // column.
    Real value(int row, int column) const
    {
        return Matrix ? Matr->Elem[row][column] : Vect->Elem[row];
    }
};

TableView ViewTable(const StoreTables& tables, TableRef ref)
{
    TableView view;
    if (ref.Kind == KindMatrix) {
        // Set before the range check, so that even an empty view of a matrix takes the matrix
        // branches of the label and width code.
        view.Matrix = true;
        // Numbers start at 1 and must lie within both the stored count and the limit MaxMatrs, so
        // a count that is too large cannot lead to an element beyond that limit.
        if (ref.Number < 1 || ref.Number > std::min(tables.MatrCount, MaxMatrs))
            return view;
        view.Matr = &tables.Matrs[ref.Number];
        view.Name = view.Matr->Name;
        view.Type = view.Matr->VarType;
        // The stored dimensions are capped as well, because the grid loops index Elem with them
        // directly.
        view.Rows = std::min<int>(view.Matr->RowCount, MaxMatrDim);
        view.Columns = std::min<int>(view.Matr->ColCount, MaxMatrDim);
        return view;
    }
    if (ref.Number < 1 || ref.Number > std::min(tables.VectCount, MaxVects))
        return view;
    view.Vect = &tables.Vects[ref.Number];
    view.Name = view.Vect->Name;
    view.Type = view.Vect->VarType;
    // A negative length becomes 0 and an excessive one MaxVectLen.
    view.Rows = std::clamp<int>(view.Vect->Len, 0, MaxVectLen);
    view.Columns = 1;
    return view;
}

// Dots have two causes: the values are withheld because memory has only been allocated, or the
// value itself is undefined, which MemoryValueText decides.
QString ValueOrDots(Real value, std::uint8_t type, bool shown)
{
    return shown ? MemoryValueText(value, type) : QStringLiteral("...");
}

// A matrix gets 65 pixels for each of its first five columns plus 55 for the row numbers; further
// columns do not widen the grid. Three columns and seven rows give 3 × 65 + 55 = 250, plus 16 for
// the scroll bar, 266.
int TableGridWidth(const TableView& table)
{
    const int base = table.Matrix ? std::min(table.Columns, 5) * 65 + 55 : 186;
    return base + (Scrolls(table.Rows) ? ScrollBarExtra : 0);
}

// From six columns on, one more than the width formula counts, the grid is 16 pixels taller. Three
// rows of four columns give 75 + 29 = 104; eight rows of six give 125 + 45 = 170.
int TableGridHeight(const TableView& table)
{
    return VisibleRows(table.Rows) * GridRowStep + (table.Columns < 6 ? 29 : 45);
}

// Builds the cells and column widths only; Geometry stays unset until PlaceTable fills it. Row 0
// is the header and column 0 holds the row numbers, so element (r, c) of the table lands in
// Cells[r][c].
GridLayout TableGrid(const TableView& table, bool shown)
{
    GridLayout grid;
    if (table.Matrix) {
        grid.ColumnWidths << 50;
        for (int c = 1; c <= table.Columns; ++c)
            grid.ColumnWidths << 64;
    } else {
        grid.ColumnWidths << 90 << 90;
    }
    // The first header cell is the blank corner above the row numbers. A matrix numbers its
    // columns, while a vector's single value column has an empty heading.
    QList<GridCell> header{GridCell{}};
    for (int c = 1; c <= table.Columns; ++c)
        header << GridCell{table.Matrix ? QString::number(c) : QString(), true};
    grid.Cells << header;
    for (int r = 1; r <= table.Rows; ++r) {
        QList<GridCell> row{GridCell{QString::number(r), true}};
        for (int c = 1; c <= table.Columns; ++c)
            row << GridCell{ValueOrDots(table.value(r, c), table.Type, shown), false};
        grid.Cells << row;
    }
    return grid;
}

// The cell texts of a grid, row by row.
QList<QStringList> CellTexts(const QList<QList<GridCell>>& cells)
{
    QList<QStringList> rows;
    for (const QList<GridCell>& row : cells) {
        QStringList texts;
        for (const GridCell& cell : row)
            texts << cell.Text;
        rows << texts;
    }
    return rows;
}

// The two grids of the variables window, integer and real, each with its header row, and the
// number of variables in each.
struct VariableGrids {
    QList<QList<GridCell>> Cells[2];
    int Counts[2] = {0, 0};
};

const QString VariableGridLabels[2] = {QStringLiteral("Целые"), QStringLiteral("Вещественные")};

// Splits the variables by type while keeping their store order within each grid. Both grids
// receive a header even when they have no variables, so Cells[side] has Counts[side] + 1 rows, and
// emptiness must be judged by Counts.
VariableGrids VariablesCells(const ValueStore& store, const MemoryView& view)
{
    VariableGrids grids;
    for (QList<QList<GridCell>>& cells : grids.Cells)
        cells << QList<GridCell>{{QStringLiteral("Имя"), true}, {QStringLiteral("Значение"), true}};
    for (int v = 1; v <= std::min(store.VarCount, MaxVars); ++v) {
        const VarElem& var = store.Vars[v];
        // Any type other than TypeInt goes to the real side.
        const int side = var.VarType == TypeInt ? 0 : 1;
        grids.Cells[side] << QList<GridCell>{{var.Name, true}, {ValueOrDots(var.Value, var.VarType, view.ValuesShown), false}};
        ++grids.Counts[side];
    }
    return grids;
}

// The quotes are more than decoration: TOutPutForm::SaveBtnClick takes the table name from between
// the first two quotes of the window title. A prefix containing a quote would make it pick the
// wrong text.
QString BlockTableCaption(const QString& captionPrefix, const TableView& table)
{
    return captionPrefix + QStringLiteral("\"") + table.Name + QStringLiteral("\"");
}

QString ParamsCaption(bool inputs)
{
    return inputs ? QStringLiteral(" Входные параметры процедуры ") : QStringLiteral(" Выходные параметры процедуры ");
}

QList<QList<GridCell>> ParamCells(const QList<ParamRow>& rows)
{
    QList<QList<GridCell>> cells{{{QStringLiteral("Фактические"), true},
                                  {QStringLiteral("Формальные"), true},
                                  {QStringLiteral("Значения"), true}}};
    for (const ParamRow& row : rows)
        cells << QList<GridCell>{{row.Actual, true}, {row.Formal, false}, {ParamValueText(row.Value), false}};
    return cells;
}

// The panel of a table window: the label at the top, the grid under it, both centred.
void PlaceTable(ValueWindowLayout& layout, GridLayout grid, int gridWidth, int gridHeight, int panelWidth,
                int panelHeight, const QString& label)
{
    // The grid and the label are placed relative to the panel, not the window. A 186-pixel grid in
    // a 298-pixel panel starts at (298 − 186) / 2 = 56.
    layout.Panel = QRect(7, 5, panelWidth, panelHeight);
    grid.Geometry = QRect((panelWidth - gridWidth) / 2, 30, gridWidth, gridHeight);
    layout.Grids = {grid};
    layout.Labels = {LabelPlace{label, QPoint((panelWidth - LabelTextWidth(label)) / 2, 4)}};
}

}  // namespace

QString MemoryValueText(Real value, std::uint8_t type, int realDigits)
{
    if (!IsDefined(value))
        return QStringLiteral("...");
    return type == TypeInt ? WholeText(value) : FormatGeneral(value, realDigits);
}

// No type is taken into account, since a ParamRow carries none, so integers go through the general
// format too.
QString ParamValueText(Real value)
{
    return IsDefined(value) ? FormatGeneral(value, 15) : QStringLiteral("   ");
}

// Must use the same font as the labels made in ValueWindow; otherwise labels would no longer be
// centred and windows could be too narrow for them.
int LabelTextWidth(const QString& text)
{
    return QFontMetrics(TrainerFont(TimesFamily, 10, true)).horizontalAdvance(text);
}

// For variables of the main program at the end of a run this gives " Переменные программы.
// Выходные значения".
QString MemoryCaption(const QString& what, const MemoryView& view)
{
    const QString owner = view.InProcedure ? QStringLiteral(" процедуры. ") : QStringLiteral(" программы. ");
    return QStringLiteral(" ") + what + owner +
           (view.ValuesShown ? QStringLiteral("Выходные значения") : QStringLiteral("Выделение памяти"));
}

ValueWindowLayout VariablesWindowLayout(const ValueStore& store, const MemoryView& view)
{
    const VariableGrids cells = VariablesCells(store, view);
    const int counts[2] = {cells.Counts[0], cells.Counts[1]};
    GridLayout grids[2];
    for (int side = 0; side < 2; ++side) {
        grids[side].ColumnWidths = {90, 90};
        grids[side].Cells = cells.Cells[side];
    }
    ValueWindowLayout layout;
    layout.Caption = MemoryCaption(QStringLiteral("Переменные"), view);
    layout.PanelColour = MemoryPanelColour;
    layout.LabelColour = MemoryLabelColour;
    const int larger = std::max(counts[0], counts[1]);
    // Each comparison counts as 0 or 1, so this is the number of lists that need no scroll bar.
    // With 3 and 8 variables it is 1, and the window is 466 − 16 = 450 wide. The test for fewer
    // than 6 must agree with Scrolls.
    const int shortLists = (counts[0] < 6) + (counts[1] < 6);
    layout.Size = QSize(466 - ScrollBarExtra * shortLists, VisibleRows(larger) * GridRowStep + 137);
    int widths[2];
    int tallest = 0;
    for (int side = 0; side < 2; ++side) {
        widths[side] = Scrolls(counts[side]) ? 202 : 186;
        const int height = VisibleRows(counts[side]) * GridRowStep + 29;
        tallest = std::max(tallest, height);
        // The right grid starts 14 pixels after the left one, so side 0 has to be handled first to
        // have widths[0] ready. Without a scroll bar on the left this is 22 + 186 + 14 = 222.
        const int left = side == 0 ? 22 : 22 + widths[0] + 14;
        grids[side].Geometry = QRect(left, 26, widths[side], height);
        // An empty list is hidden but keeps its place, so the other grid does not move.
        grids[side].Visible = counts[side] > 0;
    }
    layout.Grids = {grids[0], grids[1]};
    // Has to match the window width above: two short lists give 186 + 186 + 40 = 412, which with 7
    // pixels on either side fills the 426 that a 434-pixel window has inside its frame.
    const int panelWidth = widths[0] + widths[1] + 40;
    layout.Panel = QRect(7, 7, panelWidth, tallest + 38);
    if (grids[0].Visible)
        layout.Labels << LabelPlace{VariableGridLabels[0], QPoint(grids[0].Geometry.left() + 58, 6)};
    if (grids[1].Visible)
        layout.Labels << LabelPlace{VariableGridLabels[1], QPoint(grids[1].Geometry.left() + 32, 6)};
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1 before the 7-pixel
    // gap.
    layout.OkPosition = QPoint((panelWidth - 53) / 2, layout.Panel.bottom() + 1 + 7);
    return layout;
}

// The type word is chosen per branch because it agrees in gender with the noun. A reference
// outside the store still gives a label, with an empty name and the bounds [1..0] or [1..0,1..0].
QString TableLabel(const StoreTables& tables, TableRef ref)
{
    const TableView table = ViewTable(tables, ref);
    const bool isInt = table.Type == TypeInt;
    if (table.Matrix)
        return (isInt ? QStringLiteral("Целая ") : QStringLiteral("Вещественная ")) + QStringLiteral("матрица  ") +
               table.Name + QStringLiteral("[1..") + QString::number(table.Rows) + QStringLiteral(",1..") +
               QString::number(table.Columns) + QStringLiteral("]");
    return (isInt ? QStringLiteral("Целый ") : QStringLiteral("Вещественный ")) + QStringLiteral("вектор  ") +
           table.Name + QStringLiteral("[1..") + QString::number(table.Rows) + QStringLiteral("]");
}

ValueWindowLayout TablesWindowLayout(const StoreTables& tables, TableRef ref, const MemoryView& view)
{
    const TableView table = ViewTable(tables, ref);
    const QString label = TableLabel(tables, ref);
    const int gridWidth = TableGridWidth(table);
    // Equals TableGridHeight, since 45 − 16 = 29 for fewer than six columns.
    const int gridHeight = VisibleRows(table.Rows) * GridRowStep + 45 - (table.Columns < 6 ? ScrollBarExtra : 0);
    const int b = std::max(LabelTextWidth(label), gridWidth);
    ValueWindowLayout layout;
    layout.Caption = MemoryCaption(QStringLiteral("Таблицы"), view);
    layout.PanelColour = MemoryPanelColour;
    layout.LabelColour = MemoryLabelColour;
    // Below 258 the window stays at its minimum of 320. The formulas meet at the limit, as 258 +
    // 62 = 320 here and 258 + 40 = 298 for the panel, so the size does not jump.
    layout.Size = QSize(b >= 258 ? b + 62 : 320,
                        VisibleRows(table.Rows) * GridRowStep + 158 - (table.Columns < 6 ? ScrollBarExtra : 0));
    PlaceTable(layout, TableGrid(table, view.ValuesShown), gridWidth, gridHeight, b < 258 ? 298 : b + 40,
               gridHeight + 45, label);
    const int clientWidth = layout.Size.width() - WindowFrame.width();
    layout.OkPosition = QPoint((clientWidth - OkButtonSize.width()) / 2, layout.Panel.bottom() + 1 + 5);
    return layout;
}

ValueWindowLayout BlockTableWindowLayout(const StoreTables& tables, TableRef ref, const QString& captionPrefix,
                                         bool saveAllowed)
{
    const TableView table = ViewTable(tables, ref);
    const QString label = TableLabel(tables, ref);
    const int gridWidth = TableGridWidth(table);
    const int gridHeight = TableGridHeight(table);
    const int e = std::max(LabelTextWidth(label), gridWidth);
    ValueWindowLayout layout;
    layout.Caption = BlockTableCaption(captionPrefix, table);
    layout.PanelColour = BlockTablePanelColour;
    layout.LabelColour = BlockTableLabelColour;
    layout.Size = QSize(e + 62, gridHeight + 113);
    PlaceTable(layout, TableGrid(table, true), gridWidth, gridHeight, e + 40, gridHeight + 45, label);
    // Centres the buttons across the full width e + 62. OK and Save together take 80 + 75 = 155
    // pixels, hence e − 93; OK alone takes 75, hence e − 13. With e = 250 and saving allowed, OK
    // is at 78 and Save at 158.
    const int okX = saveAllowed ? (e - 93) / 2 : (e - 13) / 2;
    // The panel ends at 5 + gridHeight + 45, so the buttons begin 6 pixels below it.
    layout.OkPosition = QPoint(okX, gridHeight + 56);
    layout.SavePosition = QPoint(okX + 80, gridHeight + 56);
    return layout;
}

ValueWindowLayout ParamsWindowLayout(bool inputs, const QList<ParamRow>& rows)
{
    // Counts the parameters without the header. With none, the grid is 29 pixels high and shows
    // only its headings.
    const int n = int(rows.size());
    ValueWindowLayout layout;
    layout.Caption = ParamsCaption(inputs);
    layout.PanelColour = ParamPanelColour;
    layout.LabelColour = Qt::black;
    layout.Size = QSize(Scrolls(n) ? 466 : 450, VisibleRows(n) * GridRowStep + 146);
    GridLayout grid;
    grid.ColumnWidths = {120, 120, 120};
    grid.Cells = ParamCells(rows);
    const int gridWidth = Scrolls(n) ? 382 : 366;
    const int gridHeight = VisibleRows(n) * GridRowStep + 29;
    grid.Geometry = QRect(20, 20, gridWidth, gridHeight);
    layout.Grids = {grid};
    layout.Panel = QRect(7, 7, gridWidth + 40, gridHeight + 41);
    const int clientWidth = layout.Size.width() - WindowFrame.width();
    layout.OkPosition = QPoint((clientWidth - OkButtonSize.width()) / 2, layout.Panel.bottom() + 1 + 7);
    return layout;
}

QString InputCaption(bool inProcedure)
{
    return inProcedure ? QStringLiteral("Ввод значений входных параметров процедуры") : QStringLiteral("   Ввод данных");
}

QString InputLabel(const QString& targetName, bool isVariable)
{
    return QStringLiteral("Введите значение ") +
           (isVariable ? QStringLiteral("переменной ") : QStringLiteral("элемента таблицы ")) + targetName +
           QStringLiteral(":");
}

// The text is parsed again when OK is pressed, so 15 digits are used: with the 6 of the memory
// windows, confirming an untouched value could alter it noticeably.
QString InputEditText(Real shown)
{
    return shown == UndefValue ? QString() : FormatGeneral(shown, 15);
}

Real StoredInputValue(Real typed, std::uint8_t targetType)
{
    return targetType == TypeInt ? std::nearbyint(typed) : typed;
}

// The closing "; " lets entries be appended to one another directly.
QString ControlProtocolEntry(const QString& targetName, Real value)
{
    return targetName + QStringLiteral(" = ") + FormatGeneral(value, 8) + QStringLiteral("; ");
}


// Unlike the layout, which keeps an empty grid but hides it, this leaves the empty side out. With
// real variables only, Grids[0] is therefore the real grid, and with no variables both lists are
// empty.
ValueWindowContents VariablesWindowContents(const ValueStore& store, const MemoryView& view)
{
    const VariableGrids grids = VariablesCells(store, view);
    ValueWindowContents contents{MemoryCaption(QStringLiteral("Переменные"), view), {}, {}};
    for (int side = 0; side < 2; ++side)
        if (grids.Counts[side] > 0) {
            contents.Labels << VariableGridLabels[side];
            contents.Grids << CellTexts(grids.Cells[side]);
        }
    return contents;
}

ValueWindowContents TablesWindowContents(const StoreTables& tables, TableRef ref, const MemoryView& view)
{
    const TableView table = ViewTable(tables, ref);
    return {MemoryCaption(QStringLiteral("Таблицы"), view), {TableLabel(tables, ref)},
            {CellTexts(TableGrid(table, view.ValuesShown).Cells)}};
}

ValueWindowContents BlockTableWindowContents(const StoreTables& tables, TableRef ref, const QString& captionPrefix)
{
    const TableView table = ViewTable(tables, ref);
    return {BlockTableCaption(captionPrefix, table), {TableLabel(tables, ref)}, {CellTexts(TableGrid(table, true).Cells)}};
}

// The label list is empty because the parameter window has no labels.
ValueWindowContents ParamsWindowContents(bool inputs, const QList<ParamRow>& rows)
{
    return {ParamsCaption(inputs), {}, {CellTexts(ParamCells(rows))}};
}
