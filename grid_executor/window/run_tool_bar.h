#pragma once
// The tool bar `ToolBarAlg` in its raised frame: the three speed buttons (one, two and three green
// triangles) and the stop button. The window connects them.

#include <QFrame>
#include <array>

class QToolButton;

class RunToolBar : public QFrame {
public:
    static constexpr int Height = 30;  // of the frame

    explicit RunToolBar(QWidget* parent);

    QToolButton* FixToolButtonDo = nullptr;      // slow
    QToolButton* FixToolButtonQuick = nullptr;   // medium
    QToolButton* FixToolButtonResult = nullptr;  // high
    QToolButton* FixToolButtonStop = nullptr;

    std::array<QToolButton*, 3> speedButtons() const { return {FixToolButtonDo, FixToolButtonQuick, FixToolButtonResult}; }
};
