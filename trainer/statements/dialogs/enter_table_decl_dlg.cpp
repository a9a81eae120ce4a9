/*
 * Edits the table declarations of a scheme as two lists, one of integer and one of real tables.
 * fillFields splits DeclText into them and storeFields joins them, trimmed. Each list has its own
 * check, used on Enter, on leaving and on OK; OK adds a second stage in fieldsPass that looks at
 * both lists together.
 */
#include "trainer/statements/dialogs/enter_table_decl_dlg.h"

#include "trainer/base/text_pos.h"
#include "trainer/statements/dialog_fields.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TEnterTableDeclDlg::TEnterTableDeclDlg(TrainerContext& context, QWidget* parent)
    : CheckedDialog(context, "   Блок  \"Описание таблиц\"", {342, 208}, {57, 137, 217}, 179, parent)
{
    addLabel(this, "Описание  таблиц:", 18, 6, LabelStyle::Heading);
    addLabel(this, "Цел", 60, 21, LabelStyle::Bold);
    addLabel(this, "<имя 1>[1..N1],  <имя 2>[1..N2, 1..M2],  ...", 90, 21, LabelStyle::Plain);
    addLabel(this, "Вещ", 60, 36, LabelStyle::Bold);
    addLabel(this, "<имя 1>[1..N1],  <имя 2>[1..N2, 1..M2],  ...", 90, 36, LabelStyle::Plain);
    TablesBox = new QGroupBox(" Введите: ", this);
    // The fields below are children of this box, so their coordinates count from its corner.
    TablesBox->setGeometry(16, 53, 310, 120);
    addLabel(TablesBox, "Список таблиц целого типа:", 16, 18, LabelStyle::Plain);
    EditInt = addEdit(TablesBox, 16, 34, 279);
    EditInt->setAccessibleName("Список таблиц целого типа");
    addLabel(TablesBox, "Список таблиц вещественного типа:", 16, 64, LabelStyle::Plain);
    EditReal = addEdit(TablesBox, 16, 80, 279);
    EditReal->setAccessibleName("Список таблиц вещественного типа");
    setTabOrder(EditInt, EditReal);
    setTabOrder(EditReal, OKBtn);
}

void TEnterTableDeclDlg::fillFields()
{
    const TypedLists parts = SplitDeclaration(DeclText);
    EditInt->setText(parts.IntList);
    EditReal->setText(parts.RealList);
}

// The two checks differ only in the field and the element type. They see one list at a time, so a
// clash between the lists does not show on Enter or on leaving a field.
std::vector<CheckedDialog::CheckedField> TEnterTableDeclDlg::checkedFields() const
{
    return {{EditInt, [this] { return CheckTableList(context_, EditInt->text(), TypeInt); }},
            {EditReal, [this] { return CheckTableList(context_, EditReal->text(), TypeReal); }}};
}

// The base class goes first: it puts the focus on the list that is faulty by itself, and the joint
// check then deals only with lists that pass alone. For example, three integer and two real tables
// can each pass, yet make five, more than the four the help text allows.
bool TEnterTableDeclDlg::fieldsPass()
{
    if (!CheckedDialog::fieldsPass())
        return false;
    // each list passes alone; together they may name a table twice or hold too many
    if (CheckTableLists(context_, EditInt->text(), EditReal->text()) == DeclarationFault::None)
        return true;
    // A joint fault belongs to neither list alone; the focus goes to the second one, and returning
    // false reports the failure.
    focusBack(EditReal);
    return false;
}

void TEnterTableDeclDlg::storeFields()
{
    DeclText = JoinTableDeclaration(text::Trim(EditInt->text()), text::Trim(EditReal->text()));
}

QString TEnterTableDeclDlg::helpText() const
{
    return "Блок «Описание таблиц» объявляет таблицы схемы: векторы и матрицы целого (Цел) "
           "и вещественного (Вещ) типа.\n\n"
           "Вектор: <имя>[1..N], например B[1..16], N от 1 до 20.\n"
           "Матрица: <имя>[1..N, 1..M], например M[1..5, 1..5], N и M от 1 до 10.\n\n"
           "Таблицы списка разделяются запятыми; один из списков может быть пустым; всего таблиц "
           "не больше четырёх.\n\n"
           "Клавиша Enter проверяет список и переводит к следующему полю.";
}
