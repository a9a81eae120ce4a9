#pragma once
// The owner-drawn main menu bar: each top item shows its picture (grey when disabled) at the
// left and its caption after it; the item under the mouse is highlighted in the caption colour.

#include <QColor>
#include <QProxyStyle>

namespace colours {
inline const QColor Menu(0xD4, 0xD0, 0xC8);
inline const QColor MenuText(0, 0, 0);
inline const QColor ActiveCaption(0x0A, 0x24, 0x6A);
inline const QColor InactiveCaptionText(0x80, 0x80, 0x80);
}  // namespace colours

class MenuBarStyle : public QProxyStyle {
public:
    MenuBarStyle();

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// The font of the menu captions.
QFont MenuCaptionFont();
