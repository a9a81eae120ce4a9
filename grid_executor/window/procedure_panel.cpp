/*
 * Creates the panel's labels, name list and name field, gives them their hints, and lays them out
 * in one column. The constructor sets no positions: the controls have their places only once Place
 * has run. Place also derives the panel's own height from the column it has just stacked.
 */
#include "grid_executor/window/procedure_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

ProcedurePanel::ProcedurePanel(QWidget* parent)
    : ChoicePanel("PanelProc", parent),
      chooseLabel(new QLabel(QStringLiteral("Выбрать из списка"), this)),
      ListBoxProc(Named(new QListWidget(this), "ListBoxProc")),
      newNameLabel(new QLabel(QStringLiteral("Ввести имя "), this)),
      newNameLabel2(new QLabel(QStringLiteral("новой процедуры"), this)),
      EditNewProc(Named(new QLineEdit(this), "EditNewProc"))
{
    SetHint(this, SameHint(QStringLiteral("<Esc> - закрыть данную панель без выбора имени процедуры")),
            QStringLiteral("Выбор имени процедуры"));
    SetHint(ListBoxProc,
            QStringLiteral("Если имени процедуры нет в списке, введите его  в нижнем поле ввода | Имя процедуры "
                           "вводится только один раз, а затем всегда выбирается из списка"),
            QStringLiteral("Список имён процедур"));
    SetHint(EditNewProc,
            QStringLiteral("Если имени процедуры нет в верхнем списке, введите его и нажмите <Enter>  | Имя "
                           "процедуры вводится только один раз, а затем всегда выбирается из списка"),
            QStringLiteral("Имя новой процедуры"));
}

void ProcedurePanel::Place(QPoint topLeft, int width, int m, int labelHeight)
{
    const int inset = m / 2;
    const int inner = width - 2 * inset;
    int y = inset;
    // Puts a control at the current y and moves y below it and its gap, so the order of the calls
    // is the order on the screen.
    const auto stack = [&](QWidget* control, int height, int gap = 0) {
        control->setGeometry(inset, y, inner, height);
        y += height + gap;
    };
    stack(chooseLabel, labelHeight);
    stack(ListBoxProc, 12 * m, inset);
    stack(newNameLabel, labelHeight);
    stack(newNameLabel2, labelHeight);
    stack(EditNewProc, 2 * m + 2, inset);
    // y is now the bottom of the last control plus the lower margin. With m = 8 and labelHeight =
    // 16: 4 + 16 + (96 + 4) + 16 + 16 + (18 + 4) = 174.
    setGeometry(topLeft.x(), topLeft.y(), width, y);
}
