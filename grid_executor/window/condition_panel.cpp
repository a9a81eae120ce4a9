/*
 * Turns two button descriptions into a hidden panel of two stacked buttons; reacting to a click is
 * left to the code that connects to the buttons.
 */
#include "grid_executor/window/condition_panel.h"

#include <QPushButton>

namespace {

QPushButton* MakeButton(const ConditionChoice& choice, QWidget* parent)
{
    QPushButton* button = Named(new QPushButton(choice.caption, parent), choice.name);
    button->setAutoDefault(true);  // Enter clicks the focused button
    SetHint(button, choice.hint);
    return button;
}

}  // namespace

ConditionPanel::ConditionPanel(const char* name, const QString& accessibleName, const ConditionChoice& wall,
                               const ConditionChoice& noWall, QWidget* parent)
    : ChoicePanel(name, parent), wallButton(MakeButton(wall, this)), noWallButton(MakeButton(noWall, this))
{
    setAccessibleName(accessibleName);
}

void ConditionPanel::Place(QPoint topLeft, int width, int buttonHeight, int inset)
{
    // Two button heights and three insets: above, between and below. With buttonHeight = 25 and
    // inset = 5 the panel is 65 high and the second button starts at 35.
    setGeometry(topLeft.x(), topLeft.y(), width, 2 * buttonHeight + 3 * inset);
    wallButton->setGeometry(inset, inset, width - 2 * inset, buttonHeight);
    noWallButton->setGeometry(inset, 2 * inset + buttonHeight, width - 2 * inset, buttonHeight);
}
