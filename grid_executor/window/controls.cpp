/*
 * Splits hint texts, hands the parts to widgets and menu actions, and makes fonts by point size or
 * by line height. Each SetHint overload goes through one template, so the splitting rule lives in
 * one place.
 */
#include "grid_executor/window/controls.h"

#include <QAction>
#include <QFontMetrics>
#include <QWidget>

namespace {

template <typename Control>  // a widget or a menu action
void setParts(Control* control, const QString& hint)
{
    const Hint parts = SplitHint(hint);
    control->setToolTip(parts.brief);
    control->setStatusTip(parts.full);
}

}  // namespace

Hint SplitHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // Only the first bar splits: "A | B | C" gives "A" and "B | C".
    return {(bar < 0 ? hint : hint.left(bar)).trimmed(), (bar < 0 ? hint : hint.mid(bar + 1)).trimmed()};
}

void SetHint(QWidget* widget, const QString& hint) { setParts(widget, hint); }

void SetHint(QAction* action, const QString& hint) { setParts(action, hint); }

void SetHint(QWidget* widget, const QString& hint, const QString& accessibleName)
{
    setParts(widget, hint);
    widget->setAccessibleName(accessibleName);
}

QString SameHint(const QString& text)
{
    return text + QStringLiteral(" | ") + text;
}

QFont FontOfPoints(const QString& family, int points)
{
    QFont font(family);
    font.setPointSize(points);
    return font;
}

QFont FontOfLineHeight(const QString& family, int height)
{
    QFont font(family);
    // Counts down, so the first size that fits is the largest. If none fits, size 2 stays; for a
    // height below 2 the loop does not run and the font keeps its default size.
    for (int size = height; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= height)
            break;
    }
    return font;
}
