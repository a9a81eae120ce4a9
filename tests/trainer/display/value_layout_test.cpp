// Sizes, positions, captions and cell texts of the value windows, without a window.

#include "trainer/display/value_layout.h"

#include <gtest/gtest.h>

namespace {

// Entries count from 1: the counter is raised before it is used as an index, so the first variable
// goes into Vars[1] and slot 0 stays unused. The value is stored as given, without rounding to the
// type, so an integer variable can hold 2.6 and a test can watch the display round it.
void AddVar(ValueStore& store, const char* name, std::uint8_t type, Real value = UndefValue)
{
    VarElem& var = store.Vars[++store.VarCount];
    var.Name = QString::fromUtf8(name);
    var.VarType = type;
    var.Value = value;
}

// The returned index is what a TableRef needs to name this vector. Elements are also numbered from
// 1, and those beyond the length keep whatever the store was created with.
int AddVector(ValueStore& store, const char* name, std::uint8_t type, int length)
{
    VectElem& vect = store.Vects[++store.VectCount];
    vect.Name = QString::fromUtf8(name);
    vect.VarType = type;
    vect.Len = length;
    for (int i = 1; i <= length; ++i)
        vect.Elem[i] = UndefValue;
    return store.VectCount;
}

int AddMatrix(ValueStore& store, const char* name, std::uint8_t type, int rows, int columns)
{
    MatrElem& matr = store.Matrs[++store.MatrCount];
    matr.Name = QString::fromUtf8(name);
    matr.VarType = type;
    matr.RowCount = std::uint8_t(rows);
    matr.ColCount = std::uint8_t(columns);
    // The whole array is filled, not just the declared rows and columns, so a cell a test leaves
    // unset reads as undefined rather than as a zero.
    for (auto& row : matr.Elem)
        row.fill(UndefValue);
    return store.MatrCount;
}

// Row 0 of a layout grid is its header, so data row n is found at index n. The row is not checked
// and must lie below rowCount().
QStringList CellTexts(const GridLayout& grid, int row)
{
    QStringList texts;
    for (const GridCell& cell : grid.Cells[row])
        texts << cell.Text;
    return texts;
}

// The two text functions treat one value differently. The memory text rounds integers, with halves
// going to the even neighbour (2.5 gives 2, -7.5 gives -8), and cuts reals to six significant
// digits. The parameter text takes no type, so 2.6 stays 2.6 and up to fifteen digits survive. The
// row with 9.995e19 shows that a value need not equal UndefValue exactly to count as undefined.
TEST(ValueTexts, UndefinedRoundedAndGeneralFormat)
{
    struct Case {
        Real value;
        std::uint8_t type;
        const char* memory;
        const char* param;
    };
    const Case cases[] = {
        {UndefValue, TypeReal, "...", "   "},
        {9.995e19L, TypeInt, "...", "   "},
        {2.6L, TypeInt, "3", "2.6"},
        {2.5L, TypeInt, "2", "2.5"},
        {-7.5L, TypeInt, "-8", "-7.5"},
        {3.14159265358979L, TypeReal, "3.14159", "3.14159265358979"},
        {1e-7L, TypeReal, "1E-7", "1E-7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MemoryValueText(c.value, c.type), QString::fromUtf8(c.memory));
        EXPECT_EQ(ParamValueText(c.value), QString::fromUtf8(c.param));
    }
    // Storing rounds by the same half-to-even rule as the display, so what is kept for an integer
    // agrees with what the memory window shows. A real passes through unchanged.
    EXPECT_EQ(StoredInputValue(2.6L, TypeInt), 3.0L);
    EXPECT_EQ(StoredInputValue(2.5L, TypeInt), 2.0L);
    EXPECT_EQ(StoredInputValue(2.6L, TypeReal), 2.6L);
    // An undefined value leaves the edit field empty, with neither the dots nor the blanks the
    // windows use.
    EXPECT_EQ(InputEditText(UndefValue), QString());
    EXPECT_EQ(InputEditText(5.5L), QStringLiteral("5.5"));
    EXPECT_EQ(InputLabel(QStringLiteral("B[3]"), false), QStringLiteral("Введите значение элемента таблицы B[3]:"));
    EXPECT_EQ(InputLabel(QStringLiteral("X"), true), QStringLiteral("Введите значение переменной X:"));
    EXPECT_EQ(InputCaption(false), QStringLiteral("   Ввод данных"));
    EXPECT_EQ(InputCaption(true), QStringLiteral("Ввод значений входных параметров процедуры"));
    // The protocol keeps eight significant digits, more than the six of the memory text, and ends
    // an entry with a semicolon and a space so that entries can be appended to one another.
    EXPECT_EQ(ControlProtocolEntry(QStringLiteral("X"), 1.0L / 3), QStringLiteral("X = 0.33333333; "));
}

// The longer list sets the height, capped at five rows of 25. A grid with more than five entries
// becomes 16 wider, and the window grows by the same amount. With 6 integers and 2 reals the first
// grid goes from 186 to 202 and the window from 434 to 450; with 7 and 9 both grids grow and the
// window reaches 466.
TEST(VariablesWindow, SizesByListLengths)
{
    struct Case {
        int ints, reals;
        QSize size;
        int intGridWidth, realGridWidth;
        int panelWidth;
    };
    const Case cases[] = {
        {3, 0, QSize(434, 3 * 25 + 137), 186, 186, 412},
        {1, 1, QSize(434, 25 + 137), 186, 186, 412},
        {5, 2, QSize(434, 5 * 25 + 137), 186, 186, 412},
        {6, 2, QSize(450, 5 * 25 + 137), 202, 186, 428},
        {7, 9, QSize(466, 5 * 25 + 137), 202, 202, 444},
    };
    for (const Case& c : cases) {
        ValueStore store;
        for (int i = 0; i < c.ints; ++i)
            AddVar(store, "I", TypeInt, i);
        for (int i = 0; i < c.reals; ++i)
            AddVar(store, "R", TypeReal, i + 0.5L);
        const ValueWindowLayout layout = VariablesWindowLayout(store, {true, false});
        EXPECT_EQ(layout.Size, c.size) << c.ints << "," << c.reals;
        // This check is fatal because the lines below index both grids. Both exist even when one
        // list is empty; an empty list of reals merely makes its grid invisible, at the usual
        // width of 186.
        ASSERT_EQ(layout.Grids.size(), 2);
        EXPECT_EQ(layout.Grids[0].Geometry.width(), c.intGridWidth);
        EXPECT_EQ(layout.Grids[1].Geometry.width(), c.realGridWidth);
        EXPECT_EQ(layout.Grids[0].Geometry.left(), 22);
        EXPECT_EQ(layout.Grids[1].Geometry.left(), 22 + c.intGridWidth + 14);
        // The header counts as a row, and the cap of five limits the height alone: seven integers
        // still give eight rows.
        EXPECT_EQ(layout.Grids[0].rowCount(), c.ints + 1);
        EXPECT_EQ(layout.Grids[1].Visible, c.reals > 0);
        EXPECT_EQ(layout.Panel.width(), c.panelWidth);
        // The button is centred with integer division, so the odd pixel is dropped: a panel of 412
        // gives (412 - 53) / 2 = 179.
        EXPECT_EQ(layout.OkPosition.x(), (c.panelWidth - 53) / 2);
    }
}

TEST(VariablesWindow, CaptionsAndCells)
{
    ValueStore store;
    AddVar(store, "X", TypeInt, 2.6L);
    AddVar(store, "Y", TypeReal, 5.5L);
    AddVar(store, "Z", TypeReal);
    const ValueWindowLayout results = VariablesWindowLayout(store, {true, false});
    EXPECT_EQ(results.Caption, QStringLiteral(" Переменные программы. Выходные значения"));
    EXPECT_EQ(CellTexts(results.Grids[0], 0), QStringList({"Имя", "Значение"}));
    EXPECT_EQ(CellTexts(results.Grids[0], 1), QStringList({"X", "3"}));
    EXPECT_EQ(CellTexts(results.Grids[1], 1), QStringList({"Y", "5.5"}));
    EXPECT_EQ(CellTexts(results.Grids[1], 2), QStringList({"Z", "..."}));
    EXPECT_TRUE(results.Grids[1].Cells[1][0].Bold);
    EXPECT_FALSE(results.Grids[1].Cells[1][1].Bold);
    EXPECT_EQ(results.PanelColour, QColor(255, 255, 221));
    EXPECT_EQ(results.LabelColour, QColor(80, 80, 0));
    // The first flag of the view says whether values are shown, the second whether the memory
    // belongs to a procedure. With values hidden, X reads as dots although the store holds 2.6 for
    // it.
    const ValueWindowLayout allocated = VariablesWindowLayout(store, {false, true});
    EXPECT_EQ(allocated.Caption, QStringLiteral(" Переменные процедуры. Выделение памяти"));
    EXPECT_EQ(CellTexts(allocated.Grids[0], 1), QStringList({"X", "..."}));
}

TEST(TablesWindow, MatrixAndVectorSizes)
{
    ValueStore store;
    const int m = AddMatrix(store, "M", TypeReal, 3, 4);
    store.Matrs[m].Elem[1][1] = 1.5L;
    const ValueWindowLayout matrix = TablesWindowLayout(store, {KindMatrix, m}, {true, false});
    const GridLayout& grid = matrix.Grids[0];
    EXPECT_EQ(grid.rowCount(), 4);
    // The row numbers take a column of their own, so four matrix columns give five. The width is 4
    // * 65 + 55 = 315 and the height 3 * 25 + 29 = 104; the window adds 62 and 113 to these.
    EXPECT_EQ(grid.ColumnWidths.size(), 5);
    EXPECT_EQ(grid.Geometry.height(), 104);
    EXPECT_EQ(grid.Geometry.width(), 315);
    EXPECT_EQ(matrix.Size.width(), 377);
    // The constant 158 includes 16 that a grid gets when it has more than five columns. This
    // matrix has four, so the 16 is taken off again: 217 = 104 + 113.
    EXPECT_EQ(matrix.Size.height(), 3 * 25 + 158 - 16);
    EXPECT_EQ(CellTexts(grid, 0), QStringList({"", "1", "2", "3", "4"}));
    EXPECT_EQ(CellTexts(grid, 1), QStringList({"1", "1.5", "...", "...", "..."}));
    EXPECT_EQ(TableLabel(store, {KindMatrix, m}), QStringLiteral("Вещественная матрица  M[1..3,1..4]"));
    EXPECT_EQ(matrix.Caption, QStringLiteral(" Таблицы программы. Выходные значения"));

    const int v = AddVector(store, "B", TypeInt, 8);
    const ValueWindowLayout vector = TablesWindowLayout(store, {KindVector, v}, {false, false});
    EXPECT_EQ(vector.Grids[0].Geometry.width(), 202);
    EXPECT_EQ(vector.Size.height(), 267);
    // The grid is 202 wide, which would give 264 with the margins, but the window does not go
    // below 258 + 62 = 320. The panel follows the window, 22 narrower.
    EXPECT_EQ(vector.Size.width(), 320);  // content narrower than 258
    EXPECT_EQ(vector.Panel.width(), 298);
    EXPECT_EQ(vector.Grids[0].rowCount(), 9);
    EXPECT_EQ(CellTexts(vector.Grids[0], 0), QStringList({"", ""}));
    EXPECT_EQ(CellTexts(vector.Grids[0], 3), QStringList({"3", "..."}));
    EXPECT_EQ(TableLabel(store, {KindVector, v}), QStringLiteral("Целый вектор  B[1..8]"));
    EXPECT_EQ(vector.Caption, QStringLiteral(" Таблицы программы. Выделение памяти"));

    const int wide = AddMatrix(store, "W", TypeInt, 10, 10);
    const ValueWindowLayout big = TablesWindowLayout(store, {KindMatrix, wide}, {true, false});
    // Ten rows and ten columns exceed the cap of five both ways, so the grid gains 16 in width and
    // in height: 325 + 55 + 16 = 396 by 125 + 29 + 16 = 170.
    EXPECT_EQ(big.Grids[0].Geometry.size(), QSize(5 * 65 + 55 + 16, 5 * 25 + 45));
    EXPECT_EQ(big.Size, QSize(5 * 65 + 55 + 16 + 62, 5 * 25 + 158));

    // A reference outside the store shows an empty table rather than reading beyond it.
    const ValueWindowLayout missing = TablesWindowLayout(store, {KindVector, 9}, {true, false});
    EXPECT_EQ(missing.Grids[0].rowCount(), 1);
}

TEST(BlockTableWindow, SizesButtonsAndAlwaysShownValues)
{
    ValueStore store;
    const int v = AddVector(store, "B", TypeReal, 16);
    store.Vects[v].Elem[2] = 1.0L / 3;
    const ValueWindowLayout layout = BlockTableWindowLayout(store, {KindVector, v}, QStringLiteral("Ввод.  Таблица  "), false);
    EXPECT_EQ(layout.Caption, QStringLiteral("Ввод.  Таблица  \"B\""));
    // The same grid width as for the vector above, but this window has no lower limit of 320: it
    // is 202 + 62 = 264 wide.
    const int e = 202;
    EXPECT_EQ(layout.Size, QSize(e + 62, 5 * 25 + 29 + 113));
    EXPECT_EQ(layout.OkPosition, QPoint((e - 13) / 2, 5 * 25 + 29 + 56));
    // No memory view is passed here, so defined elements appear in any case and dots mean an
    // element that really is undefined.
    EXPECT_EQ(CellTexts(layout.Grids[0], 1), QStringList({"1", "..."}));
    EXPECT_EQ(CellTexts(layout.Grids[0], 2), QStringList({"2", "0.333333"}));
    EXPECT_EQ(layout.PanelColour, QColor(224, 255, 208));
    EXPECT_EQ(layout.LabelColour, QColor(0, 96, 0));
    const ValueWindowLayout saving = BlockTableWindowLayout(store, {KindVector, v}, QStringLiteral("Вывод.  Таблица  "), true);
    // With a save button the pair is centred together: OK moves left to (202 - 93) / 2 = 54, and
    // the save button follows 80 further on, at 134.
    EXPECT_EQ(saving.OkPosition.x(), (e - 93) / 2);
    EXPECT_EQ(saving.SavePosition.x(), (e - 93) / 2 + 80);
}

TEST(ParamsWindow, SizesAndCells)
{
    QList<ParamRow> rows{{QStringLiteral("A"), QStringLiteral("N"), 16}, {QStringLiteral("S"), QStringLiteral("T"), UndefValue}};
    const ValueWindowLayout two = ParamsWindowLayout(true, rows);
    EXPECT_EQ(two.Caption, QStringLiteral(" Входные параметры процедуры "));
    EXPECT_EQ(two.Size, QSize(450, 2 * 25 + 146));
    EXPECT_EQ(two.Grids[0].Geometry, QRect(20, 20, 366, 2 * 25 + 29));
    EXPECT_EQ(two.Panel.size(), QSize(406, 2 * 25 + 29 + 41));
    EXPECT_EQ(CellTexts(two.Grids[0], 0), QStringList({"Фактические", "Формальные", "Значения"}));
    // An undefined parameter shows as three blanks, where the memory windows show dots.
    EXPECT_EQ(CellTexts(two.Grids[0], 2), QStringList({"S", "T", "   "}));
    // Five more rows bring the list to seven, past the cap of five. The height then stops at 5 *
    // 25 + 146 while the grid and the window each become 16 wider.
    while (rows.size() < 7)
        rows << ParamRow{QStringLiteral("P"), QStringLiteral("Q"), 1};
    const ValueWindowLayout seven = ParamsWindowLayout(false, rows);
    EXPECT_EQ(seven.Caption, QStringLiteral(" Выходные параметры процедуры "));
    EXPECT_EQ(seven.Size, QSize(466, 5 * 25 + 146));
    EXPECT_EQ(seven.Grids[0].Geometry.width(), 382);
    EXPECT_EQ(seven.PanelColour, QColor(224, 240, 255));
}

// What the executor tells of a window, without a font, is what the window's layout lists.
ValueWindowContents ListedBy(const ValueWindowLayout& layout)
{
    ValueWindowContents listed{layout.Caption, {}, {}};
    // Labels are taken over unfiltered while invisible grids are skipped, so the layout itself has
    // to leave out the label of a grid it hides.
    for (const LabelPlace& label : layout.Labels)
        listed.Labels << label.Text;
    for (const GridLayout& grid : layout.Grids) {
        if (!grid.Visible)
            continue;
        QList<QStringList> rows;
        for (int row = 0; row < grid.rowCount(); ++row)
            rows << CellTexts(grid, row);
        listed.Grids << rows;
    }
    return listed;
}

TEST(WindowContents, AreWhatTheLayoutsList)
{
    ValueStore store;
    AddVar(store, "k", TypeInt, 3);
    AddVar(store, "S", TypeReal, 2.5);
    AddVar(store, "X", TypeReal);
    AddVector(store, "B", TypeInt, 7);
    store.Vects[1].Elem[2] = 5;
    AddMatrix(store, "M", TypeReal, 2, 3);
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        // The flags are set opposite to each other, so the two passes cover a procedure with
        // hidden values and a program with shown ones.
        const MemoryView view{shown, !shown};
        EXPECT_EQ(VariablesWindowContents(store, view), ListedBy(VariablesWindowLayout(store, view)));
        for (const TableRef table : {TableRef{KindVector, 1}, TableRef{KindMatrix, 1}}) {
            EXPECT_EQ(TablesWindowContents(store, table, view), ListedBy(TablesWindowLayout(store, table, view)));
            EXPECT_EQ(BlockTableWindowContents(store, table, QStringLiteral("Ввод.  Таблица  ")),
                      ListedBy(BlockTableWindowLayout(store, table, QStringLiteral("Ввод.  Таблица  "), false)));
        }
    }
    // With no integers, both the integer grid and its label must be missing from the contents, not
    // present but empty.
    ValueStore onlyReals;
    AddVar(onlyReals, "R", TypeReal, 1);
    const ValueWindowContents reals = VariablesWindowContents(onlyReals, {true, false});
    EXPECT_EQ(reals.Labels, QStringList{QStringLiteral("Вещественные")});
    EXPECT_EQ(reals.Grids.size(), 1);
    const QList<ParamRow> rows{{QStringLiteral("A"), QStringLiteral("N"), 16}};
    EXPECT_EQ(ParamsWindowContents(false, rows), ListedBy(ParamsWindowLayout(false, rows)));
}

}  // namespace
