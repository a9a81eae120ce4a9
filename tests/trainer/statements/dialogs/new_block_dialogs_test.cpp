// The dialogs of the branch, loop, table-declaration and call blocks on the offscreen platform:
// their look beside the other block dialogs, the fields filled from a block's text and joined back
// on OK, and a faulty field refused with the executor's message, the focus kept on it and the
// dialog kept open on OK.

#include "dialog_fixture.h"
#include "trainer/statements/dialogs/enter_call_dlg.h"
#include "trainer/statements/dialogs/enter_fork_dlg.h"
#include "trainer/statements/dialogs/enter_loop_dlg.h"
#include "trainer/statements/dialogs/enter_table_decl_dlg.h"
#include "trainer/statements/dialogs/test_lines_dlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace {

const QColor Maroon(0x80, 0, 0);

// Expected measurements of one dialog. The three buttons share one width, height and top edge, so
// just their left edges are listed, in the order OK, Cancel, Help that ExpectLook uses to pair
// them with buttons and captions.
struct Look {
    const char* caption;
    QSize size;
    std::array<int, 3> buttonsX;
    int buttonsY;
    const char* heading;
    QPoint headingAt;
};

}  // namespace

class NewDialogTest : public DialogTest {
protected:
    void ExpectLook(BlockDialog& dialog, const Look& look);
};

// Works on a dialog that has been constructed but not shown, so the sizes and positions must
// already be set by the constructor. A missing heading ends this helper alone, because ASSERT_NE
// returns from the function it stands in; the calling test goes on to its next dialog.
void NewDialogTest::ExpectLook(BlockDialog& dialog, const Look& look)
{
    // The caption is added to failures reported from here, which tells the four dialogs apart
    // since they share these lines.
    SCOPED_TRACE(look.caption);
    EXPECT_EQ(dialog.windowTitle(), Q(look.caption));
    EXPECT_EQ(dialog.size(), look.size);
    const QPushButton* buttons[] = {dialog.okButton(), dialog.cancelButton(), dialog.helpButton()};
    const char* texts[] = {"OK", "Отмена", "Справка"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->geometry(), QRect(look.buttonsX[i], look.buttonsY, 75, 25));
        EXPECT_EQ(buttons[i]->text(), Q(texts[i]));
        EXPECT_TRUE(buttons[i]->font().bold());
    }
    // Label compares the whole text, so spacing counts: the table dialog's heading is found only
    // with its two spaces between the words.
    QLabel* heading = Label(dialog, Q(look.heading));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->pos(), look.headingAt);
    EXPECT_TRUE(heading->font().bold() && heading->font().italic() && heading->font().underline());
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), Maroon);
    // findChildren searches recursively, so labels nested in group boxes are held to the same font
    // and width rules as those placed directly on the dialog.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        EXPECT_EQ(label->font().family(), "Times New Roman");
        // Qt reports a pixel size of -1 for a font that was set in points, so this also requires
        // the size to be given in pixels.
        EXPECT_EQ(label->font().pixelSize(), 13);
        // every label stays inside the dialog
        EXPECT_LE(label->mapTo(&dialog, QPoint(label->width(), 0)).x(), dialog.width()) << label->text().toStdString();
    }
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        EXPECT_FALSE(edit->accessibleName().isEmpty());
}

TEST_F(NewDialogTest, TheNewDialogsLookLikeTheOtherBlockDialogs)
{
    TEnterForkDlg fork(context);
    // The numbers follow one pattern: buttons 75 wide at 63, 144 and 225 leave gaps of 6, and 104
    // + 25 = 129 ends 4 pixels above the bottom edge at 133. The other three dialogs also keep 4
    // pixels there, for example 206 + 25 = 231 of 235 for the loop.
    ExpectLook(fork, {"   Блок  \"Ветвление\"", {356, 133}, {63, 144, 225}, 104, "Ветвление:", {14, 6}});
    EXPECT_EQ(fork.EditCond->geometry(), QRect(14, 70, 330, 23));

    TEnterLoopDlg loop(context);
    ExpectLook(loop, {"   Блок  \"Цикл\"", {356, 235}, {63, 144, 225}, 206, "Цикл:", {14, 6}});
    EXPECT_EQ(loop.KindBox->title(), Q(" Вид цикла: "));
    EXPECT_EQ(loop.EditName->geometry(), QRect(14, 120, 330, 23));
    EXPECT_EQ(loop.EditCond->geometry(), QRect(14, 166, 330, 23));
    // The step field lies in the same row as the condition field and ends at the same right edge,
    // 269 + 75 = 14 + 330 = 344. The two can overlap because they are shown for different kinds of
    // loop.
    EXPECT_EQ(loop.EditStep->geometry(), QRect(269, 166, 75, 23));

    TEnterTableDeclDlg tables(context);
    ExpectLook(tables, {"   Блок  \"Описание таблиц\"", {342, 208}, {57, 137, 217}, 179, "Описание  таблиц:", {18, 6}});
    EXPECT_EQ(tables.TablesBox->geometry(), QRect(16, 53, 310, 120));
    // geometry() is relative to the parent widget, so moving a field into or out of a group box
    // changes the numbers expected here.
    EXPECT_EQ(tables.EditReal->geometry(), QRect(16, 80, 279, 23));

    TEnterCallDlg call(context);
    ExpectLook(call, {"   Блок  \"Вызов процедуры\"", {356, 303}, {63, 144, 225}, 274, "Вызов процедуры:", {14, 6}});
    EXPECT_EQ(call.InBox->title(), Q(" Входные параметры: "));
    EXPECT_EQ(call.OutBox->geometry(), QRect(14, 186, 330, 78));
}

TEST_F(DialogTest, TheBranchDialogRefusesAFaultyConditionAndKeepsItsText)
{
    TEnterForkDlg dialog(context);
    // The exchange text is set before Show, and the next check finds it in the field once the
    // dialog is visible.
    dialog.CondText = Q("X >");
    Show(dialog);
    EXPECT_EQ(dialog.EditCond->text(), Q("X >"));
    dialog.EditCond->setFocus();
    Enter(dialog.EditCond);
    // Just the number of messages is checked, since the wording for a broken expression belongs to
    // the translator and not to this dialog.
    EXPECT_EQ(sink.messages.size(), 1u);  // the translator's box
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditCond);

    // Messages pile up in the sink, so it is emptied before each new stage; otherwise the refusal
    // above would count against the checks below.
    sink.clear();
    dialog.EditCond->clear();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(sink.messages.back().text, Q("Ошибка!\r\rНе задано логическое выражение\rв операторе ветвления."));
    EXPECT_TRUE(dialog.isVisible());  // OK keeps the dialog open over a faulty field
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditCond);
    // A refused OK must leave the exchange text as it was: the field is empty by now, yet the
    // caller still sees the old condition.
    EXPECT_EQ(dialog.CondText, Q("X >"));

    sink.clear();
    // The outer spaces are typed on purpose: the text taken on OK has lost them, while the spaces
    // inside the condition stay. The names X, Y, B and i come from the fixture's declarations,
    // without which the condition would be refused.
    Type(dialog.EditCond, Q(" (X > 0) AND (Y < B[i]) "));
    Enter(dialog.EditCond);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(QApplication::focusWidget(), dialog.okButton());
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.CondText, Q("(X > 0) AND (Y < B[i])"));
}

TEST_F(DialogTest, TheLoopDialogShowsTheFieldsOfItsKind)
{
    TEnterLoopDlg dialog(context);
    // The leading digit selects the kind of loop, 3 being the counted one. After the name come the
    // parameter, its first value, its last value and the step, which fill the five fields compared
    // below.
    dialog.LoopText = Q("3;Cycle1;i;1;16;1");
    Show(dialog);
    EXPECT_TRUE(dialog.ForRadio->isChecked());
    EXPECT_TRUE(dialog.EditStep->isVisible());
    EXPECT_FALSE(dialog.EditCond->isVisible());
    EXPECT_EQ(QStringList({dialog.EditName->text(), dialog.EditParam->text(), dialog.EditFrom->text(),
                           dialog.EditTo->text(), dialog.EditStep->text()}),
              QStringList({"Cycle1", "i", "1", "16", "1"}));

    // The click goes near the left edge instead of the default centre, because a radio button
    // reacts only over its indicator and caption, and the centre of a wide one may lie beyond
    // them.
    QTest::mouseClick(dialog.WhileRadio, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(dialog.EditCond->isVisible());
    EXPECT_FALSE(dialog.EditParam->isVisible());
    // The condition label is looked up by its current wording, which differs between the two
    // conditional kinds; Label would return nullptr if the text had not followed the radio button.
    EXPECT_TRUE(Label(dialog, Q("Введите условие продолжения цикла:"))->isVisible());
    QTest::mouseClick(dialog.UntilRadio, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Label(dialog, Q("Введите условие завершения цикла:"))->isVisible());
    dialog.EditCond->setFocus();
    Type(dialog.EditCond, Q("X >= 10"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The text is built from the fields of the chosen kind alone: the digit is now 2, the name is
    // kept, and the values i, 1, 16 and 1 of the former counted loop are gone.
    EXPECT_EQ(dialog.LoopText, Q("2;Cycle1;X >= 10"));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(DialogTest, TheKindIsChosenFirstAndALoopWithoutANameGetsOneOfItsOwn)
{
    SchemeState& scheme = context.Scheme;  // the scheme shown has a loop C1 already
    // The last used row is raised so that the loop head placed in row 2 lies inside the scheme,
    // where a search for names already taken can meet it.
    scheme.LastBlRow = 3;
    scheme.Blocks(2, 1).Kind = BkLoopHead;
    scheme.Blocks(2, 1).Text = Q("1;C1;X > 0");
    TEnterLoopDlg dialog(context);
    dialog.LoopText = "1;";  // a new loop
    Show(dialog);
    // The focus has to start in the empty name field, or the click on the radio button would not
    // test leaving that field without a complaint.
    ASSERT_EQ(QApplication::focusWidget(), dialog.EditName);
    QTest::mouseClick(dialog.ForRadio, Qt::LeftButton, {}, QPoint(5, 5));
    // The streamed part is evaluated only if the expectation fails, that is when there is a
    // message, so front() is not called on an empty list.
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text.toStdString();
    EXPECT_TRUE(dialog.ForRadio->isChecked());
    EXPECT_TRUE(dialog.EditParam->isVisible());

    // each condition's message names it as its label does
    const struct {
        QRadioButton* kind;
        const char* label;
        const char* message;
    } kinds[] = {
        {dialog.WhileRadio, "Введите условие продолжения цикла:", "Ошибка!\r\rНе задано условие продолжения\rв операторе цикла."},
        {dialog.UntilRadio, "Введите условие завершения цикла:", "Ошибка!\r\rНе задано условие завершения\rв операторе цикла."},
    };
    for (const auto& k : kinds) {
        sink.clear();
        QTest::mouseClick(k.kind, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(Label(dialog, Q(k.label))->isVisible());
        // click() presses the button without moving the focus, so the check comes from OK itself
        // and not from a field being left. The focus found in the condition field afterwards was
        // therefore put there by the refusal.
        dialog.okButton()->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(sink.single(), Q(k.message));
        EXPECT_EQ(QApplication::focusWidget(), dialog.EditCond);
    }
    EXPECT_EQ(dialog.EditName->text(), "C2");  // the first name the scheme's loops leave free
    dialog.EditCond->setText("X > 0");
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The digit is 2 because the last pass of the loop above chose the until kind.
    EXPECT_EQ(dialog.LoopText, Q("2;C2;X > 0"));
}

TEST_F(DialogTest, TheLoopDialogChecksEachFieldAsTheExecutorDoes)
{
    TEnterLoopDlg dialog(context);
    dialog.LoopText = "3;";  // a new for loop
    Show(dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditName);  // the pupil types at once
    // A step with a message is a refusal and has no next widget, so the focus must stay in its
    // field. A step without one is accepted and names the widget that Enter moves to. Order
    // matters: the accepted steps together leave a complete loop, which the OK checks after the
    // table rely on.
    const struct {
        QLineEdit* field;
        const char* text;
        const char* message;
        QWidget* next;
    } steps[] = {
        {dialog.EditName, "1a", "Ошибка!\r\rСтрока  1a  не является\rименем цикла.", nullptr},
        {dialog.EditName, " C1", nullptr, dialog.EditParam},
        {dialog.EditParam, "Y", "Ошибка !\r\rПараметр цикла должен быть\rпеременной целого типа.", nullptr},
        {dialog.EditParam, "q", "Ошибка !\r\rНет описания переменной\rс именем q.", nullptr},
        {dialog.EditParam, "i", nullptr, dialog.EditFrom},
        {dialog.EditFrom, "", "Ошибка!\r\rНе задано начальное значение\rпараметра цикла.", nullptr},
        {dialog.EditFrom, "1", nullptr, dialog.EditTo},
        {dialog.EditTo, "", "Ошибка!\r\rНе задано конечное значение\rпараметра цикла.", nullptr},
        {dialog.EditTo, "X + 1", nullptr, dialog.EditStep},
        {dialog.EditStep, "", "Ошибка!\r\rНе задан шаг параметра цикла.", nullptr},
        {dialog.EditStep, "2", nullptr, dialog.okButton()},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        sink.clear();
        step.field->setFocus();
        step.field->setText(Q(step.text));
        Enter(step.field);
        EXPECT_EQ(sink.single(), step.message ? Q(step.message) : QString());
        EXPECT_EQ(QApplication::focusWidget(), step.next ? step.next : step.field);
        // An accepted or refused text is kept apart from its outer spaces: " C1" becomes "C1", and
        // "1a" is still there to be corrected.
        EXPECT_EQ(step.field->text(), Q(step.text).trimmed());  // the pupil's text stays
    }
    // OK refuses the first faulty field shown; the hidden condition field is not asked for
    sink.clear();
    // This is the one shown field made faulty, so the focus landing here proves that OK passed
    // over the name and the parameter and stopped at the first value.
    dialog.EditFrom->setText("1 +");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditFrom);
    dialog.EditFrom->setText("1");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.LoopText, Q("3;C1;i;1;X + 1;2"));
}

TEST_F(DialogTest, TheTableDialogDeclaresEachListAndThenBoth)
{
    TEnterTableDeclDlg dialog(context);
    // The type word and the closing semicolon belong to the block's text and not to the field,
    // which receives only the list between them. With no list of the second type, its field stays
    // empty.
    dialog.DeclText = Q("Цел  B[1..16], Nmb[1..16];");
    Show(dialog);
    EXPECT_EQ(dialog.EditInt->text(), Q("B[1..16], Nmb[1..16]"));
    EXPECT_EQ(dialog.EditReal->text(), "");

    dialog.EditInt->setFocus();
    dialog.EditInt->setText("B[0..16]");
    Enter(dialog.EditInt);
    // The lower bound 0 is what is refused here; the same table with bounds 1..16 is declared by
    // the fixture without trouble.
    EXPECT_EQ(sink.single(), Q("Ошибка в записи размерности таблицы!"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditInt);
    sink.clear();
    dialog.EditInt->setText("X[1..3]");  // X is a variable
    dialog.EditReal->setFocus();         // leaving the field checks it
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditInt);

    sink.clear();
    dialog.EditInt->setText("A[1..3]");
    // Setting the text directly runs no check by Enter, so the clash between the two lists first
    // has to be found on the way through OK.
    dialog.EditReal->setText("A[1..2, 1..2]");  // each list alone is fine, together they name A twice
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(sink.messages.back().text, Q("Ошибка !\r\rИмя A уже использовано\rдля описания таблицы."));
    EXPECT_TRUE(dialog.isVisible());
    // The integer list is declared first, so the second use of A falls in the real list and the
    // focus goes there.
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditReal);

    sink.clear();
    dialog.EditReal->setText(" C[1..2, 1..2] ");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(sink.messages.empty());
    // The two lists are joined in the order integer, real, each with its type word and semicolon,
    // and the outer spaces typed around C are dropped.
    EXPECT_EQ(dialog.DeclText, Q("Цел  A[1..3];  Вещ  C[1..2, 1..2];"));
    EXPECT_EQ(context.Store.VectCount, 1);  // the checks declare on a copy of the store
}

TEST_F(DialogTest, TheCallDialogChecksTheProcedureAndTheActualLists)
{
    context.Scheme.ProcCount = 1;
    // ProcTable is filled from index 1, so a count of 1 goes with entry 1.
    context.Scheme.ProcTable[1].Name = "Sum";
    TEnterCallDlg dialog(context);
    // The output part has no integer list, so that field must come out empty instead of shifting Z
    // into it.
    dialog.CallText = Q("Sum(Вход: Цел 16; Вещ Y; Выход: Вещ Z)");
    Show(dialog);
    EXPECT_EQ(QStringList({dialog.EditName->text(), dialog.EditInInt->text(), dialog.EditInReal->text(),
                           dialog.EditOutInt->text(), dialog.EditOutReal->text()}),
              QStringList({"Sum", "16", "Y", "", "Z"}));

    // The last two rows show how the lists differ: an input must be a number or a declared name,
    // so q is refused, while an output must be a variable, so the number 5 is refused.
    const struct {
        QLineEdit* field;
        const char* text;
        const char* message;
    } refusals[] = {
        {dialog.EditName, "Max", "Ошибка!\r\rОтсутствует процедура с именем Max."},
        {dialog.EditName, "", "Ошибка!\r\rНе задано имя процедуры."},
        {dialog.EditInInt, "q", "Ошибка !\r\rНет описания переменной или массива\rс именем q."},
        {dialog.EditOutReal, "5", "Ошибка!\r\rСтрока  5  не является\rименем переменной."},
    };
    for (const auto& r : refusals) {
        sink.clear();
        // The valid text is put back after each refusal, so that every row has a single fault and
        // the final OK finds the other fields in order.
        const QString kept = r.field->text();
        r.field->setFocus();
        r.field->setText(Q(r.text));
        Enter(r.field);
        EXPECT_EQ(sink.single(), Q(r.message));
        EXPECT_EQ(QApplication::focusWidget(), r.field);
        r.field->setText(kept);
    }
    sink.clear();
    dialog.EditInInt->setText("16, i");  // numbers may be given as input
    dialog.EditOutInt->setText("X");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text.toStdString();
    // The new integer output X is written before the real output Z, although Z was there first:
    // the order is fixed by type, not by entry.
    EXPECT_EQ(dialog.CallText, Q("Sum(Вход: Цел 16, i; Вещ Y; Выход: Цел X; Вещ Z)"));
}

TEST_F(DialogTest, TheCallDialogOffersTheSchemesProceduresAndTakesANameInAnyCase)
{
    context.Scheme.ProcCount = 2;
    context.Scheme.ProcTable[1].Name = "Sum";
    context.Scheme.ProcTable[2].Name = "Sq";
    TEnterCallDlg dialog(context);
    Show(dialog);
    ASSERT_EQ(dialog.NameBox->count(), 2);
    EXPECT_EQ(dialog.NameBox->itemText(0), "Sum");
    EXPECT_EQ(dialog.NameBox->itemText(1), "Sq");
    EXPECT_EQ(dialog.EditName->text(), "");  // a new call names no procedure yet
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditName);
    // List positions count from 0 and procedures from 1, so position 1 is the second procedure,
    // Sq.
    dialog.NameBox->setCurrentIndex(1);
    EXPECT_EQ(dialog.EditName->text(), "Sq");
    dialog.EditName->setText("");
    Type(dialog.EditName, "sq");  // typed, in another case
    Enter(dialog.EditName);
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text.toStdString();
    // The name is matched without regard to case and then replaced by the scheme's own spelling,
    // so the block's text holds "Sq" and not what was typed.
    EXPECT_EQ(dialog.EditName->text(), "Sq");
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditInInt);
    dialog.EditInInt->setText("3");
    dialog.EditOutInt->setText("X");
    dialog.okButton()->click();
    // Both real lists are empty, and their type word is left out of the text altogether.
    EXPECT_EQ(dialog.CallText, Q("Sq(Вход: Цел 3; Выход: Цел X)"));
    EXPECT_EQ(dialog.NameBox->count(), 2);  // nothing typed joins the list
}

// A click on OK with a faulty line shows its fault once, and the focus stays in that line.
TEST_F(DialogTest, ARefusedTestLineKeepsTheFocusAndIsReportedOnce)
{
    // The check of a line is passed in as a function that reports its own fault and returns false.
    // This one accepts a line with an arrow, so the first line passes and "abc" fails.
    TTestLinesDlg dialog(context, [this](const QString& line) {
        if (line.contains("->"))
            return true;
        context.Sink.error("no arrow");
        return false;
    });
    Show(dialog);
    Type(dialog.EditTests[0], "X(цел) = 1; -> Z(цел) = 2");
    dialog.EditTests[1]->setFocus();
    Type(dialog.EditTests[1], "abc");
    // Both ways of finishing the line are tried in turn. With the mouse, leaving the field and
    // pressing OK could each run the check, and the single message expected below rules out a
    // double report.
    for (const bool byEnter : {true, false}) {
        sink.clear();
        if (byEnter)
            Enter(dialog.EditTests[1]);
        else
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(sink.single(), "no arrow") << byEnter;
        EXPECT_EQ(QApplication::focusWidget(), dialog.EditTests[1]) << byEnter;
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(DialogTest, TheNewDialogsCancelOnEscapeAndHelpLikeTheOthers)
{
    TEnterLoopDlg dialog(context);
    dialog.LoopText = Q("1;C1;X > 0");
    Show(dialog);
    dialog.EditName->setFocus();
    QTest::mouseClick(dialog.helpButton(), Qt::LeftButton);
    ASSERT_NE(dialog.helpWindow(), nullptr);
    EXPECT_TRUE(dialog.helpWindow()->isVisible());
    // Asking for help must not cost the pupil the place in the form: the focus is still in the
    // name field after the help button was clicked.
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditName);
    dialog.EditName->setText("C2");
    QTest::keyClick(dialog.EditName, Qt::Key_Escape);
    EXPECT_TRUE(dialog.DialogCancelled);
    // The name was changed to C2 before Escape, so an unchanged text shows that cancelling drops
    // the edits.
    EXPECT_EQ(dialog.LoopText, Q("1;C1;X > 0"));
    EXPECT_TRUE(sink.messages.empty());

    // The flag is set before the second dialog is constructed, so it holds both while the dialog
    // is built and while it is shown.
    context.Flags.DemoInput = true;  // shown as a demonstration fills it: read-only, the kind fixed
    TEnterLoopDlg demo(context);
    demo.LoopText = Q("2;C1;X > 0");
    Show(demo);
    EXPECT_FALSE(demo.KindBox->isEnabled());
    EXPECT_TRUE(demo.EditCond->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), demo.okButton());
}
