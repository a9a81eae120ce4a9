#include "grid_executor/window/announcer.h"

Announcer::Announcer(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("RunAnnouncer"));
    setSizeGripEnabled(false);
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
}

// The same text twice is two announcements: the text is taken away first.
void Announcer::Announce(const QString& text)
{
    clearMessage();
    showMessage(text);
}
