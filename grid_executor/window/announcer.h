#pragma once
// What a run tells assistive technology without being asked: a status element that shows nothing on
// the screen (it has no size) but whose text a screen reader hears change, after what it is saying
// now, as it hears a status line.

#include <QStatusBar>

class Announcer : public QStatusBar {
public:
    explicit Announcer(QWidget* parent);
    void Announce(const QString& text);
};
