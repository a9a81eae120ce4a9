/*
 * Takes a procedure call apart into five texts and puts it together again: the name, then an
 * integer and a real list for each direction. fillFields and storeFields convert between CallText
 * and the fields, while checkedFields gives the base class the check of each field in the order
 * Enter walks through them. The two parameter groups are alike and come from one helper,
 * addListGroup.
 */
#include "trainer/statements/dialogs/enter_call_dlg.h"

#include "trainer/base/text_pos.h"
#include "trainer/statements/dialog_fields.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TEnterCallDlg::TEnterCallDlg(TrainerContext& context, QWidget* parent)
    : CheckedDialog(context, "   Блок  \"Вызов процедуры\"", {356, 303}, {63, 144, 225}, 274, parent)
{
    addLabel(this, "Вызов процедуры:", 14, 6, LabelStyle::Heading);
    addLabel(this, "<имя>(Вход: Цел <список>; Вещ <список>;", 14, 20, LabelStyle::Plain);
    addLabel(this, "Выход: Цел <список>; Вещ <список>)", 50, 34, LabelStyle::Plain);
    addLabel(this, "Введите имя процедуры:", 14, 54, LabelStyle::BoldBlack);
    EditName = addEdit(this, 14, 70, 330);
    EditName->setAccessibleName("Имя процедуры");
    // addListGroup sets the edit pointers, which are null until then, so both groups must be made
    // before the setTabOrder calls below use them.
    InBox = addListGroup(" Входные параметры: ", "входных", 100, &EditInInt, &EditInReal);
    OutBox = addListGroup(" Выходные параметры: ", "выходных", 186, &EditOutInt, &EditOutReal);
    setTabOrder(EditName, EditInInt);
    setTabOrder(EditInInt, EditInReal);
    setTabOrder(EditInReal, EditOutInt);
    setTabOrder(EditOutInt, EditOutReal);
    setTabOrder(EditOutReal, OKBtn);
}

QGroupBox* TEnterCallDlg::addListGroup(const QString& title, const QString& direction, int y, QLineEdit** intEdit,
                                       QLineEdit** realEdit)
{
    QGroupBox* box = new QGroupBox(title, this);
    // The group is 78 pixels high: the first one, at y = 100, ends at 178, and the second starts
    // at 186. The labels and fields below are children of the box, so their coordinates count from
    // its corner, not from the dialog's.
    box->setGeometry(14, y, 330, 78);
    addLabel(box, "Цел", 12, 22, LabelStyle::Bold);
    *intEdit = addEdit(box, 50, 18, 266);
    (*intEdit)->setAccessibleName("Список " + direction + " параметров целого типа");
    addLabel(box, "Вещ", 12, 50, LabelStyle::Bold);
    *realEdit = addEdit(box, 50, 46, 266);
    (*realEdit)->setAccessibleName("Список " + direction + " параметров вещественного типа");
    return box;
}

void TEnterCallDlg::fillFields()
{
    const CallFields call = SplitCallFields(CallText);
    EditName->setText(call.Name);
    EditInInt->setText(call.InIntList);
    EditInReal->setText(call.InRealList);
    EditOutInt->setText(call.OutIntList);
    EditOutReal->setText(call.OutRealList);
}

std::vector<CheckedDialog::CheckedField> TEnterCallDlg::checkedFields() const
{
    // The inner lambda outlives this call inside CheckedField, so it captures edit and input by
    // value; references to the parameters would dangle. The text itself is read only when the
    // check runs.
    const auto list = [this](QLineEdit* edit, bool input) {
        return CheckedField{edit, [this, edit, input] { return CheckActualList(context_, edit->text(), input); }};
    };
    return {{EditName,
             [this] {
                 // CheckCalledName works on a local copy. The copy goes back into the field only
                 // after success, so a faulty name stays as the pupil typed it.
                 QString name = EditName->text();
                 if (!CheckCalledName(context_, name))
                     return false;
                 EditName->setText(name);
                 return true;
             }},
            list(EditInInt, true), list(EditInReal, true), list(EditOutInt, false), list(EditOutReal, false)};
}

void TEnterCallDlg::storeFields()
{
    // All five values have one type, so the compiler would not notice two of them swapped. Their
    // order must stay name, input integer, input real, output integer, output real.
    const auto field = [](const QLineEdit* edit) { return text::Trim(edit->text()); };
    CallText = JoinCallFields({field(EditName), field(EditInInt), field(EditInReal), field(EditOutInt), field(EditOutReal)});
}

QString TEnterCallDlg::helpText() const
{
    return "Блок «Вызов процедуры» передаёт процедуре значения входных параметров, исполняет её схему "
           "и получает значения выходных параметров.\n\n"
           "Фактические параметры перечисляются через запятую в том же порядке, что и формальные "
           "в заголовке процедуры: целого типа в строке «Цел», вещественного — в строке «Вещ». "
           "Входным параметром может быть число, переменная, элемент таблицы или таблица; выходным — "
           "переменная, элемент таблицы или таблица.\n\n"
           "Клавиша Enter проверяет поле и переводит к следующему.";
}
