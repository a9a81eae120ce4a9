#pragma once
// The command panel `PPPanelSystCom`: on a white ground, the labels "Система " and "команд" over
// ШАГ, ПРЫЖОК and ПОВОРОТ, "Процедуры" over ОПИСАНИЕ and ВЫЗОВ, "Управляющие " and "структуры" over
// ВЕТВЛЕНИЕ and ЦИКЛ. The window connects the buttons.

#include <QFrame>
#include <array>

class QLabel;
class QPushButton;

class CommandPanel : public QFrame {
public:
    // The buttons take `buttonPalette`, the window's, rather than the panel's white.
    CommandPanel(const QPalette& buttonPalette, QWidget* parent);

    QPushButton* PPButtonStep = nullptr;
    QPushButton* PPButtonJump = nullptr;
    QPushButton* PPButtonTurn = nullptr;
    QPushButton* PPButtonProc = nullptr;
    QPushButton* PPButtonDoProc = nullptr;
    QPushButton* PPButtonIf = nullptr;
    QPushButton* PPButtonWhile = nullptr;

    // The buttons in the order of their keys, F2 to F8.
    std::array<QPushButton*, 7> buttons() const;
    // The labels and the buttons, as a stage says.
    void SetEditingEnabled(bool enabled);
    // At (m, top), 12·m wide and as high as its contents, in units of m.
    void Place(int m, int top);

private:
    QLabel* systemLabel_ = nullptr;      // "Система "
    QLabel* commandsLabel_ = nullptr;    // "команд"
    QLabel* proceduresLabel_ = nullptr;  // "Процедуры"
    QLabel* controlLabel_ = nullptr;     // "Управляющие "
    QLabel* structuresLabel_ = nullptr;  // "структуры"
};
