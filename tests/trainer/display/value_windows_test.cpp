// The value windows as the pupil sees them, shown through services that a test answers, and the
// rich-text fields of the guidance texts.

#include "trainer/display/help_edit.h"
#include "trainer/display/value_windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records what a window asked for and answers the modal showing with `answer`.
class TestServices : public WindowServices {
public:
    // A test replaces this to act as the pupil. It runs inside showModal, with no event loop, so
    // everything it clicks has taken effect by the time showModal returns.
    std::function<void(QDialog&)> answer = [](QDialog& dialog) { dialog.accept(); };
    QList<QPoint> pointerMoves;
    QWidget* focusWhenShown = nullptr;
    int shown = 0;

    void showModal(QDialog& dialog) override
    {
        ++shown;
        // Read before the answer runs, since typing and clicking may move the focus.
        // QWidget::focusWidget gives the child that last asked for the focus, even if the dialog
        // is not the active window.
        focusWhenShown = dialog.focusWidget();
        answer(dialog);
    }
    void movePointer(const QPoint& point) override { pointerMoves << point; }
};

// Row 0 is the fixed header, rows 1.. the data rows, as the pupil reads them.
QStringList RowTexts(const QTableWidget* grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c) {
        // QTableWidget keeps its header apart from its rows, hence the shift by one. Both lookups
        // return null for a cell without an item, which is read as empty text.
        const QTableWidgetItem* item = row == 0 ? grid->horizontalHeaderItem(c) : grid->item(row - 1, c);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

// One integer variable X, a real vector B of length 4, and three input items: X, B[2+1], and B[9],
// which lies outside the vector. The store and the sink are declared ahead of the evaluation
// context because members are built in that order and the context is made from both.
struct InputFixture {
    ValueStore store;
    RecordingSink sink;
    EvalContext eval{store, sink};
    ItemList list;
    QString protocol;

    InputFixture()
    {
        store.Vars[1] = VarElem{QStringLiteral("X"), TypeInt, UndefValue};
        store.VarCount = 1;
        // The elements are not set, so they keep the 0 of a fresh store. The test of the index out
        // of range relies on this to see that nothing was written.
        store.Vects[1].Name = QStringLiteral("B");
        store.Vects[1].VarType = TypeReal;
        store.Vects[1].Len = 4;
        store.VectCount = 1;
        list.List.Items[1] = InOutElem{ItemVar, 1, {}, {}};
        list.List.Items[2] = InOutElem{ItemVector, 1, QStringLiteral("2+1"), {}};
        list.List.Items[3] = InOutElem{ItemVector, 1, QStringLiteral("9"), {}};
        list.List.Count = 3;
    }
    InputRequest request(int item, bool demo = false, Real demoValue = UndefValue)
    {
        InputRequest r;
        // The request points at the fixture's own list, so the fixture has to outlive any form
        // built from it.
        r.List = &list;
        r.ItemNo = item;
        r.DemoInput = demo;
        r.DemoValue = demoValue;
        r.ControlTest = true;
        return r;
    }
};

TEST(InputWindow, TypedValueIsConvertedRoundedStoredAndProtocolled)
{
    InputFixture f;
    TestServices services;
    TInputForm form(f.eval, f.request(1), f.protocol);
    // The answer refers to the form, so it can be set only after the form is built, and it must be
    // in place before showModal calls it.
    services.answer = [&](QDialog&) {
        EXPECT_FALSE(form.EditVar->isReadOnly());
        form.EditVar->setText(QStringLiteral("2.6"));
        form.OkBtn->click();
    };
    form.showModal(services);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("   Ввод данных"));
    EXPECT_EQ(form.LabVar1->text(), QStringLiteral("Введите значение переменной X:"));
    EXPECT_EQ(services.focusWhenShown, form.EditVar);
    EXPECT_TRUE(services.pointerMoves.isEmpty());
    // X is an integer, so 2.6 is rounded on its way into the store, and the protocol records the
    // rounded 3 rather than the typed text.
    EXPECT_EQ(f.store.Vars[1].Value, 3.0L);
    EXPECT_EQ(f.protocol, QStringLiteral("X = 3; "));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(InputWindow, FaultyTextIsReportedAndTheWindowStaysOpen)
{
    InputFixture f;
    TestServices services;
    TInputForm form(f.eval, f.request(2), f.protocol);
    services.answer = [&](QDialog&) {
        // The comma is not accepted as a decimal separator. Positions count from 1, so the fault
        // is reported at 2.
        form.EditVar->setText(QStringLiteral("2,5"));
        form.OkBtn->click();
        EXPECT_EQ(f.sink.single(), QStringLiteral("Ошибка ввода в позиции:  2"));
        // Rejected is also the result a dialog has before it is finished, so this shows that the
        // first click did not accept it. The second attempt then happens within the same showing.
        EXPECT_EQ(form.result(), QDialog::Rejected);  // still open
        form.EditVar->setText(QStringLiteral("-0.25"));
        form.OkBtn->click();
    };
    form.showModal(services);
    // The label carries the evaluated index, 2+1 = 3, and the value goes to that same element.
    EXPECT_EQ(form.LabVar1->text(), QStringLiteral("Введите значение элемента таблицы B[3]:"));
    EXPECT_EQ(f.store.Vects[1].Elem[3], -0.25L);
    EXPECT_EQ(f.protocol, QString());  // only variables go to the protocol
}

TEST(InputWindow, DemoInputShowsThePreparedValueReadOnlyWithFocusAndPointerOnOk)
{
    InputFixture f;
    TestServices services;
    TInputForm form(f.eval, f.request(1, true, -2), f.protocol);
    services.answer = [&](QDialog&) { form.OkBtn->click(); };
    form.show();  // placed, so the pointer target is a screen point
    form.showModal(services);
    EXPECT_EQ(form.EditVar->text(), QStringLiteral("-2"));
    EXPECT_TRUE(form.EditVar->isReadOnly());
    EXPECT_EQ(services.focusWhenShown, form.OkBtn);
    ASSERT_EQ(services.pointerMoves.size(), 1);
    // The pointer target is built from the window's frame corner, the button's position and a
    // fixed offset of 40 by 32, so it depends on where the window stands when it is shown.
    EXPECT_EQ(services.pointerMoves[0], form.frameGeometry().topLeft() + form.OkBtn->pos() + QPoint(40, 32));
    EXPECT_EQ(f.store.Vars[1].Value, -2.0L);
}

TEST(InputWindow, IndicesOutOfRangeLeaveAnEmptyDisabledWindowThatStoresNothing)
{
    InputFixture f;
    TestServices services;
    TInputForm form(f.eval, f.request(3), f.protocol);
    services.answer = [&](QDialog&) { form.OkBtn->click(); };
    form.showModal(services);
    EXPECT_TRUE(form.Failed());
    EXPECT_EQ(form.LabVar1->text(), QString());
    EXPECT_FALSE(form.EditVar->isEnabled());
    // Exactly one message, although OK was clicked too: accepting a failed window does not report
    // the fault again.
    EXPECT_EQ(f.sink.messages.size(), 1u);  // the index fault, shown by the evaluation
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(f.store.Vects[1].Elem[i], 0.0L);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(MemoryWindows, ShowTheirCellsCaptionsAndSizes)
{
    ValueStore store;
    store.Vars[1] = VarElem{QStringLiteral("M"), TypeInt, 12};
    store.Vars[2] = VarElem{QStringLiteral("N"), TypeInt, UndefValue};
    store.Vars[3] = VarElem{QStringLiteral("NOD"), TypeInt, 6};
    store.VarCount = 3;
    TOutVarForm vars(store, {true, false});
    EXPECT_EQ(vars.windowTitle(), QStringLiteral(" Переменные программы. Выходные значения"));
    // The layout gives the outer size of a window, whereas size() of a widget leaves out the
    // frame, so the frame is subtracted.
    EXPECT_EQ(vars.size(), QSize(434, 3 * 25 + 137) - WindowFrame);
    EXPECT_EQ(RowTexts(vars.GridInt(), 0), QStringList({"Имя", "Значение"}));
    EXPECT_EQ(RowTexts(vars.GridInt(), 2), QStringList({"N", "..."}));
    EXPECT_EQ(RowTexts(vars.GridInt(), 3), QStringList({"NOD", "6"}));
    // Item rows do not count the header, so item row 2 is the third variable, NOD. The name is
    // bold and its value is not.
    EXPECT_TRUE(vars.GridInt()->item(2, 0)->font().bold());
    EXPECT_FALSE(vars.GridInt()->item(2, 1)->font().bold());
    EXPECT_FALSE(vars.GridInt()->isHidden());
    EXPECT_TRUE(vars.GridReal()->isHidden());
    EXPECT_EQ(vars.Panel1->palette().color(QPalette::Window), QColor(255, 255, 221));

    TestServices services;
    // The second argument puts the focus on OK and moves the pointer once, as in the demonstration
    // input.
    vars.showModal(services, true);
    EXPECT_EQ(services.focusWhenShown, vars.OkBtn);
    EXPECT_EQ(services.pointerMoves.size(), 1);

    store.Matrs[1].Name = QStringLiteral("M");
    store.Matrs[1].VarType = TypeReal;
    store.Matrs[1].RowCount = 3;
    store.Matrs[1].ColCount = 4;
    // Just this element is set. The others hold the 0 of a fresh store, not UndefValue, which is
    // why the row below shows zeros instead of dots.
    store.Matrs[1].Elem[3][4] = 0.125L;
    store.MatrCount = 1;
    TOutTablForm table(store, {KindMatrix, 1}, {true, false});
    EXPECT_EQ(table.size(), QSize(377, 104 + 113) - WindowFrame);
    EXPECT_EQ(table.GridArr()->rowCount(), 3);  // and the header
    EXPECT_EQ(table.GridArr()->columnCount(), 5);
    EXPECT_EQ(RowTexts(table.GridArr(), 3), QStringList({"3", "0", "0", "0", "0.125"}));
    EXPECT_EQ(table.Labels[0]->text(), QStringLiteral("Вещественная матрица  M[1..3,1..4]"));

    RecordingSink sink;
    TOutPutForm output(store, {KindMatrix, 1}, QStringLiteral("Вывод.  Таблица  "), false, services, sink);
    EXPECT_EQ(output.windowTitle(), QStringLiteral("Вывод.  Таблица  \"M\""));
    EXPECT_TRUE(output.SaveBtn->isHidden());
    EXPECT_EQ(output.Panel1->palette().color(QPalette::Window), QColor(224, 255, 208));

    TOutProcParForm params(true, {{QStringLiteral("A"), QStringLiteral("N"), 16}, {QStringLiteral("B"), QStringLiteral("S"), UndefValue}});
    EXPECT_EQ(RowTexts(params.Grid(), 0), QStringList({"Фактические", "Формальные", "Значения"}));
    EXPECT_EQ(RowTexts(params.Grid(), 2), QStringList({"B", "S", "   "}));
}

TEST(HelpFields, ParagraphsIndentsAndFonts)
{
    QTextEdit edit;
    HelpField field;
    ShowProblem(field, 1, 3, QStringLiteral("Y = -5"), QString());
    ShowHelpField(edit, field);
    // The hyphen of the problem text comes out as a real minus sign, so texts have to be compared
    // with MinusSign.
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Задача 3:     Y = ") + MinusSign + QStringLiteral("5"));
    const QTextBlock block = edit.document()->firstBlock();
    EXPECT_EQ(block.blockFormat().leftMargin(), 50);
    // The negative indent cancels the margin for the first line: it starts at 0, and wrapped lines
    // start at 50.
    EXPECT_EQ(block.blockFormat().textIndent(), -50);
    QTextCursor cursor(block);
    // A cursor without a selection reports the format of the character before it, so position 2
    // tests the second letter of the heading. The + 1 further down reads the minus sign in the
    // same way.
    cursor.setPosition(2);
    EXPECT_TRUE(cursor.charFormat().fontUnderline());
    EXPECT_TRUE(cursor.charFormat().font().bold());
    cursor.setPosition(int(edit.toPlainText().indexOf(MinusSign)) + 1);
    EXPECT_FALSE(cursor.charFormat().fontUnderline());
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::black));

    // Showing a second field replaces the earlier text. Each line becomes a paragraph of its own:
    // a plain one has a first-line indent of 10, an indented one takes the given number as its
    // left margin.
    ShowHelpField(edit, HelpField{{HelpLine(QStringLiteral("Первая")), HelpLine(QStringLiteral("Вторая")),
                                   IndentedLine(93, QStringLiteral("Третья"))}});
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Первая\nВторая\nТретья"));
    EXPECT_EQ(edit.document()->firstBlock().blockFormat().textIndent(), 10);
    EXPECT_EQ(edit.document()->lastBlock().blockFormat().leftMargin(), 93);
}

}  // namespace
