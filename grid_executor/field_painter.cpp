/*
 * Paints the field, its walls, marks, trace and pointer into an in-memory picture whose measures
 * derive from one screen width. DrawField wipes the picture, so it comes first; DrawStartState
 * then adds marks, pointer and inner walls. Moving the pointer depends on order: save the patch
 * beneath, draw the pointer, and restore the patch while the executor is still in that cell. An
 * image takes one painter at a time, so a method calls helpers that open their own before it opens
 * its own. Painted areas are reported through touch, and TakeChangedRect hands over the changed
 * rectangle and empties it.
 */
#include "grid_executor/field_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace {

// 3780 dots per metre × 0.0254 metres per inch is about 96 dots per inch. Fonts are sized in
// points, so this fixes their pixel height: 8 points become about 10.7 pixels on any screen.
constexpr int DotsPerMeterAt96Dpi = 3780;

QImage makePicture(int width, int height)
{
    // A QImage with a zero side is null and cannot be painted on, hence at least one pixel each
    // way.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(DotsPerMeterAt96Dpi);
    image.fill(colours::BtnFace);
    return image;
}

int sign(int v) { return (v > 0) - (v < 0); }

// A line from `from` up to but not including `to`, as the canvas the layouts were made for draws
// it. Only horizontal, vertical and diagonal lines are drawn this way.
void drawLineUpTo(QPainter& painter, QPoint from, QPoint to)
{
    if (from == to)
        return;
    // Steps back one pixel along the line: from (0, 0) to (5, 0) the last pixel is (4, 0). The
    // sign step lands on the line only when it is horizontal, vertical or at 45 degrees.
    const QPoint last = to - QPoint(sign(to.x() - from.x()), sign(to.y() - from.y()));
    if (last == from)
        painter.drawPoint(from);
    else
        painter.drawLine(from, last);
}

// Each inner corner is painted as the start of the next segment; the very last point stays
// unpainted.
void drawPolylineUpTo(QPainter& painter, std::initializer_list<QPoint> points)
{
    const QPoint* previous = nullptr;
    for (const QPoint& point : points) {
        if (previous)
            drawLineUpTo(painter, *previous, point);
        previous = &point;
    }
}

// Text whose top-left corner is at `topLeft`, on an opaque background. Returns the rectangle it
// covers, with a pixel to spare for the edges of the glyphs.
QRect drawTextOn(QPainter& painter, QPoint topLeft, const QString& text, const QFont& font, const QColor& background)
{
    painter.setFont(font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(background);
    // Text takes its colour from the pen, and DrawPointMark arrives here with the pen switched
    // off.
    painter.setPen(Qt::black);
    // Measured for the painter's device, so that the returned rectangle follows the picture's
    // resolution and not the screen's.
    const QFontMetrics metrics(font, painter.device());
    // drawText wants the baseline, which lies one ascent below the top of the text.
    painter.drawText(topLeft + QPoint(0, metrics.ascent()), text);
    painter.setBackgroundMode(Qt::TransparentMode);
    return QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height())).adjusted(-2, -2, 2, 2);
}

QFont fontOfPoints(const char* family, int points)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSize(points);
    return font;
}

// The pointer pointing right, in the coordinates of a 16 × 16 image.
QPolygonF pointerShape()
{
    // Symmetrical about y = 8, with (5, 8) as the notch in the tail, so that turning about (8, 8)
    // keeps the pointer centred.
    return QPolygonF({QPointF(15.5, 8), QPointF(1, 1.5), QPointF(5, 8), QPointF(1, 14.5)});
}

// `direction` counts steps of 45 degrees from "right". The background stays transparent, and a
// hollow pointer has just a white outline, so the picture beneath shows through it.
QImage glyphImage(int direction, bool hollow)
{
    QImage image(GlyphImageSize, GlyphImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Counter-clockwise on screen, where y grows downwards.
    const QTransform turn = QTransform().translate(8, 8).rotate(-45.0 * direction).translate(-8, -8);
    const QPolygonF shape = turn.map(pointerShape());
    if (hollow) {
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(QPen(QColor(128, 0, 0), 1));
        painter.setBrush(QColor(230, 0, 0));
    }
    painter.drawPolygon(shape);
    return image;
}

// An index into the pointer images and the offset of that image from the corner of the glyph box.
struct GlyphPlace {
    int image, dx, dy;
};

}  // namespace

// Qt turns to a substitute where the named family is not installed. Call this before any text is
// drawn, since the marks and the jumping walls' digits ask for two of these families.
void UseLayoutFonts()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Serif"), QStringLiteral("Liberation Serif"));
}

FieldGeometry FieldGeometry::ForScreenWidth(int screenWidth)
{
    FieldGeometry g;
    // The 600 floor keeps the glyph box larger than a 16-pixel pointer: m = 6 gives c = 26 and S =
    // 18. For a width of 800, m = 8, c = 416 / 12 = 34 and S = 24.
    g.m = std::max(screenWidth, 600) / 100;
    g.c = (54 * g.m - 2 * g.m) / 12;
    // Built up again from the rounded cell size, so that twelve whole cells and two margins fill
    // the picture exactly: 12 × 34 + 16 = 424, not 54 × 8 = 432.
    g.W = 12 * g.c + 2 * g.m;
    g.halfCell = g.c / 2;
    g.centreOffset = g.halfCell + g.m;
    g.S = g.c - g.m - 2;
    g.s = g.S / 2;
    return g;
}

int FieldGeometry::LayoutWidth(QSize available)
{
    // The widest 4:3 area that fits: 1920 × 1080 gives 1440.
    return std::min(available.width(), available.height() * 4 / 3);
}

// Image 2k is the solid pointer and 2k + 1 the hollow one, turned k × 45 degrees: heading 90 has
// images 4 and 5. DrawGlyph and DrawBumpGlyph have these indices written in.
std::array<QImage, 16> MakeGlyphImages()
{
    std::array<QImage, 16> images;
    for (int k = 0; k < 8; ++k) {
        images[2 * k] = glyphImage(k, false);
        images[2 * k + 1] = glyphImage(k, true);
    }
    return images;
}

// Points 0 and 3 are the tips, 1 and 2 the left side, 4 and 5 the right. Offsetting by h both ways
// makes the slanted ends exactly diagonal, as drawLineUpTo needs.
QPolygon VerticalBar(int X, int Y1, int Y2, int h)
{
    return QPolygon({QPoint(X, Y1), QPoint(X - h, Y1 + h), QPoint(X - h, Y2 - h), QPoint(X, Y2),
                     QPoint(X + h, Y2 - h), QPoint(X + h, Y1 + h)});
}

// The tips are again points 0 and 3, but 1 and 2 are now the lower side and 4 and 5 the upper;
// drawBar relies on this order for its shading.
QPolygon HorizontalBar(int Y, int X1, int X2, int h)
{
    return QPolygon({QPoint(X1, Y), QPoint(X1 + h, Y + h), QPoint(X2 - h, Y + h), QPoint(X2, Y),
                     QPoint(X2 - h, Y - h), QPoint(X1 + h, Y - h)});
}

FieldPainter::FieldPainter(const FieldModel& field, const FieldGeometry& geometry)
    : field_(field),
      geometry_(geometry),
      fieldBitmap_(makePicture(geometry.W, geometry.W)),
      underGlyphBitmap_(makePicture(geometry.S, geometry.S)),
      glyphs_(MakeGlyphImages())
{
}

void FieldPainter::ClearBitmap(QImage& bitmap)
{
    bitmap.fill(colours::BtnFace);
    // Only the field picture counts as changed; the patch kept from under the pointer is never
    // shown itself.
    if (&bitmap == &fieldBitmap_)
        touch(bitmap.rect());
}

void FieldPainter::DrawField()
{
    ClearBitmap(fieldBitmap_);
    DrawOuterWalls();
    const int m = geometry_.m, c = geometry_.c, end = FieldSize * c + m;
    QPainter painter(&fieldBitmap_);
    painter.setPen(QPen(colours::Background, 1));
    for (int a = 1; a < FieldSize; ++a) {
        drawLineUpTo(painter, QPoint(m, a * c + m), QPoint(end, a * c + m));
        drawLineUpTo(painter, QPoint(a * c + m, m), QPoint(a * c + m, end));
    }
}

void FieldPainter::DrawOuterWalls()
{
    const int h = geometry_.m / 2;
    // Puts the far bars' outer side in the last margin: with m = 8 and W = 424, e is 419 and the
    // bar covers 415 to 423, the last pixel.
    const int e = geometry_.W - geometry_.m - 1 + h;
    drawBar(VerticalBar(h, h, e, h), true);
    drawBar(VerticalBar(e, h, e, h), true);
    drawBar(HorizontalBar(h, h, e, h), false);
    drawBar(HorizontalBar(e, h, e, h), false);
}

void FieldPainter::DrawStartState()
{
    const TaskSetup& task = field_.Task;
    DrawPointMark(task.StartX, task.StartY, QStringLiteral("А"));
    // Saved after the start mark, so that the mark comes back when the pointer leaves, and before
    // the pointer, which would otherwise be restored with the patch.
    SaveUnderGlyph();
    DrawGlyph(field_.Exec.ExecHeading);
    DrawPointMark(task.EndX, task.EndY, QStringLiteral("Б"));
    // Horizontal walls first, as the layout draws them.
    for (const WallKind kind : {WallH, WallV})
        for (const Wall& wall : task.InnerWalls)
            if (wall.Kind == kind)
                DrawInnerWall(kind, wall.X, wall.Y);
}

void FieldPainter::DrawPointMark(int x, int y, const QString& letter)
{
    const QPoint centre = geometry_.CellCentre(x, y);
    QPainter painter(&fieldBitmap_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QRect dot(centre.x() - 3, centre.y() - 3, 8, 8);
    painter.drawEllipse(dot);
    touch(dot.adjusted(-1, -1, 1, 1));
    touch(drawTextOn(painter, centre - QPoint(10, 13), letter, fontOfPoints("MS Sans Serif", 8), colours::BtnFace));
}

QPolygon FieldPainter::wallBar(WallKind kind, int x, int y) const
{
    // With c = 34 and m = 8, the vertical wall of cell (0, 0) is centred on x = 42 and runs from y
    // = 8 to 42.
    const int m = geometry_.m, c = geometry_.c, h = m / 2;
    if (kind == WallV)
        return VerticalBar(x * c + c + m, y * c + m, y * c + c + m, h);
    return HorizontalBar(y * c + c + m, x * c + m, x * c + c + m, h);
}

void FieldPainter::DrawInnerWall(WallKind kind, int x, int y)
{
    drawBar(wallBar(kind, x, y), kind == WallV);
}

void FieldPainter::DrawJumpingWall(int k, int p)
{
    const JumpingWallTable& walls = field_.Task.JumpingWalls;
    // JumpingWallTable::at checks neither argument and takes any p but 1 for position 2, so bad
    // values are dropped here and nothing is drawn.
    if (k < 0 || k >= walls.count() || (p != 1 && p != 2))
        return;
    const Wall& wall = walls.at(k, p);
    const WallKind kind = wall.Kind;
    const QPoint cell = wall.cell();
    DrawInnerWall(kind, cell.x(), cell.y());
    const int m = geometry_.m, c = geometry_.c, h = m / 2;
    // Starts the digit one pixel inside the bar's edge and 2h along it, past the slanted tip.
    const QPoint at = kind == WallV ? QPoint(cell.x() * c + c + m - h + 1, cell.y() * c + m + 2 * h)
                                    : QPoint(cell.x() * c + m + 2 * h, cell.y() * c + c + m - h + 1);
    QPainter painter(&fieldBitmap_);
    // The layout asks for 3 points, below the raster serif font's smallest size, so it was always
    // shown at that smallest size, 6 points: a digit that fits on the bar.
    touch(drawTextOn(painter, at, QString::number(p), fontOfPoints("MS Serif", 6), colours::ScrollBar));
}

void FieldPainter::DrawJumpingWallOutline(int k, int p)
{
    const JumpingWallTable& walls = field_.Task.JumpingWalls;
    if (k < 0 || k >= walls.count() || (p != 1 && p != 2))
        return;
    const Wall& wall = walls.at(k, p);
    QPainter painter(&fieldBitmap_);
    painter.setPen(QPen(colours::Background, 1, Qt::DotLine));
    painter.setBrush(colours::BtnFace);
    // The same shape DrawJumpingWall fills, so the ground colour replaces the inside of a bar
    // standing there.
    const QPolygon bar = wallBar(wall.Kind, wall.X, wall.Y);
    painter.drawPolygon(bar);
    touch(bar.boundingRect().adjusted(-1, -1, 1, 1));
}

// Worked out from the executor's cell at each call, so saving and restoring meet the same patch
// only if the cell has not changed in between.
QPoint FieldPainter::GlyphBoxCorner() const
{
    return geometry_.CellCentre(field_.Exec.ExecX, field_.Exec.ExecY) - QPoint(geometry_.s, geometry_.s);
}

void FieldPainter::SaveUnderGlyph()
{
    QPainter painter(&underGlyphBitmap_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), fieldBitmap_, QRect(GlyphBoxCorner(), underGlyphBitmap_.size()));
}

void FieldPainter::RestoreUnderGlyph()
{
    QPainter painter(&fieldBitmap_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(GlyphBoxCorner(), underGlyphBitmap_);
    touch(QRect(GlyphBoxCorner(), underGlyphBitmap_.size()));
}

void FieldPainter::drawGlyphImage(int image, int dx, int dy)
{
    QPainter painter(&fieldBitmap_);
    const QPoint at = GlyphBoxCorner() + QPoint(dx, dy);
    painter.drawImage(at, glyphs_[image]);
    touch(QRect(at, glyphs_[image].size()));
}

void FieldPainter::DrawGlyph(int heading)
{
    // `far` pushes the image against the box's right or bottom side and g centres it, so the
    // pointer sits towards the side it faces. With S = 24, g = 4 and far = 8: heading 0 is drawn
    // at (8, 6).
    const int S = geometry_.S, g = (S - GlyphImageSize) / 2, far = S - GlyphImageSize;
    GlyphPlace place{0, 0, 0};
    switch (heading) {
    case 0:
    case 360: place = {0, far, g + 2}; break;
    case 45: place = {2, far, 0}; break;
    case 90: place = {4, g + 2, 0}; break;
    case 135: place = {6, 0, 0}; break;
    case 180: place = {8, 0, g + 1}; break;
    case 225: place = {10, 0, far}; break;
    case 270: place = {12, g + 2, far}; break;
    case 315: place = {14, far, far}; break;
    // Any other heading keeps the initial place: the pointer facing right, in the box's top-left
    // corner.
    default: break;
    }
    drawGlyphImage(place.image, place.dx, place.dy);
}

void FieldPainter::DrawBumpGlyph(int heading)
{
    // Hollow images have odd indices, and only the four right-angle headings have a place. The
    // sideways offset is one pixel less than in DrawGlyph.
    const int S = geometry_.S, g = (S - GlyphImageSize) / 2, far = S - GlyphImageSize;
    GlyphPlace place{1, 0, 0};
    switch (heading) {
    case 0:
    case 360: place = {1, far, g + 1}; break;
    case 90: place = {5, g + 1, 0}; break;
    case 180: place = {9, 0, g}; break;
    case 270: place = {13, g + 1, far}; break;
    default: break;
    }
    drawGlyphImage(place.image, place.dx, place.dy);
}

void FieldPainter::DrawTraceSegment(QPoint from, QPoint to)
{
    const QPoint offset(1, 1);
    QPainter painter(&fieldBitmap_);
    painter.setPen(QPen(colours::Trace, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPoint start = geometry_.CellCentre(from.x(), from.y()) + offset;
    const QPoint end = geometry_.CellCentre(to.x(), to.y()) + offset;
    painter.drawLine(start, end);
    // A move left or up gives a rectangle of negative size, hence normalized; the margin of 4
    // covers half the 5-pixel pen and its round caps.
    touch(QRect(start, end).normalized().adjusted(-4, -4, 4, 4));
}

void FieldPainter::drawBar(const QPolygon& bar, bool vertical)
{
    QPainter painter(&fieldBitmap_);
    painter.setPen(QPen(colours::ScrollBar, 1));
    painter.setBrush(colours::ScrollBar);
    painter.drawPolygon(bar);
    // Light on the left of a vertical bar and on the top of a horizontal one, dark on the other side.
    const QPoint tip1 = bar[0], tip2 = bar[3];
    const QPoint light1 = vertical ? bar[1] : bar[5], light2 = vertical ? bar[2] : bar[4];
    const QPoint dark1 = vertical ? bar[5] : bar[1], dark2 = vertical ? bar[4] : bar[2];
    painter.setPen(QPen(Qt::white, 1));
    // Both edges start at tip1, where the black drawn second wins, and both leave out tip2, which
    // keeps the bar's own colour.
    drawPolylineUpTo(painter, {tip1, light1, light2, tip2});
    painter.setPen(QPen(Qt::black, 1));
    drawPolylineUpTo(painter, {tip1, dark1, dark2, tip2});
    touch(bar.boundingRect().adjusted(-1, -1, 1, 1));
}

QRect FieldPainter::TakeChangedRect()
{
    // Touched rectangles carry spare margins that can reach past the picture, so they are clipped.
    // A second call with no drawing in between returns an empty rectangle.
    const QRect changed = changed_ & fieldBitmap_.rect();
    changed_ = QRect();
    return changed;
}
