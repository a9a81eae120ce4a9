/*
 * Lets the user type the element list of an input or output block. The kind of the selected block
 * is read once, in the constructor, and fixes the title, the labels and the help text. IOText is
 * copied into the edit field by fillFields and back out by storeFields; in between, Enter and a
 * move of the focus to OK both run CheckIOList on the field's current text.
 */
#include "trainer/statements/dialogs/enter_io_dlg.h"

#include "trainer/statements/dialog_texts.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The bounds are tested before the grid is indexed. With nothing selected inside the grid the
// answer is false, so the dialog takes the output wording.
bool SelectedBlockIsInput(const SchemeState& scheme)
{
    return BlockGrid::Contains(scheme.SelRow, scheme.SelCol) && scheme.Blocks(scheme.SelRow, scheme.SelCol).Kind == BkInput;
}

}  // namespace

// The kind is worked out twice because the base class needs the title before input_ exists.
TEnterIODlg::TEnterIODlg(TrainerContext& context, QWidget* parent)
    : BlockDialog(context,
                  SelectedBlockIsInput(context.Scheme) ? "   Блок \"Ввод данных\"" : "   Блок \"Вывод данных\"",
                  {369, 153}, {71, 151, 231}, 120, parent),
      input_(SelectedBlockIsInput(context.Scheme))
{
    addLabel(this, input_ ? "Список ввода:" : "Список вывода:", 14, 6, LabelStyle::Heading);
    addLabel(this, "<элемент 1>, <элемент 2>, ..., <элемент n>", 126, 6, LabelStyle::Plain);
    addLabel(this, "Элемент списка:", 14, 22, LabelStyle::Heading);
    addLabel(this, "<имя переменной>,  или   <имя массива>,  ", 126, 22, LabelStyle::Plain);
    addLabel(this, "или   <имя вектора>[индекс],  ", 126, 36, LabelStyle::Plain);
    addLabel(this, "или   <имя матрицы>[индекс1, индекс2] ", 126, 50, LabelStyle::Plain);
    addLabel(this, input_ ? "Введите список ввода:" : "Введите список вывода:", 14, 70, LabelStyle::BoldBlack);
    EditIO = addEdit(this, 14, 86, 342);
    EditIO->setAccessibleName(input_ ? "Список ввода" : "Список вывода");
    setTabOrder(EditIO, OKBtn);
}

void TEnterIODlg::fillFields() { EditIO->setText(IOText); }

// The focus moves on only when the list passes; otherwise it stays in the field.
void TEnterIODlg::enterPressed(QLineEdit*)
{
    if (CheckIOList(context_, EditIO->text()))
        OKBtn->setFocus();
}

// Only a move to OK triggers the check, so any other widget can be reached with an unfinished
// list.
void TEnterIODlg::fieldLeft(QLineEdit*, QWidget* towards)
{
    if (towards == OKBtn && !CheckIOList(context_, EditIO->text()))
        focusBack(EditIO);
}

// OK checks the list as the field shows it, left or not, and keeps it even when the check fails.
void TEnterIODlg::storeFields()
{
    if (!CheckIOList(context_, EditIO->text()))
        focusBack(EditIO);
    IOText = EditIO->text();
}

QString TEnterIODlg::helpText() const
{
    const QString block = input_ ? "Блок «Ввод данных» запрашивает значения" : "Блок «Вывод данных» показывает значения";
    return block + " элементов своего списка.\n\n"
                   "Список: <элемент 1>, <элемент 2>, ..., <элемент n> — элементы через запятую.\n\n"
                   "Элемент списка — имя переменной, имя массива (вся таблица), имя вектора с индексом, "
                   "например B[i], или имя матрицы с двумя индексами, например M[i, j].\n\n"
                   "Клавиша Enter проверяет список.";
}
