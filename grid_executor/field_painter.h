#pragma once
// Drawing of the field into an off-screen picture: grid, boundary and inner walls, jumping walls
// with their position numbers, the marks "А" and "Б", the executor's glyph and its grey trace.
// The executor moves without redrawing the field: the small square under its glyph is saved
// before the glyph is drawn and put back to erase it.

#include "grid_executor/field.h"
#include "grid_executor/field_drawing.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QSize>
#include <array>

// Fixed values for the platform colours the field and the window use.
namespace colours {
inline const QColor BtnFace(0xD4, 0xD0, 0xC8);    // button face: field, window and glyph box
inline const QColor ScrollBar(0xC8, 0xC8, 0xC8);  // scroll bar: wall bodies
inline const QColor Background(0x00, 0x80, 0x80); // desktop: grid lines, outlines of jumping walls
inline const QColor Trace(128, 128, 128);
}  // namespace colours

// The layout was made for Arial, "MS Sans Serif" and "MS Serif"; their metric twins stand in for them
// (fontconfig alone would pick wider faces). Called once at program start-up, before any window
// or picture is made; safe to call more than once.
void UseLayoutFonts();

// Pixel geometry of the field, all from the layout width (see LayoutWidth).
struct FieldGeometry {
    int m = 0;             // wall thickness and spacing unit of the window: layout width div 100
    int c = 0;             // side of a cell
    int W = 0;             // side of the field picture
    int halfCell = 0;
    int centreOffset = 0;  // position of the centre of column 0 and of row 0
    int S = 0;             // side of the square saved under the glyph
    int s = 0;             // S div 2

    // Screens narrower than 600 pixels are taken as 600 wide, so that the glyph box holds a glyph.
    static FieldGeometry ForScreenWidth(int screenWidth);
    // The width whose hundredth is m on a screen of `available` size: that of the largest 4:3 area
    // inside it. A 4:3 screen gives its own width; a wide one gives what its height has room for.
    static int LayoutWidth(QSize available);
    QPoint CellCentre(int x, int y) const { return {x * c + centreOffset, y * c + centreOffset}; }
};

// The executor glyph: image 2k points 45·k degrees counter-clockwise from "right", image 2k + 1
// is its hollow outline. 16 × 16 pixels on a transparent background.
constexpr int GlyphImageSize = 16;
std::array<QImage, 16> MakeGlyphImages();

// The hexagon of a wall bar with pointed 45-degree ends, of thickness 2·h, along a vertical line
// x = X from Y1 to Y2 or a horizontal line y = Y from X1 to X2.
QPolygon VerticalBar(int X, int Y1, int Y2, int h);
QPolygon HorizontalBar(int Y, int X1, int X2, int h);

class FieldPainter final : public FieldDrawing {
public:
    FieldPainter(const FieldModel& field, const FieldGeometry& geometry);

    const FieldGeometry& geometry() const { return geometry_; }
    const QImage& FieldBitmap() const { return fieldBitmap_; }
    const QImage& UnderGlyphBitmap() const { return underGlyphBitmap_; }

    void ClearBitmap(QImage& bitmap);
    // Background, boundary walls and grid lines.
    void DrawField() override;
    void DrawOuterWalls();
    // Marks, executor and inner walls; the executor is drawn where it stands (at the start).
    void DrawStartState() override;
    void DrawPointMark(int x, int y, const QString& letter);
    void DrawInnerWall(WallKind kind, int x, int y);
    void DrawJumpingWall(int k, int p) override;
    void DrawJumpingWallOutline(int k, int p) override;
    void SaveUnderGlyph() override;
    void RestoreUnderGlyph() override;
    void DrawGlyph(int heading) override;
    void DrawBumpGlyph(int heading) override;
    void DrawTraceSegment(QPoint from, QPoint to) override;

    // The square of the field picture under the executor's glyph.
    QPoint GlyphBoxCorner() const;
    // The part of the picture drawn since the last call: all that the screen needs to copy.
    QRect TakeChangedRect();

private:
    QPolygon wallBar(WallKind kind, int x, int y) const;
    void drawBar(const QPolygon& bar, bool vertical);
    void drawGlyphImage(int image, int dx, int dy);
    void touch(const QRect& rect) { changed_ |= rect; }

    const FieldModel& field_;
    FieldGeometry geometry_;
    QImage fieldBitmap_;
    QImage underGlyphBitmap_;
    std::array<QImage, 16> glyphs_;
    QRect changed_;
};
