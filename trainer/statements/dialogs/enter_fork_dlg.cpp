/*
 * Edits the condition of a branch in a single field. CondText goes into the field as it is and
 * comes back trimmed, and the one check, a trial translation of the condition, is handed to the
 * base class, which runs it on Enter, on leaving the field and on OK.
 */
#include "trainer/statements/dialogs/enter_fork_dlg.h"

#include "trainer/base/text_pos.h"
#include "trainer/statements/block_statements.h"

#include <QLineEdit>
#include <QPushButton>

TEnterForkDlg::TEnterForkDlg(TrainerContext& context, QWidget* parent)
    : CheckedDialog(context, "   Блок  \"Ветвление\"", {356, 133}, {63, 144, 225}, 104, parent)
{
    addLabel(this, "Ветвление:", 14, 6, LabelStyle::Heading);
    addLabel(this, "<выражение>  <знак сравнения>  <выражение>  или", 14, 20, LabelStyle::Plain);
    addLabel(this, "<условие> AND <условие>   или   <условие> OR <условие>", 14, 34, LabelStyle::Plain);
    addLabel(this, "Введите логическое выражение:", 14, 54, LabelStyle::BoldBlack);
    EditCond = addEdit(this, 14, 70, 330);
    EditCond->setAccessibleName("Логическое выражение");
    setTabOrder(EditCond, OKBtn);
}

void TEnterForkDlg::fillFields() { EditCond->setText(CondText); }

// The list has one entry, so Enter on a condition that translates finds no next field (0 + 1 is
// not below 1) and goes to OKBtn.
std::vector<CheckedDialog::CheckedField> TEnterForkDlg::checkedFields() const
{
    // The lambda holds the dialog, not the text, so each run translates what the field contains at
    // that moment.
    return {{EditCond, [this] { return ForkConditionTranslates(context_, EditCond->text()); }}};
}

void TEnterForkDlg::storeFields() { CondText = text::Trim(EditCond->text()); }

QString TEnterForkDlg::helpText() const
{
    return "Блок «Ветвление» проверяет условие: когда оно истинно, исполнение идёт вниз, по пути «да», "
           "иначе — вправо, по пути «нет»; оба пути сходятся под блоком.\n\n"
           "Условие — логическое выражение: два арифметических выражения и знак сравнения между ними "
           "(=, <>, <, >, <=, >=), например X > 0 или B[i] < B[i+1]. Условия соединяются словами AND и OR "
           "и отрицаются словом NOT, например (X > 0) AND (X < 10).\n\n"
           "Клавиша Enter проверяет условие.";
}
