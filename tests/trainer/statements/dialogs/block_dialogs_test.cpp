/*
 * Checks the dialogs for assignments, input and output lists and variable declarations: where
 * their controls stand, how a statement's text is split into fields and joined back, and when a
 * field is checked. A test prepares the fixture's context, builds a dialog, puts the text into its
 * public member and calls Show, after which the fields hold the parts; it then drives focus, keys
 * and buttons. Complaints arrive in the fixture's sink, which is cleared between steps so that a
 * count belongs to one action. Enter, a change of focus and OK each lead to the checks, but only
 * OK accepts the text in spite of a complaint.
 */
#include "dialog_fixture.h"
#include "trainer/statements/dialogs/enter_ass_dlg.h"
#include "trainer/statements/dialogs/enter_io_dlg.h"
#include "trainer/statements/dialogs/enter_var_decl_dlg.h"

#include <QGroupBox>

namespace {

// A null widget ends this helper only, because ASSERT_NE returns from the function it stands in;
// the calling test goes on. For a child widget the rectangle is relative to its parent.
void ExpectGeometry(const QWidget* widget, QRect expected)
{
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), expected) << widget->metaObject()->className();
}

// The place is counted from the label's parent, so for a label inside a group box it starts at the
// box's corner and not at the dialog's.
void ExpectLabel(QLabel* label, QPoint place, bool bold, QColor colour)
{
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pos(), place) << label->text().toStdString();
    EXPECT_EQ(label->font().bold(), bold) << label->text().toStdString();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), colour) << label->text().toStdString();
    EXPECT_EQ(label->font().family(), "Times New Roman");
    EXPECT_EQ(label->font().pixelSize(), 13);
}

// Takes the left edges in the order OK, Отмена, Справка and one top edge for all three. With the
// width fixed at 75, edges of 63, 144 and 225 mean steps of 81 and gaps of 6 pixels.
void ExpectButtons(const BlockDialog& dialog, std::array<int, 3> x, int y)
{
    const QPushButton* buttons[] = {dialog.okButton(), dialog.cancelButton(), dialog.helpButton()};
    const char* texts[] = {"OK", "Отмена", "Справка"};
    for (int i = 0; i < 3; ++i) {
        ExpectGeometry(buttons[i], {x[i], y, 75, 25});
        EXPECT_EQ(buttons[i]->text(), Q(texts[i]));
        EXPECT_TRUE(buttons[i]->font().bold());
    }
}

const QColor Maroon(0x80, 0, 0);

}  // namespace

TEST_F(DialogTest, TheAssignmentDialogShowsItsControlsInTheirPlaces)
{
    TEnterAssDlg dialog(context);
    EXPECT_EQ(dialog.windowTitle(), Q("   Блок  \"Присваивание\""));
    EXPECT_EQ(dialog.size(), QSize(356, 173));
    QLabel* heading = Label(dialog, Q("Присваивание:"));
    ExpectLabel(heading, {14, 6}, true, Maroon);
    EXPECT_TRUE(heading->font().italic() && heading->font().underline());
    ExpectLabel(Label(dialog, Q("<имя переменной> := <арифметическое выражение>  или")), {14, 20}, false, Maroon);
    ExpectLabel(Label(dialog, Q("<элемент таблицы> := <арифметическое выражение>")), {14, 34}, false, Maroon);
    ExpectLabel(Label(dialog, Q("Введите имя переменной или элемент массива:")), {14, 54}, true, Qt::black);
    ExpectLabel(Label(dialog, Q("Введите арифметическое выражение:")), {14, 98}, true, Qt::black);
    ExpectGeometry(dialog.EditVar, {14, 70, 330, 23});
    ExpectGeometry(dialog.EditExp, {14, 114, 330, 23});
    ExpectButtons(dialog, {63, 144, 225}, 144);
}

TEST_F(DialogTest, TheListDialogsTakeTheirWordsFromTheSelectedBlock)
{
    context.Scheme.Blocks(3, 1).Kind = BkInput;
    context.Scheme.Blocks(4, 1).Kind = BkOutput;
    for (int row : {3, 4}) {
        // The selection must be set before the dialog is built, because title and labels are
        // compared straight after construction, without a Show between.
        context.Scheme.SelRow = row;
        context.Scheme.SelCol = 1;
        TEnterIODlg dialog(context);
        const bool input = row == 3;
        EXPECT_EQ(dialog.windowTitle(), input ? Q("   Блок \"Ввод данных\"") : Q("   Блок \"Вывод данных\""));
        EXPECT_EQ(dialog.size(), QSize(369, 153));
        ExpectLabel(Label(dialog, input ? Q("Список ввода:") : Q("Список вывода:")), {14, 6}, true, Maroon);
        ExpectLabel(Label(dialog, input ? Q("Введите список ввода:") : Q("Введите список вывода:")), {14, 70}, true,
                    Qt::black);
        ExpectLabel(Label(dialog, Q("или   <имя матрицы>[индекс1, индекс2] ")), {126, 50}, false, Maroon);
        ExpectGeometry(dialog.EditIO, {14, 86, 342, 23});
        ExpectButtons(dialog, {71, 151, 231}, 120);
    }
}

TEST_F(DialogTest, TheDeclarationDialogShowsItsGroup)
{
    TEnterVarDeclDlg dialog(context);
    EXPECT_EQ(dialog.windowTitle(), Q("   Блок  \"Описание переменных\""));
    EXPECT_EQ(dialog.size(), QSize(342, 208));
    ExpectLabel(Label(dialog, Q("Цел")), {60, 21}, true, Maroon);
    ExpectLabel(Label(dialog, Q("Вещ")), {60, 36}, true, Maroon);
    ExpectGeometry(dialog.VariabBox, {16, 53, 310, 120});
    EXPECT_EQ(dialog.VariabBox->title(), Q(" Введите: "));
    ExpectLabel(Label(dialog, Q("Список переменных целого типа:")), {16, 18}, false, Maroon);
    ExpectGeometry(dialog.EditInt, {16, 34, 279, 23});
    // EditReal is a child of the group, so its (16, 80) counts from the group's corner at (16, 53)
    // and comes to (32, 133) in the dialog.
    ExpectGeometry(dialog.EditReal, {16, 80, 279, 23});
    EXPECT_EQ(dialog.EditReal->parentWidget(), dialog.VariabBox);
    ExpectButtons(dialog, {57, 137, 217}, 179);
}

TEST_F(DialogTest, TextsAreSplitIntoTheFieldsAndJoinedBackOnOK)
{
    // The spaces around := are evened out to one on each side: "B[i]:=  Y" splits into B[i] and Y
    // and comes back as "B[i] := Y".
    const char* assignments[][2] = {{"Y := 5.5", "Y := 5.5"}, {"Z :=X+1", "Z := X+1"}, {"B[i]:=  Y", "B[i] := Y"}};
    for (const auto& [text, joined] : assignments) {
        TEnterAssDlg dialog(context);
        dialog.AssignText = Q(text);
        Show(dialog);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.AssignText, Q(joined));
    }
    // Last: leaving its group with the focus in a field declares its own lists only.
    {
        TEnterVarDeclDlg dialog(context);
        dialog.DeclText = Q("Цел X;  Вещ  Y, Z;");
        Show(dialog);
        EXPECT_EQ(dialog.EditInt->text(), "X");
        EXPECT_EQ(dialog.EditReal->text(), "Y, Z");
        // A mouse click moves the focus to OK before it accepts, so the fields are left on the
        // way. Calling click() on the button would leave the focus where it was.
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The joined text has two spaces after each type word, so the single space after Цел in
        // the input becomes two.
        EXPECT_EQ(dialog.DeclText, Q("Цел  X;  Вещ  Y, Z;"));
        EXPECT_FALSE(dialog.DialogCancelled);
    }
    // The streamed part is evaluated only when the expectation fails, so front() is not reached
    // while the list is empty.
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text.toStdString();
}

TEST_F(DialogTest, APupilTypesCyrillicAndTheFieldsKeepIt)
{
    context.Scheme.SelRow = context.Scheme.SelCol = 0;  // no block selected: an output block
    TEnterIODlg dialog(context);
    Show(dialog);
    dialog.EditIO->setFocus();
    Type(dialog.EditIO, Q("X, Щ"));
    EXPECT_EQ(dialog.EditIO->text(), Q("X, Щ"));
    Enter(dialog.EditIO);  // a Russian letter is no name
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditIO);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.IOText, Q("X, Щ"));  // OK keeps the field as it is
}

// Follows the way of the Enter key: a check that passes hands the focus on from EditVar to EditExp
// and then to OK, and one that fails leaves it in place.
TEST_F(DialogTest, AFaultyFieldIsRefusedWithItsMessageAndKeepsTheFocus)
{
    TEnterAssDlg dialog(context);
    Show(dialog);
    dialog.EditVar->setFocus();
    QTest::keyClicks(dialog.EditVar, "Q");
    Enter(dialog.EditVar);
    EXPECT_EQ(sink.single(), Q("Ошибка !\r\rНет описания переменной\rс именем Q."));
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditVar);

    sink.clear();
    // setText replaces the Q typed before; typing an X would have made QX.
    dialog.EditVar->setText("X");
    Enter(dialog.EditVar);
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditExp);
    Enter(dialog.EditExp);
    // This heading has no space before its exclamation mark, while the one for an undeclared name
    // has. The texts are compared exactly, so the difference must be kept.
    EXPECT_EQ(sink.single(), Q("Ошибка!\r\rНе задано арифметическое выражение."));
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditExp);
    EXPECT_EQ(dialog.LastField, 2);

    sink.clear();
    QTest::keyClicks(dialog.EditExp, "X +");
    Enter(dialog.EditExp);
    EXPECT_EQ(sink.messages.size(), 1u);  // the translator's box
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditExp);

    sink.clear();
    dialog.EditExp->setText("X + 1");
    Enter(dialog.EditExp);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(QApplication::focusWidget(), dialog.okButton());
    Enter(dialog.okButton());  // one more Enter, on OK, closes the dialog with the text
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.AssignText, "X := X + 1");
}

TEST_F(DialogTest, LeavingAFaultyFieldPutsTheFocusBackUnlessTowardsCancelOrHelp)
{
    TEnterAssDlg dialog(context);
    dialog.AssignText = Q("Q := 1");
    Show(dialog);
    dialog.EditVar->setFocus();
    dialog.EditExp->setFocus();  // as a click into the other field
    // One message is expected although the focus goes to EditExp and back again: the return must
    // not raise a second one.
    EXPECT_EQ(sink.single(), Q("Ошибка !\r\rНет описания переменной\rс именем Q."));
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditVar);

    sink.clear();
    dialog.cancelButton()->setFocus();
    // The focus goes back into the field so that leaving it towards Справка is tried as well. Q
    // still stands there, and it did raise a message on the way to EditExp.
    dialog.EditVar->setFocus();
    dialog.helpButton()->setFocus();
    EXPECT_TRUE(sink.messages.empty());

    sink.clear();
    dialog.EditVar->setText("X");
    dialog.EditExp->clear();
    // The focus was left on the help button, and a check on leaving needs a field to leave.
    // EditVar now holds a declared name, so the message that follows can only concern the empty
    // expression.
    dialog.EditVar->setFocus();
    dialog.okButton()->setFocus();  // towards OK the expression is checked too
    EXPECT_EQ(sink.single(), Q("Ошибка!\r\rНе задано арифметическое выражение."));
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditExp);
}

TEST_F(DialogTest, ClosingTheWindowChecksNothing)
{
    TEnterVarDeclDlg dialog(context);
    Show(dialog);
    dialog.EditInt->setFocus();
    // A name may not begin with a digit, so a check of this text would put a message into the
    // sink.
    dialog.EditInt->setText("1a");
    dialog.close();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogTest, OKStoresTheFieldsEvenWhenACheckFails)
{
    TEnterAssDlg dialog(context);
    dialog.AssignText = Q("Q := ");
    Show(dialog);
    // Both messages come from this one press: Q is undeclared and the expression is missing. The
    // first fault does not stop the second check, and neither keeps the dialog from being
    // accepted.
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.AssignText, Q("Q := "));
    EXPECT_EQ(sink.messages.size(), 2u);
}

// OK pressed with no field left (as assistive technology presses a button, the focus staying in
// the field) checks the fields as they stand and takes them.
TEST_F(DialogTest, OKTakesTheFieldsAsTheyStandWhenNoFieldWasLeft)
{
    {
        TEnterIODlg dialog(context);
        Show(dialog);
        dialog.EditIO->setText("X, Q");
        dialog.okButton()->click();
        EXPECT_EQ(dialog.IOText, "X, Q");
        EXPECT_EQ(sink.single(), Q("Ошибка !\r\rНет описания переменной или массива\rс именем Q."));
        sink.clear();
    }
    {
        TEnterVarDeclDlg dialog(context);
        Show(dialog);
        dialog.EditInt->setText("M,N , NOD");
        dialog.okButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The list is tidied from "M,N , NOD" to "M, N, NOD". The empty real list keeps its type
        // word and semicolon and is no fault.
        EXPECT_EQ(dialog.DeclText, Q("Цел  M, N, NOD;  Вещ  ;"));
        EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text.toStdString();
    }
    {
        TEnterVarDeclDlg dialog(context);
        Show(dialog);
        dialog.EditReal->setText("1r");
        dialog.okButton()->click();
        EXPECT_EQ(sink.messages.size(), 1u);  // checked, and kept as the pupil wrote it
        EXPECT_EQ(dialog.DeclText, Q("Цел  ;  Вещ  1r;"));
    }
}

TEST_F(DialogTest, CancelLeavesTheTextAndSaysSo)
{
    TEnterVarDeclDlg dialog(context);
    // The single space after Цел is telling: joining the fields again would make it two, so the
    // comparison at the end also catches a text that was rewritten with its old names.
    dialog.DeclText = Q("Цел a;  Вещ  ;");
    Show(dialog);
    dialog.EditInt->setText("b");
    QTest::keyClick(dialog.EditInt, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.DialogCancelled);
    EXPECT_EQ(dialog.DeclText, Q("Цел a;  Вещ  ;"));
}

TEST_F(DialogTest, DemoInputFillsTheFieldsReadOnlyAndPointsAtOK)
{
    context.Flags.DemoInput = true;
    TEnterAssDlg dialog(context);
    dialog.AssignText = Q("Y := 5.5");
    Show(dialog);
    EXPECT_FALSE(dialog.cancelButton()->isEnabled());
    EXPECT_TRUE(dialog.EditVar->isReadOnly() && dialog.EditExp->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), dialog.okButton());
    ASSERT_EQ(pointerMoves.size(), 1u);
    // OK stands at (63, 144) in this dialog, and the pointer goes 40 to the right of that and 32
    // below, to (103, 176), counted from the window's outer corner with its frame.
    EXPECT_EQ(pointerMoves[0], dialog.frameGeometry().topLeft() + QPoint(63 + 40, 144 + 32));

    dialog.EditVar->setFocus();
    QTest::keyClicks(dialog.EditVar, "abc");
    EXPECT_EQ(dialog.EditVar->text(), "Y");
    QTest::keyClick(&dialog, Qt::Key_Escape);  // Escape is Отмена, disabled here
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.DialogCancelled);
    // Read-only blocks the user's editing but not setText, so a faulty name can still be put in
    // here.
    dialog.EditVar->setText("Q");  // as a scheme might hold it
    Enter(dialog.EditVar);         // Enter still checks
    EXPECT_EQ(sink.single(), Q("Ошибка !\r\rНет описания переменной\rс именем Q."));
}

TEST_F(DialogTest, TheDeclarationDialogRewritesItsListsAndDeclaresThemWhenTheGroupIsLeft)
{
    TEnterVarDeclDlg dialog(context);
    Show(dialog);
    dialog.EditInt->setFocus();
    QTest::keyClicks(dialog.EditInt, " a,b ,c");
    Enter(dialog.EditInt);
    EXPECT_EQ(dialog.EditInt->text(), "a, b, c");
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditReal);
    QTest::keyClicks(dialog.EditReal, "r, 1s");
    Enter(dialog.EditReal);
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditReal);

    sink.clear();
    dialog.EditReal->setText("r, a");  // a repeated name: the declaration refuses it
    dialog.okButton()->setFocus();
    // The integers are declared before the reals: a, b, c and r go in, then the second a is
    // refused. The fault lies in the real list, so the focus returns to EditReal.
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditReal);
    EXPECT_EQ(context.Store.VarCount, 4);  // a, b, c and r before the fault

    sink.clear();
    // The names a, b, c and r are still stored from the refused attempt, yet declaring them again
    // raises no message: a declaration starts afresh instead of adding to the last one.
    dialog.EditReal->setText("r");
    dialog.okButton()->setFocus();
    EXPECT_TRUE(sink.messages.empty());
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.DeclText, Q("Цел  a, b, c;  Вещ  r;"));
}

TEST_F(DialogTest, HelpOpensASmallWindowAndGivesTheFocusBack)
{
    TEnterVarDeclDlg dialog(context);
    Show(dialog);
    dialog.EditReal->setFocus();
    QTest::mouseClick(dialog.helpButton(), Qt::LeftButton);
    QWidget* help = dialog.helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_TRUE(dialog.isVisible());
    // The click itself takes the focus to the help button, so finding it in EditReal shows that
    // the dialog has handed it back.
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditReal);
    QLabel* text = help->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(Q("переменных целого типа")));
    EXPECT_TRUE(sink.messages.empty());
    QTest::mouseClick(dialog.helpButton(), Qt::LeftButton);  // once more: the same window
    // The first window's pointer is looked up among the dialog's direct children, so the check
    // fails if the second click has replaced and deleted that window.
    EXPECT_EQ(dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).count(help), 1);
}

TEST_F(DialogTest, TextsThatDoNotSplitStillOpenWithNothingLost)
{
    const QString longTarget = QString(300, 'A');
    // The split is made at the first :=, so "Z := 1; Y := 2" gives Z as the target and leaves the
    // second := inside the expression. The 300 letters would be cut by a shorter length limit on
    // the field.
    const struct {
        QString text, target, expression;
    } cases[] = {
        {Q("X + 1"), Q("X + 1"), ""},  // no ":=": all of it stands in the target field
        {longTarget, longTarget, ""},
        {Q("Z := 1; Y := 2"), "Z", Q("1; Y := 2")},
    };
    for (const auto& c : cases) {
        TEnterAssDlg dialog(context);
        dialog.AssignText = c.text;
        Show(dialog);
        EXPECT_EQ(dialog.EditVar->text(), c.target);
        EXPECT_EQ(dialog.EditExp->text(), c.expression);
        dialog.okButton()->click();
        // The sign is written even when the expression is empty: "X + 1" comes back as "X + 1 :=
        // ", with a space at the end.
        EXPECT_EQ(dialog.AssignText, c.target + " := " + c.expression);
    }
    TEnterVarDeclDlg dialog(context);
    // Without a type word there is nothing to split at, so the whole text, semicolons included,
    // lands in the integer field.
    dialog.DeclText = Q("X, Y;;");
    Show(dialog);
    EXPECT_EQ(dialog.EditInt->text(), Q("X, Y;;"));
}
