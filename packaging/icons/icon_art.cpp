/*
 * Describes each program's icon as a list of vector shapes in canvas coordinates and turns such a
 * list into either a raster image or SVG text. The pictures are built from two bases, a grid and a
 * flowchart, to which variants append their own shapes. The order of a list is the drawing order,
 * so later shapes cover earlier ones. Both outputs read the same shapes, and a change to how one
 * treats paint, corners or strokes has to be made in the other as well.
 */
#include "packaging/icons/icon_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

namespace icon_art {
namespace {

// Boxes are stored as two opposite corners, top left first; both outputs rebuild the rectangle
// from exactly these two points.
Shape rect(QPointF topLeft, QPointF bottomRight, QColor fill, QColor stroke, double width,
           double radius = 0)
{
    return {ShapeKind::Rect, {topLeft, bottomRight}, fill, stroke, width, radius};
}

Shape ellipse(QPointF topLeft, QPointF bottomRight, QColor fill, QColor stroke, double width)
{
    return {ShapeKind::Ellipse, {topLeft, bottomRight}, fill, stroke, width, 0};
}

Shape polygon(QList<QPointF> points, QColor fill, QColor stroke, double width)
{
    return {ShapeKind::Polygon, std::move(points), fill, stroke, width, 0};
}

// The transparent fill matters in SVG, where a polyline without fill "none" would have the area
// between its points painted.
Shape line(QList<QPointF> points, QColor stroke, double width)
{
    return {ShapeKind::Polyline, std::move(points), Qt::transparent, stroke, width, 0};
}

// The background of both base pictures. Its stroke is centred on the edge, so the 6 wide outline
// reaches from 9 to 247.
Shape tile(QColor fill, QColor stroke)
{
    return rect({12, 12}, {244, 244}, fill, stroke, 6, 36);
}

// A field closed by walls, with one inner wall, the trace of the steps made so far and the
// walker at its end, heading down.
Icon gridWithWalker()
{
    const QColor gridLine(0x90, 0xa4, 0xae);
    const QColor wall(0xc6, 0x28, 0x28);
    Icon icon{tile(QColor(0xff, 0xf3, 0xd6), QColor(0x6d, 0x4c, 0x41)),
              rect({44, 44}, {212, 212}, Qt::white, Qt::transparent, 0)};
    // The field is 212 - 44 = 168 wide, and three lines in each direction divide it into four
    // cells of 42.
    for (double at : {86.0, 128.0, 170.0}) {
        icon << line({{at, 44}, {at, 212}}, gridLine, 4) << line({{44, at}, {212, at}}, gridLine, 4);
    }
    // The walls come after the grid lines to cover their ends. The trace runs through cell
    // centres: 44 + 21 = 65 is the first column and 65 + 2 * 42 = 149 the third. It stops at y =
    // 166, just above the walker's base at 170.
    icon << rect({44, 44}, {212, 212}, Qt::transparent, wall, 10)
         << line({{170, 86}, {170, 170}}, wall, 10)
         << line({{65, 65}, {149, 65}, {149, 166}}, QColor(0x1e, 0x88, 0xe5), 10)
         << polygon({{129, 170}, {169, 170}, {149, 204}}, QColor(0xff, 0x8f, 0x00),
                    QColor(0x5d, 0x40, 0x37), 5);
    return icon;
}

// A flowchart: begin, an action, a condition whose "no" path loops back above the action.
Icon flowchart()
{
    const QColor connector(0x37, 0x47, 0x4f);
    // The connectors come first so that the blocks drawn later cover their ends. The loop leaves
    // the left corner of the condition at (58, 174), goes up along x = 34 and joins the connector
    // between the ellipse and the action at y = 76. The blocks stay within x = 150, which leaves
    // room at the right for the variants.
    return {tile(QColor(0xe8, 0xf5, 0xe9), QColor(0x2e, 0x7d, 0x32)),
            line({{104, 64}, {104, 86}}, connector, 6),
            line({{104, 126}, {104, 144}}, connector, 6),
            line({{104, 204}, {104, 228}}, connector, 6),
            line({{58, 174}, {34, 174}, {34, 76}, {104, 76}}, connector, 6),
            ellipse({64, 28}, {144, 64}, QColor(0xa5, 0xd6, 0xa7), QColor(0x1b, 0x5e, 0x20), 5),
            rect({60, 86}, {148, 126}, QColor(0x90, 0xca, 0xf9), QColor(0x0d, 0x47, 0xa1), 5),
            polygon({{104, 144}, {150, 174}, {104, 204}, {58, 174}}, QColor(0xff, 0xe0, 0x82),
                    QColor(0xe6, 0x51, 0x00), 5)};
}

// The demonstration: the pointer that moves by itself.
Icon flowchartWithPointer()
{
    return flowchart() << polygon({{166, 140}, {166, 218}, {184, 202}, {198, 232}, {214, 225},
                                   {200, 196}, {224, 196}},
                                  Qt::white, QColor(0x21, 0x21, 0x21), 5);
}

// The sorting example: a table whose values grow.
Icon flowchartWithSortedBars()
{
    Icon icon = flowchart();
    const double bottom = 228;
    double left = 162;
    // Bars stand on a common bottom line, 14 wide with a gap of 4. Their left edges are 162, 180,
    // 198 and 216, and their tops rise from 228 - 26 = 202 to 228 - 80 = 148.
    for (double height : {26.0, 44.0, 62.0, 80.0}) {
        icon << rect({left, bottom - height}, {left + 14, bottom}, QColor(0x7e, 0x57, 0xc2),
                     QColor(0x31, 0x1b, 0x92), 3);
        left += 18;
    }
    return icon;
}

// The greatest-common-divisor example: two lengths measured out by one common unit.
Icon flowchartWithCommonMeasure()
{
    Icon icon = flowchart();
    const double unit = 12;
    const double left = 162;
    const QColor edge(0xbf, 0x36, 0x0c);
    const auto bar = [&](double top, int units) {
        icon << rect({left, top}, {left + units * unit, top + 28}, QColor(0xff, 0x8a, 0x65), edge, 3);
        // The rectangle already draws both ends, so only the inner marks are added: a bar of 6
        // units is 72 wide and gets 5 of them.
        for (int k = 1; k < units; ++k) {
            icon << line({{left + k * unit, top}, {left + k * unit, top + 28}}, edge, 2);
        }
    };
    bar(150, 6);
    bar(194, 4);
    return icon;
}

// The free build: a pencil that draws the pupil's own scheme.
Icon flowchartWithPencil()
{
    const QColor outline(0x4e, 0x34, 0x2e);
    // Neighbouring parts share an edge, so moving the pencil means moving all four polygons
    // together. The dark point comes last because it lies on top of the pale tip.
    return flowchart()
           << polygon({{196, 126}, {226, 156}, {174, 208}, {144, 178}}, QColor(0xff, 0xca, 0x28),
                      outline, 5)
           << polygon({{196, 126}, {226, 156}, {236, 146}, {206, 116}}, QColor(0xef, 0x9a, 0x9a),
                      outline, 5)
           << polygon({{144, 178}, {174, 208}, {132, 222}}, QColor(0xff, 0xe0, 0xb2), outline, 5)
           << polygon({{138, 204}, {146, 212}, {132, 222}}, QColor(0x42, 0x42, 0x42), outline, 3);
}

// The lesson build: a clock that counts the time for the task.
// The clock of a lesson, in the bottom-right corner of a picture.
Icon lessonClock()
{
    // The box from (146, 130) to (238, 222) has its centre at (192, 176), where both hands start.
    // The small hub is drawn last to hide their joint.
    const QColor rim(0x4a, 0x14, 0x8c);
    return {ellipse({146, 130}, {238, 222}, Qt::white, rim, 8),
            line({{192, 176}, {192, 146}}, QColor(0x21, 0x21, 0x21), 8),
            line({{192, 176}, {216, 190}}, QColor(0xc6, 0x28, 0x28), 6),
            ellipse({186, 170}, {198, 182}, rim, Qt::transparent, 0)};
}

Icon flowchartWithClock() { return flowchart() << lessonClock(); }

// The lesson of Шустрилка tasks: the grid executor's field with the lesson's clock.
Icon gridWithClock() { return gridWithWalker() << lessonClock(); }

// The teacher's tasks: the grid executor's field with a pencil drawing a wall.
Icon gridWithPencil()
{
    // The body polygon reaches down to the point (150, 226); the pale tip is then painted over
    // that end.
    return gridWithWalker() << polygon({{150, 226}, {160, 196}, {226, 130}, {246, 150}, {180, 216}},
                                       QColor(0xff, 0xca, 0x28), QColor(0x5d, 0x40, 0x37), 5)
                            << polygon({{150, 226}, {160, 196}, {180, 216}}, QColor(0xff, 0xe0, 0xb2),
                                       QColor(0x5d, 0x40, 0x37), 4);
}

// Six significant digits without trailing zeros, with a point as the decimal sign in any locale:
// 212.0 becomes "212".
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// Only full transparency becomes "none"; any other alpha is dropped here, though the painter would
// honour it. Colours therefore have to be opaque or fully transparent for both outputs to match.
QString svgPaint(const QColor& color)
{
    return color.alpha() == 0 ? QStringLiteral("none") : color.name(QColor::HexRgb);
}

// Two points (104, 64) and (104, 86) give "104,64 104,86".
QString svgPoints(const QList<QPointF>& points)
{
    QStringList pairs;
    for (const QPointF& p : points) {
        pairs << number(p.x()) + ',' + number(p.y());
    }
    return pairs.join(' ');
}

QString svgElement(const Shape& shape)
{
    const QString paint = QStringLiteral(" fill=\"%1\" stroke=\"%2\" stroke-width=\"%3\"")
                              .arg(svgPaint(shape.fill), svgPaint(shape.stroke), number(shape.strokeWidth));
    // Rectangles and ellipses have two points. A straight line of two points also gets a box, but
    // its branch does not use it.
    const QRectF box = shape.points.size() == 2 ? QRectF(shape.points[0], shape.points[1]) : QRectF();
    switch (shape.kind) {
    case ShapeKind::Rect:
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"")
                   .arg(number(box.x()), number(box.y()), number(box.width()), number(box.height()),
                        number(shape.cornerRadius)) + paint + "/>";
    case ShapeKind::Ellipse:
        // SVG wants centre and radii: the clock's box from 146 to 238 gives cx = 192 and rx = 46.
        return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"")
                   .arg(number(box.center().x()), number(box.center().y()), number(box.width() / 2),
                        number(box.height() / 2)) + paint + "/>";
    case ShapeKind::Polygon:
        return "<polygon points=\"" + svgPoints(shape.points) + '"' + paint + "/>";
    case ShapeKind::Polyline:
        return "<polyline points=\"" + svgPoints(shape.points) + '"' + paint + "/>";
    }
    return {};
}

// The painter's counterpart of svgElement, with the same box rule and the same four kinds.
void paintShape(QPainter& painter, const Shape& shape)
{
    // The test is on the colour, not on the width, because Qt draws a pen of width 0 as a line one
    // pixel wide.
    if (shape.stroke.alpha() == 0) {
        painter.setPen(Qt::NoPen);
    } else {
        // Round caps and joins match the attributes that iconSvg sets on the root element.
        painter.setPen(QPen(shape.stroke, shape.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.setBrush(shape.fill.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(shape.fill));
    const QRectF box = shape.points.size() == 2 ? QRectF(shape.points[0], shape.points[1]) : QRectF();
    switch (shape.kind) {
    case ShapeKind::Rect:
        painter.drawRoundedRect(box, shape.cornerRadius, shape.cornerRadius);
        break;
    case ShapeKind::Ellipse:
        painter.drawEllipse(box);
        break;
    case ShapeKind::Polygon:
        painter.drawPolygon(QPolygonF(shape.points));
        break;
    case ShapeKind::Polyline:
        painter.drawPolyline(QPolygonF(shape.points));
        break;
    }
}

}  // namespace

// Each name here needs its branch in iconOf, which otherwise returns an empty icon.
QStringList programsWithIcons()
{
    return {QStringLiteral("verto_free"), QStringLiteral("verto_lesson"), QStringLiteral("verto_tasks"),
            QStringLiteral("flowtour"), QStringLiteral("flowcase_a"),
            QStringLiteral("flowcase_b"), QStringLiteral("flowfree"), QStringLiteral("flowlesson")};
}

// An unknown name gives an empty list, which renders as a fully transparent image.
Icon iconOf(const QString& program)
{
    if (program == QLatin1String("verto_free")) return gridWithWalker();
    if (program == QLatin1String("verto_lesson")) return gridWithClock();
    if (program == QLatin1String("verto_tasks")) return gridWithPencil();
    if (program == QLatin1String("flowtour")) return flowchartWithPointer();
    if (program == QLatin1String("flowcase_a")) return flowchartWithSortedBars();
    if (program == QLatin1String("flowcase_b")) return flowchartWithCommonMeasure();
    if (program == QLatin1String("flowfree")) return flowchartWithPencil();
    if (program == QLatin1String("flowlesson")) return flowchartWithClock();
    return {};
}

QImage renderIcon(const Icon& icon, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before anything is blended onto it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling the painter lets the shapes keep canvas coordinates at any size; stroke widths and
    // corner radii shrink or grow with them.
    painter.scale(size / CanvasSize, size / CanvasSize);
    for (const Shape& shape : icon) {
        paintShape(painter, shape);
    }
    return image;
}

QString iconSvg(const Icon& icon)
{
    QString svg;
    QTextStream out(&svg);
    const QString side = number(CanvasSize);
    // The view box spans the whole canvas, so the shapes are written unscaled. The cap and join
    // styles stand on the root, from which each shape inherits them.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << side << "\" height=\"" << side
        << "\" viewBox=\"0 0 " << side << ' ' << side << "\""
        << " stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    for (const Shape& shape : icon) {
        out << "  " << svgElement(shape) << '\n';
    }
    out << "</svg>\n";
    return svg;
}

}  // namespace icon_art
