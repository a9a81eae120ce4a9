/*
 * Draws the main menu bar by hand on top of a Fusion base: every caption has a 16-pixel icon
 * column on its left, and only the caption part lights up. The size calculation and the drawing
 * share one font and the same offsets, so a change to either must be matched in the other.
 * Whatever is not a menu bar element goes to the base style.
 */
#include "grid_executor/window/menu_bar_style.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

// The proxy takes ownership of the Fusion style, so nothing here deletes it.
MenuBarStyle::MenuBarStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QFont MenuCaptionFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(9);
    return font;
}

QSize MenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuBarItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QFontMetrics metrics(MenuCaptionFont());
    // 24 is the 20 pixels before the text plus 4 after it: a 60-pixel caption gives an item 84
    // wide, with the text at 20 to 79. The 2 extra in height are the gap above the text.
    return {metrics.horizontalAdvance(item->text) + 24, metrics.height() + 2};
}

int MenuBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
    case PM_MenuBarPanelWidth:
        // With no spacing or margins the items touch each other and the bar's edges.
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    // Needs only the rectangle, so it is handled before the cast to a menu item.
    if (element == CE_MenuBarEmptyArea) {
        painter->fillRect(option->rect, colours::Menu);
        return;
    }
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuBarItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = option->rect;
    const bool enabled = option->state & State_Enabled;
    const bool selected = option->state & (State_Selected | State_Sunken);
    if (!item->icon.isNull()) {
        painter->fillRect(r, colours::Menu);
        const QPixmap image = item->icon.pixmap(QSize(16, 16), enabled ? QIcon::Normal : QIcon::Disabled);
        painter->drawPixmap(r.left(), r.top() + 2, image);
    }
    const QRect textArea(r.left() + 16, r.top(), r.width() - 16, r.height());
    QColor text = colours::InactiveCaptionText;
    // A disabled item keeps the plain background and the inactive colour even when selected.
    if (enabled && selected) {
        painter->fillRect(textArea, colours::ActiveCaption);
        text = Qt::white;
    } else {
        painter->fillRect(textArea, colours::Menu);
        if (enabled)
            text = colours::MenuText;
    }
    painter->setFont(MenuCaptionFont());
    painter->setPen(text);
    const QFontMetrics metrics(painter->font());
    // drawText takes the baseline, hence the ascent is added to the top gap.
    painter->drawText(QPoint(r.left() + 20, r.top() + 2 + metrics.ascent()), item->text);
}
