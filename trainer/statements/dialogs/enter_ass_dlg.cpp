/*
 * Edits one assignment as two texts: fillFields splits AssignText into target and expression, and
 * storeFields joins the fields back into it. Between the two, targetChecks and expressionChecks
 * decide whether Enter moves on and whether leaving a field brings the focus back. The checks
 * guide the focus only and never decide whether the text is kept.
 */
#include "trainer/statements/dialogs/enter_ass_dlg.h"

#include "trainer/statements/dialog_texts.h"

#include <QLineEdit>
#include <QPushButton>

TEnterAssDlg::TEnterAssDlg(TrainerContext& context, QWidget* parent)
    : BlockDialog(context, "   Блок  \"Присваивание\"", {356, 173}, {63, 144, 225}, 144, parent)
{
    addLabel(this, "Присваивание:", 14, 6, LabelStyle::Heading);
    addLabel(this, "<имя переменной> := <арифметическое выражение>  или", 14, 20, LabelStyle::Plain);
    addLabel(this, "<элемент таблицы> := <арифметическое выражение>", 14, 34, LabelStyle::Plain);
    addLabel(this, "Введите имя переменной или элемент массива:", 14, 54, LabelStyle::BoldBlack);
    EditVar = addEdit(this, 14, 70, 330);
    EditVar->setAccessibleName("Имя переменной или элемент массива");
    addLabel(this, "Введите арифметическое выражение:", 14, 98, LabelStyle::BoldBlack);
    EditExp = addEdit(this, 14, 114, 330);
    EditExp->setAccessibleName("Арифметическое выражение");
    setTabOrder(EditVar, EditExp);
    setTabOrder(EditExp, OKBtn);
}

void TEnterAssDlg::fillFields()
{
    const AssignmentParts parts = SplitAssignment(AssignText);
    EditVar->setText(parts.Target);
    EditExp->setText(parts.Expression);
}

// Both checks read the field at the moment of the call and remember nothing, so they can be
// repeated from Enter, from leaving and from storing.
bool TEnterAssDlg::targetChecks() { return CheckAssignTarget(context_, EditVar->text()); }
bool TEnterAssDlg::expressionChecks() { return CheckAssignExpression(context_, EditExp->text()); }

// When the check fails, neither branch runs and the focus stays in the field.
void TEnterAssDlg::enterPressed(QLineEdit* field)
{
    if (field == EditVar && targetChecks())
        EditExp->setFocus();
    else if (field == EditExp && expressionChecks())
        OKBtn->setFocus();
}

// Leaving the target for the expression checks the target alone, since the expression may still be
// unwritten. Going straight to OK skips that field, so it is checked here as well, but only once
// the target has passed.
void TEnterAssDlg::fieldLeft(QLineEdit* field, QWidget* towards)
{
    if (field == EditVar) {
        if (!targetChecks())
            focusBack(EditVar);
        else if (towards == OKBtn && !expressionChecks())
            focusBack(EditExp);
    } else if (field == EditExp && !expressionChecks()) {
        focusBack(EditExp);
    }
}

void TEnterAssDlg::storeFields()
{
    // OK keeps what the pupil wrote even when a check fails; the focus only shows where.
    if (!targetChecks())
        focusBack(EditVar);
    // A separate if, not an else: a faulty target does not keep the expression from being checked.
    // When both fail, EditExp is the last field handed to focusBack.
    if (!expressionChecks())
        focusBack(EditExp);
    AssignText = JoinAssignment(EditVar->text(), EditExp->text());
}

QString TEnterAssDlg::helpText() const
{
    return "Блок «Присваивание» вычисляет значение арифметического выражения и записывает его "
           "в переменную или в элемент таблицы.\n\n"
           "Запись блока:\n<имя переменной> := <арифметическое выражение>\nили\n"
           "<элемент таблицы> := <арифметическое выражение>.\n\n"
           "В верхнее поле введите имя переменной или элемент массива, например X или B[i+1], "
           "в нижнее — арифметическое выражение, например X + 2*Y.\n\n"
           "Клавиша Enter проверяет поле и переводит к следующему.";
}
