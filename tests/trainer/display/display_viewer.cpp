// Shows one picture or window of the display for a look under a virtual display:
//   display_viewer scheme <linear|sort|gcd> <full|simple>   the scheme picture and the trace panel
//   display_viewer cells <full|simple>                      one cell of every kind, with bad texts
//   display_viewer <input|vars|table|vector|output|params|help>
// Never installed; the windows are shown without a modal loop and stay until closed.

#include "example_schemes.h"
#include "trainer/display/help_edit.h"
#include "trainer/display/scheme_painter.h"
#include "trainer/display/trainer_fonts.h"
#include "trainer/display/value_windows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>

namespace {

// Shows one window built from fixed sample data, chosen by the first command-line word, and stays
// in the event loop until it is closed. The scheme and cell pictures are painted into a
// SchemePainter's off-screen bitmaps and copied into labels, so the painter can be a local that
// ends before the window appears. The value windows are made over one sample store; main keeps the
// store, evaluator, list, protocol and services static so that they outlive the windows. An
// unknown or absent word ends the program with code 2 and shows nothing.
QWidget* SchemeWindow(const QString& name, CellSet set)
{
    RecordingSink sink;
    SchemeState scheme = LoadExampleScheme(QStringLiteral(SCHEME_DATA_DIR "/") + name + QStringLiteral("_example.txt"), sink);
    // Row 4, column 1 becomes the current block, and both trace lines below name row 4 too, so
    // they fall in the band of the highlighted block.
    scheme.CurRow = 4;
    scheme.CurCol = 1;
    SchemePainter painter;
    // The bitmaps must exist before drawing or tracing. The field comes out smaller than the given
    // size: 1024 - 85 = 939 wide and 768 - 206 = 562 high.
    painter.BitmapsCreate(QSize(1024, 768));
    painter.setCellSet(set);
    painter.setBackColor(set == CellSet::Full ? MainBackColor : DemoBackColor);
    painter.DrawWholeSchemeH(scheme);
    // Clearing has to come before the two trace lines, as it would wipe them afterwards.
    painter.ClearBitmap(painter.traceBitmap());
    painter.Trace({4, TraceSlot::Condition, 1, QStringLiteral("M = 12 <> N = 5"), TraceInk::True});
    painter.Trace({4, TraceSlot::ConditionMark, 1, QStringLiteral("- Истина"), TraceInk::True});
    auto* window = new QWidget;
    auto* layout = new QHBoxLayout(window);
    auto* field = new QLabel;
    field->setPixmap(QPixmap::fromImage(painter.schemeBitmap()));
    auto* trace = new QLabel;
    // The trace bitmap is 3500 rows high; the top 562 match the height of the scheme picture
    // beside it.
    trace->setPixmap(QPixmap::fromImage(painter.traceBitmap().copy(0, 0, TraceWidth, 562)));
    layout->addWidget(field);
    layout->addWidget(trace);
    return window;
}

QWidget* CellsWindow(CellSet set)
{
    // Pairs of block kind and text, placed in this order. Empty, blank, overlong and incomplete
    // texts stand among the good ones: "3;C3;" names a loop but gives no parameter or bounds.
    const std::pair<int, const char*> cells[] = {
        {1, ""}, {2, ""}, {3, ""}, {3, "X, Y, Z"}, {4, "B, Nmb, a_very_long_list_of_names_that_does_not_fit"},
        {5, "Z := X+Y"}, {6, "Цел  B[1..16], Nmb[1..16];"}, {7, "Цел X;  Вещ  Y, Z;"},
        {8, "Sum(Вход: Цел 16; Вещ A; Выход: Вещ Total)"}, {10, ""}, {5, "   "}, {11, "M > N"}, {12, ""}, {13, ""},
        {14, ""}, {15, "1;C1;M <> N"}, {15, "3;Cycle1;k;1;16;1"}, {15, "2;C2;k > 5"}, {15, "3;C3;"},
        {16, "1;C1;M <> N"}, {16, "2;C2;k > 5"}, {17, "Sum(Вход: Цел N; Вещ B[1..N]; Выход: Вещ S)"}, {18, ""},
        {19, ""}, {20, ""}, {21, ""}};
    SchemeState scheme;
    int i = 0;
    for (const auto& [kind, text] : cells) {
        // The grid counts from 1, four cells to a row: entry 10 goes to row 10 / 4 + 1 = 3, column
        // 10 % 4 + 1 = 3.
        BlockElem& cell = scheme.Blocks(i / 4 + 1, i % 4 + 1);
        cell.Kind = std::uint8_t(kind);
        cell.Text = QString::fromUtf8(text);
        cell.Level = kind >= 15 && kind <= 16 ? 2 : 1;
        cell.Link = i == 10 ? LinkJoin : LinkDown;
        ++i;
    }
    // These bounds must cover the cells filled above: 26 entries at four to a row take six full
    // rows and two cells of a seventh.
    scheme.LastBlRow = 7;
    scheme.LastBlCol = 4;
    // The selected and the current cell are kept apart, because a selection hides the current
    // block's fill when both name the same cell.
    scheme.SelRow = 2;
    scheme.SelCol = 1;
    scheme.CurRow = 2;
    scheme.CurCol = 2;
    SchemePainter painter;
    // Worked back from the grid: with the margins of 85 and 206 taken off again, the field is 730
    // by 500, enough for 4 columns of 180 and 7 rows of 70.
    painter.BitmapsCreate(QSize(4 * 180 + 10 + 85, 7 * 70 + 10 + 206));
    painter.setCellSet(set);
    painter.setBackColor(set == CellSet::Full ? MainBackColor : DemoBackColor);
    painter.DrawWholeSchemeH(scheme);
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(painter.schemeBitmap()));
    return label;
}

ValueStore ExampleStore()
{
    ValueStore store;
    const char* names[] = {"i", "k", "X", "M", "N", "NOD", "Count"};
    // Slots count from 1 while v counts from 0, so "k" (v = 1) goes to slot 2 with the value 3,
    // and "X" (v = 2) is left undefined.
    for (int v = 0; v < 7; ++v)
        store.Vars[v + 1] = VarElem{QString::fromUtf8(names[v]), TypeInt, v == 2 ? UndefValue : Real(v * 3)};
    store.Vars[8] = VarElem{QStringLiteral("Y"), TypeReal, 5.5L};
    store.Vars[9] = VarElem{QStringLiteral("Z"), TypeReal, UndefValue};
    store.VarCount = 9;
    store.Vects[1].Name = QStringLiteral("B");
    store.Vects[1].Len = 16;
    // Elements 5, 10 and 15 stay undefined; the others vary, as element 3 gets 21 % 16 = 5.
    for (int e = 1; e <= 16; ++e)
        store.Vects[1].Elem[e] = e % 5 == 0 ? UndefValue : Real((e * 7) % 16);
    store.VectCount = 1;
    store.Matrs[1].Name = QStringLiteral("M");
    store.Matrs[1].VarType = TypeReal;
    store.Matrs[1].RowCount = 3;
    store.Matrs[1].ColCount = 4;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            store.Matrs[1].Elem[r][c] = r == 2 && c == 3 ? UndefValue : r + c / 3.0L;
    store.MatrCount = 1;
    return store;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    UseTrainerFonts();
    const QStringList args = app.arguments().mid(1);
    const QString what = args.value(0);
    static ValueStore store = ExampleStore();
    static RecordingSink sink;
    static EvalContext eval(store, sink);
    static ItemList list;
    static QString protocol;
    static WindowServices services;
    QWidget* window = nullptr;
    if (what == QStringLiteral("scheme")) {
        window = SchemeWindow(args.value(1, QStringLiteral("sort")), args.value(2) == QStringLiteral("simple") ? CellSet::Simple : CellSet::Full);
    } else if (what == QStringLiteral("cells")) {
        window = CellsWindow(args.value(1) == QStringLiteral("simple") ? CellSet::Simple : CellSet::Full);
    } else if (what == QStringLiteral("input")) {
        list.List.Items[1] = InOutElem{ItemVector, 1, QStringLiteral("3"), {}};
        list.List.Count = 1;
        InputRequest request;
        request.List = &list;
        request.ItemNo = 1;
        request.DemoInput = args.value(1) == QStringLiteral("demo");
        request.DemoValue = -2;
        auto* form = new TInputForm(eval, request, protocol);
        // No modal loop runs this form, so it is activated by hand before it is shown.
        form->FormActivate();
        window = form;
    } else if (what == QStringLiteral("vars")) {
        window = new TOutVarForm(store, {true, false});
    } else if (what == QStringLiteral("table")) {
        window = new TOutTablForm(store, {KindMatrix, 1}, {true, false});
    } else if (what == QStringLiteral("vector")) {
        window = new TOutTablForm(store, {KindVector, 1}, {false, false});
    } else if (what == QStringLiteral("output")) {
        window = new TOutPutForm(store, {KindVector, 1}, QStringLiteral("Вывод.  Таблица  "), false, services, sink);
    } else if (what == QStringLiteral("params")) {
        window = new TOutProcParForm(true, {{QStringLiteral("16"), QStringLiteral("N"), 16},
                                            {QStringLiteral("A"), QStringLiteral("B"), UndefValue},
                                            {QStringLiteral("Total"), QStringLiteral("S"), 3.14159265358979L}});
    } else if (what == QStringLiteral("help")) {
        auto* edit = new QTextEdit;
        edit->resize(500, 200);
        HelpField field;
        ShowProblem(field, 3, 2, QStringLiteral("Найти НОД двух чисел M и N; числа больше -1."), QStringLiteral("M = 12; N = 18; -> NOD = 6"));
        // The flag true adds a paragraph under the problem text; false would clear the field
        // first.
        ShowHelp(field, true, 40, 0, GuidanceContext{true, 3, {}, {}});
        ShowHelp(field, true, 2, 3, GuidanceContext{false, 3, {}, {}});
        ShowHelpField(*edit, field);
        window = edit;
    } else {
        return 2;
    }
    window->move(20, 20);
    window->show();
    return app.exec();
}
