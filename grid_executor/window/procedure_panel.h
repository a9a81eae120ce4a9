#pragma once
// The procedure panel (`PanelProc`): the names entered so far to choose from, and a field for a new
// name. The same panel serves a description and a call; the window remembers which was wanted.

#include "grid_executor/window/choice_panel.h"

class QLabel;
class QLineEdit;
class QListWidget;

class ProcedurePanel : public ChoicePanel {
public:
    explicit ProcedurePanel(QWidget* parent);

    QLabel* const chooseLabel;    // "Выбрать из списка"
    QListWidget* const ListBoxProc;
    QLabel* const newNameLabel;   // "Ввести имя "
    QLabel* const newNameLabel2;  // "новой процедуры"
    QLineEdit* const EditNewProc;

    // The panel at `topLeft`, `width` wide, its controls from top to bottom (m: the window's unit);
    // its height follows from them.
    void Place(QPoint topLeft, int width, int m, int labelHeight);
};
