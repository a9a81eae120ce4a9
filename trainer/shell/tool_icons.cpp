/*
 * Draws each tool button's picture with QPainter on a small transparent pixmap and returns it as
 * an icon. ToolIcon prepares the painter and draws the editing and run glyphs itself; the
 * remaining kinds go on to Symbol, which relies on the pen set there. The helpers change the
 * painter's brush and do not restore it, so the order of drawing calls matters.
 */
#include "trainer/shell/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

// The shapes use literal coordinates for a 24 by 24 square, so changing this alone would crop them
// or leave a border, not scale them.
constexpr int Side = 24;

void Triangle(QPainter& p, qreal left, const QColor& colour)
{
    // The brush stays set on return, and ToEnd fills its bar with it. The tip lies 9 to the right
    // of `left`, at mid-height.
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(left, 5), QPointF(left + 9, 12), QPointF(left, 19)}));
}

void Symbol(QPainter& p, ToolGlyph glyph)
{
    const QRectF box(3, 6, 18, 12);
    p.setBrush(Qt::white);
    switch (glyph) {
    case ToolGlyph::Begin:
        p.drawRoundedRect(box, 6, 6);
        break;
    case ToolGlyph::ProcBegin:
        p.drawRoundedRect(box, 6, 6);
        p.drawLine(QPointF(7, 6), QPointF(7, 18));
        p.drawLine(QPointF(17, 6), QPointF(17, 18));
        break;
    case ToolGlyph::VarDecl:
        p.drawRect(box);
        p.drawLine(QPointF(6, 6), QPointF(6, 18));
        break;
    case ToolGlyph::TableDecl:
        p.drawRect(box);
        p.drawLine(QPointF(6, 6), QPointF(6, 18));
        p.drawLine(QPointF(3, 9), QPointF(21, 9));
        break;
    case ToolGlyph::Input:
    case ToolGlyph::Output:
        p.drawPolygon(QPolygonF({QPointF(7, 6), QPointF(22, 6), QPointF(17, 18), QPointF(2, 18)}));
        // The small arrowhead tells the two apart: green above the parallelogram for input, red
        // below it for output, both pointing up or down away from it.
        p.setBrush(glyph == ToolGlyph::Input ? QColor(0, 128, 0) : QColor(128, 0, 0));
        p.drawPolygon(glyph == ToolGlyph::Input
                          ? QPolygonF({QPointF(12, 1), QPointF(15, 4), QPointF(9, 4)})
                          : QPolygonF({QPointF(12, 23), QPointF(15, 20), QPointF(9, 20)}));
        break;
    case ToolGlyph::Assign:
        p.drawRect(box);
        p.drawText(box, Qt::AlignCenter, ":=");
        break;
    case ToolGlyph::Fork:
        p.drawPolygon(QPolygonF({QPointF(12, 4), QPointF(22, 12), QPointF(12, 20), QPointF(2, 12)}));
        break;
    case ToolGlyph::Loop:
        p.drawPolygon(QPolygonF({QPointF(6, 6), QPointF(18, 6), QPointF(22, 12), QPointF(18, 18), QPointF(6, 18),
                                 QPointF(2, 12)}));
        break;
    case ToolGlyph::Call:
        p.drawRect(box);
        p.drawLine(QPointF(6, 6), QPointF(6, 18));
        p.drawLine(QPointF(18, 6), QPointF(18, 18));
        break;
    default:
        break;
    }
}

}  // namespace

QIcon ToolIcon(ToolGlyph glyph)
{
    QPixmap picture(Side, Side);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    switch (glyph) {
    case ToolGlyph::Delete:
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.drawLine(6, 6, 18, 18);
        p.drawLine(18, 6, 6, 18);
        break;
    case ToolGlyph::Edit:
        p.setBrush(QColor(255, 210, 80));
        p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(21, 8), QPointF(8, 21), QPointF(3, 21), QPointF(3, 16)}));
        break;
    case ToolGlyph::Run:
        Triangle(p, 7, QColor(0, 160, 0));
        break;
    case ToolGlyph::NextBlock:
        Triangle(p, 5, QColor(0, 120, 200));
        p.setBrush(QColor(0, 120, 200));
        p.drawRect(QRectF(16, 5, 3, 14));
        break;
    case ToolGlyph::ToEnd:
        Triangle(p, 3, QColor(0, 120, 200));
        // The second triangle starts at 11, just inside the first one's tip at 12, and its own tip
        // at 20 runs into the bar that starts at 19.
        Triangle(p, 11, QColor(0, 120, 200));
        p.drawRect(QRectF(19, 5, 2, 14));
        break;
    case ToolGlyph::Abort:
        p.setBrush(QColor(210, 0, 0));
        p.drawRect(QRectF(6, 6, 12, 12));
        break;
    default:
        // The block kinds keep the thin black pen set above for their outlines.
        Symbol(p, glyph);
        break;
    }
    return QIcon(picture);
}
