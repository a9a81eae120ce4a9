#pragma once
// The choice of the condition of a new branch (`PanelIf`) or loop (`PanelWhile`): one button for
// "впереди стена" and one for "впереди не стена".

#include "grid_executor/window/choice_panel.h"

class QPushButton;

// One button of the panel: its object name, caption and hint.
struct ConditionChoice {
    const char* name;
    QString caption;
    QString hint;
};

class ConditionPanel : public ChoicePanel {
public:
    ConditionPanel(const char* name, const QString& accessibleName, const ConditionChoice& wall,
                   const ConditionChoice& noWall, QWidget* parent);

    QPushButton* const wallButton;    // `ButtonIf`, `ButtonWhile`
    QPushButton* const noWallButton;  // `ButtonIfNot`, `ButtonWhileNot`

    // The panel at `topLeft`, `width` wide, its two buttons one above the other.
    void Place(QPoint topLeft, int width, int buttonHeight, int inset);
};
