#pragma once
// What every control of the window is given: a name, a hint, a font. A hint is "short part | long
// part": the short part is the tooltip, the long one goes to the status line; a hint without the
// bar is both.

#include <QFont>
#include <QObject>
#include <QString>

class QAction;
class QWidget;

template <typename T>
T* Named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

struct Hint {
    QString brief, full;
};

Hint SplitHint(const QString& hint);

void SetHint(QWidget* widget, const QString& hint);
void SetHint(QAction* action, const QString& hint);
// For a control that shows no text of its own: the hint, and a name for screen readers.
void SetHint(QWidget* widget, const QString& hint, const QString& accessibleName);

// A hint whose two parts are the same text.
QString SameHint(const QString& text);

QFont FontOfPoints(const QString& family, int points);
// The largest font of `family` whose line height is at most `height` pixels.
QFont FontOfLineHeight(const QString& family, int height);
