/*
 * Builds the panel of command buttons with their group labels, and lays them out from a single
 * unit of length. The constructor creates the children and fills the button pointers from a table;
 * enabling and placing then work on those same widgets. Geometry is left to Place, which has to be
 * called again whenever the unit changes.
 */
#include "grid_executor/window/command_panel.h"

#include "grid_executor/window/controls.h"

#include <QLabel>
#include <QPushButton>

namespace {

// In pixels, whatever the unit m, unlike the buttons' height.
constexpr int LabelHeight = 14;

}  // namespace

CommandPanel::CommandPanel(const QPalette& buttonPalette, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PPPanelSystCom"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    // Only the Window colour changes; the labels, as children, take the white ground over, while
    // the buttons are given their own palette below.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // The panel is the parent of each label and so deletes it.
    const auto label = [this](const char* caption) {
        QLabel* label = new QLabel(QString::fromUtf8(caption), this);
        label->setAlignment(Qt::AlignHCenter);
        return label;
    };
    systemLabel_ = label("Система ");
    commandsLabel_ = label("команд");
    proceduresLabel_ = label("Процедуры");
    controlLabel_ = label("Управляющие ");
    structuresLabel_ = label("структуры");

    // One row makes one button: the address of the member to fill, the object name, the caption
    // and the hint. The blanks within a caption set the key's name apart from the command.
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* hint;  // both parts of the hint are this text
    } buttons[] = {
        {&PPButtonStep, "PPButtonStep", "ШАГ            F2",
         "ШАГ – перемещение \"Шустрилки\" на один шаг вперёд с рисованием следа"},
        {&PPButtonJump, "PPButtonJump", "ПРЫЖОК   F3",
         "ПРЫЖОК – перемещение Шустрилки на один шаг вперёд без рисования следа"},
        {&PPButtonTurn, "PPButtonTurn", "ПОВОРОТ   F4", "ПОВОРОТ – поворот на 90 градусов против часовой стрелки"},
        {&PPButtonProc, "PPButtonProc", "ОПИСАНИЕ F5", "Вставить в алгоритм описание процедуры"},
        {&PPButtonDoProc, "PPButtonDoProc", "ВЫЗОВ        F6", "Вставить в алгоритм вызов процедуры"},
        {&PPButtonIf, "PPButtonIf", "ВЕТВЛЕНИЕ  F7", "Вставить в алгоритм управляющую структуру \"Ветвление\""},
        {&PPButtonWhile, "PPButtonWhile", "ЦИКЛ            F8", "Вставить в алгоритм управляющую структуру \"Цикл\""},
    };
    for (const auto& item : buttons) {
        QPushButton* button = Named(new QPushButton(QString::fromUtf8(item.caption), this), item.name);
        button->setPalette(buttonPalette);
        button->setAutoDefault(true);  // Enter clicks the focused button
        SetHint(button, SameHint(QString::fromUtf8(item.hint)));
        *item.button = button;
    }
}

std::array<QPushButton*, 7> CommandPanel::buttons() const
{
    return {PPButtonStep, PPButtonJump, PPButtonTurn, PPButtonProc, PPButtonDoProc, PPButtonIf, PPButtonWhile};
}

// The labels are greyed together with their buttons, so a whole group looks unavailable.
void CommandPanel::SetEditingEnabled(bool enabled)
{
    for (QLabel* label : {systemLabel_, commandsLabel_, proceduresLabel_, controlLabel_, structuresLabel_})
        label->setEnabled(enabled);
    for (QPushButton* button : buttons())
        button->setEnabled(enabled);
}

// Labels over their buttons, in three groups.
void CommandPanel::Place(int m, int top)
{
    // Whole-number division rounds down: m = 8 gives a width of 96, buttons 20 high and an inset
    // of 4; m = 7 gives 84, 17 and 3.
    const int width = 12 * m;
    const int buttonHeight = 2 * m + m / 2, inset = m / 2;
    // The lower edge of what is placed so far. Both helpers move it on, so the calls below must
    // stay in order from top to bottom.
    int y = inset;
    const auto placeLabels = [&](std::initializer_list<QLabel*> labels) {
        for (QLabel* label : labels) {
            label->setGeometry(0, y, width, LabelHeight);
            y += LabelHeight;
        }
    };
    const auto placeButtons = [&](std::initializer_list<QPushButton*> buttons) {
        for (QPushButton* button : buttons) {
            // Two pixels above and two below each button leave four between neighbours; at m = 8 a
            // button takes 24 in all.
            y += 2;
            button->setGeometry(inset, y, width - 2 * inset, buttonHeight);
            y += buttonHeight + 2;
        }
    };
    placeLabels({systemLabel_, commandsLabel_});
    placeButtons({PPButtonStep, PPButtonJump, PPButtonTurn});
    // A gap of one unit parts the groups.
    y += m;
    placeLabels({proceduresLabel_});
    placeButtons({PPButtonProc, PPButtonDoProc});
    y += m;
    placeLabels({controlLabel_, structuresLabel_});
    placeButtons({PPButtonIf, PPButtonWhile});
    // Comes last because the height is known only now: at m = 8 the inset 4, five labels 70, seven
    // buttons 168 and two gaps 16 bring y to 258, and the lower inset makes 262.
    setGeometry(m, top, width, y + inset);
}
