#pragma once
// What the editor's choice panels share: a raised panel, hidden until the pupil opens it, that
// comes up above the listing and the command panel.

#include "grid_executor/window/controls.h"

#include <QFrame>

class ChoicePanel : public QFrame {
public:
    ChoicePanel(const char* name, QWidget* parent) : QFrame(parent)
    {
        setObjectName(QString::fromLatin1(name));
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setAutoFillBackground(true);
        hide();
    }

    // Shown and raised, with the focus on `focus`.
    void Open(QWidget* focus)
    {
        show();
        raise();
        focus->setFocus();
    }
};
