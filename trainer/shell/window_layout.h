#pragma once
// The main window's size and the places of its controls, derived from the screen size.

#include <QRect>
#include <QSize>

struct WindowLayout {
    QSize Window;
    QRect ProblREdit;
    QRect PanelL;  // the scheme field
    QRect PanelLT;  // the trace column
    QRect VertScrollBar;
    QRect HorizScrollBar;
    QRect HelpREdit;
    QSize SchemeBitmap;
};

// The demonstration build caps a large screen to 1024 x 768 and has a narrower information field.
WindowLayout ComputeWindowLayout(QSize screen, bool demonstration);
