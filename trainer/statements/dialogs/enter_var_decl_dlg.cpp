/*
 * Edits a declaration of integer and real variables as two lists of names. fillFields splits
 * DeclText into the two fields and storeFields joins them again. Checking has two stages:
 * listChecks looks at one list by itself, and VariabBoxExit then passes both to
 * DeclareDialogLists, once the focus leaves the group box or OK is pressed.
 */
#include "trainer/statements/dialogs/enter_var_decl_dlg.h"

#include "trainer/statements/dialog_texts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TEnterVarDeclDlg::TEnterVarDeclDlg(TrainerContext& context, QWidget* parent)
    : BlockDialog(context, "   Блок  \"Описание переменных\"", {342, 208}, {57, 137, 217}, 179, parent)
{
    addLabel(this, "Описание  переменных:", 18, 6, LabelStyle::Heading);
    addLabel(this, "Цел", 60, 21, LabelStyle::Bold);
    addLabel(this, "<имя 1>,   <имя 2>,  ...  ,  <имя n>", 90, 21, LabelStyle::Plain);
    addLabel(this, "Вещ", 60, 36, LabelStyle::Bold);
    addLabel(this, "<имя 1>,   <имя 2>,  ...  ,  <имя n>", 90, 36, LabelStyle::Plain);
    VariabBox = new QGroupBox(" Введите: ", this);
    VariabBox->setGeometry(16, 53, 310, 120);
    addLabel(VariabBox, "Список переменных целого типа:", 16, 18, LabelStyle::Plain);
    EditInt = addEdit(VariabBox, 16, 34, 279);
    EditInt->setAccessibleName("Список переменных целого типа");
    addLabel(VariabBox, "Список переменных вещественного типа:", 16, 64, LabelStyle::Plain);
    EditReal = addEdit(VariabBox, 16, 80, 279);
    EditReal->setAccessibleName("Список переменных вещественного типа");
    setTabOrder(EditInt, EditReal);
    setTabOrder(EditReal, OKBtn);
}

void TEnterVarDeclDlg::fillFields()
{
    const TypedLists parts = SplitDeclaration(DeclText);
    EditInt->setText(parts.IntList);
    EditReal->setText(parts.RealList);
}

// The check works on a copy that it may rewrite. The field is set only when the text really
// differs, because setText moves the cursor to the end and drops the field's own undo history.
bool TEnterVarDeclDlg::listChecks(QLineEdit* field)
{
    QString list = field->text();
    if (!CheckNameListField(context_, list))
        return false;
    if (list != field->text())
        field->setText(list);
    return true;
}

// A list that fails keeps the focus where it is; one that passes sends it from the integers to the
// reals and from there to OK.
void TEnterVarDeclDlg::enterPressed(QLineEdit* field)
{
    if (!listChecks(field))
        return;
    if (field == EditInt)
        EditReal->setFocus();
    else
        OKBtn->setFocus();
}

void TEnterVarDeclDlg::fieldLeft(QLineEdit* field, QWidget* towards)
{
    if (!listChecks(field)) {
        focusBack(field);
        return;
    }
    // Moving between the two fields stays inside the box, so the joint check waits until the user
    // has had a chance to fill in both.
    if (!VariabBox->isAncestorOf(towards))
        VariabBoxExit();
}

// The fault returned tells which of the two lists gets the focus back.
void TEnterVarDeclDlg::VariabBoxExit()
{
    switch (DeclareDialogLists(context_, EditInt->text(), EditReal->text())) {
    case DeclarationFault::IntList:
        focusBack(EditInt);
        break;
    case DeclarationFault::RealList:
        focusBack(EditReal);
        break;
    case DeclarationFault::None:
        break;
    }
}

// OK checks the lists as the fields show them, whether or not a field was left (a button pressed
// by assistive technology takes no focus), and keeps them even when a check fails.
void TEnterVarDeclDlg::storeFields()
{
    // The joint check runs only when each list passes alone, and at most one field gets the focus
    // back.
    if (!listChecks(EditInt))
        focusBack(EditInt);
    else if (!listChecks(EditReal))
        focusBack(EditReal);
    else
        VariabBoxExit();
    DeclText = JoinDeclaration(EditInt->text(), EditReal->text());
}

QString TEnterVarDeclDlg::helpText() const
{
    return "Блок «Описание переменных» объявляет переменные схемы и их тип.\n\n"
           "Цел — список переменных целого типа, Вещ — список переменных вещественного типа: "
           "<имя 1>, <имя 2>, ..., <имя n>.\n\n"
           "Имя начинается с латинской буквы или знака «_», в нём могут быть латинские буквы, "
           "цифры и «_». Имена разделяются запятыми; один из списков может быть пустым.\n\n"
           "Клавиша Enter проверяет список и переводит к следующему полю.";
}
