/*
 * Edits the text of one procedure call as five fields: a name and four parameter lists. The caller
 * sets CallText before showing; fillFields splits it into the fields, and storeFields joins them
 * back into CallText after OK. In between, checkedFields supplies the checks that the base class
 * runs on Enter, on leaving a field and on OK, against the store and procedures in the shared
 * context. The name is also brought to the spelling of the scheme's own procedure, so a difference
 * in case alone doesn't fail it.
 */
#include "trainer/statements/dialogs/enter_call_dlg.h"

#include "trainer/base/text_pos.h"
#include "trainer/statements/dialog_fields.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The table is read from entry 1, so a ProcCount of 3 gives entries 1, 2 and 3; the bound by
// MaxProcs holds even if the count is larger.
QStringList ProcedureNames(const SchemeState& scheme)
{
    QStringList names;
    for (int number = 1; number <= std::min(scheme.ProcCount, MaxProcs); ++number)
        names << scheme.ProcTable[number].Name;
    return names;
}

// The name of one of the scheme's procedures spelt as its header spells it, when the name differs
// from it only in the case of its letters; the name as it is otherwise.
QString ProcedureSpelling(const SchemeState& scheme, const QString& name)
{
    // The first match in table order wins; an unknown name falls through unchanged and is left to
    // CheckCalledName.
    for (const QString& procedure : ProcedureNames(scheme))
        if (procedure.compare(name, Qt::CaseInsensitive) == 0)
            return procedure;
    return name;
}

}  // namespace

TEnterCallDlg::TEnterCallDlg(TrainerContext& context, QWidget* parent)
    : CheckedDialog(context, "   Блок  \"Вызов процедуры\"", {356, 303}, {63, 144, 225}, 274, parent)
{
    addLabel(this, "Вызов процедуры:", 14, 6, LabelStyle::Heading);
    addLabel(this, "<имя>(Вход: Цел <список>; Вещ <список>;", 14, 20, LabelStyle::Plain);
    addLabel(this, "Выход: Цел <список>; Вещ <список>)", 50, 34, LabelStyle::Plain);
    addLabel(this, "Введите имя процедуры:", 14, 54, LabelStyle::BoldBlack);
    // The scheme's procedures to choose from; a name can still be typed.
    NameBox = new QComboBox(this);
    NameBox->setEditable(true);
    // Otherwise Enter in the field would add the typed text to the list, which is to hold the
    // scheme's procedures only.
    NameBox->setInsertPolicy(QComboBox::NoInsert);
    NameBox->setGeometry(14, 70, 330, 23);
    NameBox->setAccessibleName("Имя процедуры");
    EditName = NameBox->lineEdit();
    EditName->setAccessibleName("Имя процедуры");
    // The field itself takes the focus and the keys, so that it is checked as every field is; the
    // arrow keys it leaves go on to the list.
    EditName->setFocusProxy(nullptr);
    NameBox->setFocusProxy(EditName);
    // The combo box made this field, not addEdit, so the dialog's event filter is attached here by
    // hand.
    EditName->installEventFilter(this);
    InBox = addListGroup(" Входные параметры: ", "входных", 100, &EditInInt, &EditInReal);
    OutBox = addListGroup(" Выходные параметры: ", "выходных", 186, &EditOutInt, &EditOutReal);
    // Tab follows the order of checkedFields, so it moves the same way as Enter.
    setTabOrder(EditName, EditInInt);
    setTabOrder(EditInInt, EditInReal);
    setTabOrder(EditInReal, EditOutInt);
    setTabOrder(EditOutInt, EditOutReal);
    setTabOrder(EditOutReal, OKBtn);
}

// The labels and fields are children of the box, so their coordinates count from its corner, not
// the dialog's.
QGroupBox* TEnterCallDlg::addListGroup(const QString& title, const QString& direction, int y, QLineEdit** intEdit,
                                       QLineEdit** realEdit)
{
    QGroupBox* box = new QGroupBox(title, this);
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
    // Cleared first so that a second showing doesn't double the names. The call's name is set
    // after addItems, because filling an empty combo box selects its first item and would
    // overwrite it.
    NameBox->clear();
    NameBox->addItems(ProcedureNames(context_.Scheme));
    EditName->setText(call.Name);
    EditInInt->setText(call.InIntList);
    EditInReal->setText(call.InRealList);
    EditOutInt->setText(call.OutIntList);
    EditOutReal->setText(call.OutRealList);
}

std::vector<CheckedDialog::CheckedField> TEnterCallDlg::checkedFields() const
{
    // The edit is captured as a pointer, so the text is read when the check runs, not when the
    // list is built.
    const auto list = [this](QLineEdit* edit, bool input) {
        return CheckedField{edit, [this, edit, input] { return CheckActualList(context_, edit->text(), input); }};
    };
    return {{EditName,
             [this] {
                 // With a procedure «Sum» in the scheme, a typed " sum " becomes "Sum" before the
                 // check and is written back only if it passes; after a fault the pupil's text
                 // stays.
                 QString name = ProcedureSpelling(context_.Scheme, text::Trim(EditName->text()));
                 if (!CheckCalledName(context_, name))
                     return false;
                 EditName->setText(name);
                 return true;
             }},
            list(EditInInt, true), list(EditInReal, true), list(EditOutInt, false), list(EditOutReal, false)};
}

void TEnterCallDlg::storeFields()
{
    const auto field = [](const QLineEdit* edit) { return text::Trim(edit->text()); };
    // The values go in the order of CallFields' members; all are strings, so a swap would still
    // compile. "Sum", "16", "A", "", "Total" give «Sum(Вход: Цел 16; Вещ A; Выход: Вещ Total)».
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
