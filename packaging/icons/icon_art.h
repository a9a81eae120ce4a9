#pragma once

// The programs' icons, drawn as a short list of shapes on a 256 × 256 canvas. The same list is
// painted into pixel images of any size and written out as a scalable SVG picture, so the theme's
// pixel and scalable icons always show one design.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace icon_art {

inline constexpr double CanvasSize = 256;

enum class ShapeKind { Rect, Ellipse, Polygon, Polyline };

// One shape of an icon. Rect and Ellipse use the bounding box `points[0]` (top left) to
// `points[1]` (bottom right); Polygon is closed, Polyline is open. A transparent fill or stroke
// is not drawn; lines have round caps and joins.
struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    QList<QPointF> points;
    QColor fill = Qt::transparent;
    QColor stroke = Qt::transparent;
    double strokeWidth = 0;
    double cornerRadius = 0;  // Rect only
};

using Icon = QList<Shape>;

// The programs that have an icon, in menu order.
QStringList programsWithIcons();

// The icon of `program`; empty when the program has none.
Icon iconOf(const QString& program);

// The icon painted on a transparent square image of `size` × `size` pixels.
QImage renderIcon(const Icon& icon, int size);

// The icon as a standalone SVG document of the canvas size.
QString iconSvg(const Icon& icon);

}  // namespace icon_art
