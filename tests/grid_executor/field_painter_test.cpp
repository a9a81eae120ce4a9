#include "grid_executor/field_painter.h"

#include <gtest/gtest.h>

#include "test_app.h"

#include <functional>

namespace {

// QColor::rgb() gives an opaque value, so a picture pixel must be opaque too in order to compare
// equal.
QRgb rgb(const QColor& colour) { return colour.rgb(); }

// Accepts darker shades as well as pure red, such as (128, 0, 0). Pixels blended at the edges may
// fail, so the tests ask for a minimum count and not for an exact shape.
bool isRed(QRgb pixel) { return qRed(pixel) >= 128 && qGreen(pixel) < 64 && qBlue(pixel) < 64; }

// QRect's right() and bottom() are the last column and row inside the rectangle, hence the <=. The
// rectangle must lie within the image, because QImage::pixel gives no defined result outside it.
int countPixels(const QImage& image, const QRect& rect, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

class FieldPainterTest : public ::testing::Test {
protected:
    // Declared before the painter, which is constructed from it and goes on reading it; members
    // are constructed in the order of declaration.
    FieldModel field;
    FieldPainter painter{field, FieldGeometry::ForScreenWidth(1024)};

    void SetUp() override
    {
        TestApp();
        painter.DrawField();
    }
    QRgb at(int x, int y) const { return painter.FieldBitmap().pixel(x, y); }
};

// The margins fit a hundredth of the width, cut to a whole number: 1024 gives 10 and 1920 gives
// 19. The picture is 12 cells and two margins wide: 12 * 43 + 2 * 10 = 536, and 12 * 82 + 2 * 19 =
// 1022. A cell centre is index * 43 + 31, so cell 11 has its centre at 504.
TEST(FieldGeometry, FollowsTheScreenWidth)
{
    const FieldGeometry g = FieldGeometry::ForScreenWidth(1024);
    EXPECT_EQ(g.m, 10);
    EXPECT_EQ(g.c, 43);
    EXPECT_EQ(g.W, 536);
    EXPECT_EQ(g.halfCell, 21);
    EXPECT_EQ(g.centreOffset, 31);
    EXPECT_EQ(g.S, 31);
    EXPECT_EQ(g.s, 15);
    EXPECT_EQ(g.CellCentre(11, 11), QPoint(504, 504));
    EXPECT_EQ(g.CellCentre(0, 0), QPoint(31, 31));

    const FieldGeometry wide = FieldGeometry::ForScreenWidth(1920);
    EXPECT_EQ(wide.m, 19);
    EXPECT_EQ(wide.c, 82);
    EXPECT_EQ(wide.W, 1022);
    // A screen too narrow for the glyph box is taken as 600 pixels wide.
    EXPECT_EQ(FieldGeometry::ForScreenWidth(0).m, 6);
    // The glyph image is drawn inside a box of side S, so the box must not become smaller than the
    // image.
    EXPECT_GE(FieldGeometry::ForScreenWidth(320).S, GlyphImageSize);
}

// The layout's width is that of the largest 4:3 area of the screen: a 4:3 screen's own width, and
// on a wider one what its height has room for.
TEST(FieldGeometry, LayoutWidthIsThatOfTheLargestFourByThreeArea)
{
    const struct {
        QSize screen;
        int width;
    } cases[] = {
        {{1024, 768}, 1024}, {{800, 600}, 800},   {{1600, 1200}, 1600}, {{1280, 1024}, 1280},
        {{1366, 768}, 1024}, {{1600, 900}, 1200}, {{1920, 1080}, 1440}, {{1024, 728}, 970},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldGeometry::LayoutWidth(c.screen), c.width) << c.screen.width() << "x" << c.screen.height();
}

TEST_F(FieldPainterTest, PictureIsAtNinetySixDotsPerInch)
{
    const QImage& picture = painter.FieldBitmap();
    EXPECT_EQ(picture.size(), QSize(536, 536));
    EXPECT_EQ(painter.UnderGlyphBitmap().size(), QSize(31, 31));
    // QImage keeps its resolution in whole dots per metre, hence the tolerance. Text sized in
    // points would change its pixel size with another resolution.
    EXPECT_NEAR(picture.logicalDpiX(), 96, 0.5);
}

TEST_F(FieldPainterTest, BoundaryWallsAreBarsWithLightAndDarkFaces)
{
    // Left bar x = 0 … 10, right bar x = 525 … 535, and the same rows for the top and bottom bars
    // (away from the grid lines, which start on the bars' inner faces).
    const struct {
        // Coordinates 270 and 300 lie between the grid lines at 268 and 311. 11 and 524 are the
        // first and last positions free of the bars.
        QPoint point;
        QColor colour;
    } cases[] = {
        {{0, 270}, Qt::white},          {{5, 270}, colours::ScrollBar}, {{10, 270}, Qt::black},
        {{525, 270}, Qt::white},        {{530, 270}, colours::ScrollBar}, {{535, 270}, Qt::black},
        {{270, 0}, Qt::white},          {{270, 5}, colours::ScrollBar}, {{270, 10}, Qt::black},
        {{300, 525}, Qt::white},        {{300, 530}, colours::ScrollBar}, {{300, 535}, Qt::black},
        {{5, 20}, colours::ScrollBar},  {{530, 515}, colours::ScrollBar},
        {{11, 270}, colours::BtnFace},  {{524, 270}, colours::BtnFace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.point.x()).arg(c.point.y()).toStdString());
        EXPECT_EQ(at(c.point.x(), c.point.y()), rgb(c.colour));
    }
}

TEST_F(FieldPainterTest, GridLinesRunBetweenTheCells)
{
    for (int a = 1; a < FieldSize; ++a) {
        // For a = 1 this is 53, the edge shared by cells 0 and 1.
        const int line = a * 43 + 10;
        SCOPED_TRACE(line);
        EXPECT_EQ(at(100, line), rgb(colours::Background));
        EXPECT_EQ(at(line, 100), rgb(colours::Background));
        // The lines are one pixel wide, so the pixels next to them keep the cell colour.
        EXPECT_EQ(at(100, line + 1), rgb(colours::BtnFace));
        EXPECT_EQ(at(line - 1, 100), rgb(colours::BtnFace));
    }
    // The lines start at the inner edge of the boundary and stop before the far one.
    EXPECT_EQ(at(10, 53), rgb(colours::Background));
    EXPECT_EQ(at(525, 53), rgb(colours::Background));
    EXPECT_EQ(at(526, 53), rgb(colours::ScrollBar));
    EXPECT_EQ(at(31, 31), rgb(colours::BtnFace));
}

TEST_F(FieldPainterTest, InnerWallsLieOnTheEdgesOfTheirCells)
{
    painter.DrawInnerWall(WallV, 3, 3);  // right edge of (3, 3): x = 182, y = 139 … 182
    painter.DrawInnerWall(WallH, 0, 0);  // bottom edge of (0, 0): y = 53, x = 10 … 53
    // The bar is 11 pixels wide and centred on the grid line: its white face is at 182 - 5 = 177
    // and its black one at 182 + 5 = 187. The horizontal wall covers rows 48 to 58 in the same
    // way.
    EXPECT_EQ(at(177, 160), rgb(Qt::white));
    EXPECT_EQ(at(182, 160), rgb(colours::ScrollBar));
    EXPECT_EQ(at(187, 160), rgb(Qt::black));
    EXPECT_EQ(at(176, 160), rgb(colours::BtnFace));
    EXPECT_EQ(at(31, 48), rgb(Qt::white));
    EXPECT_EQ(at(31, 53), rgb(colours::ScrollBar));
    EXPECT_EQ(at(31, 58), rgb(Qt::black));
}

TEST_F(FieldPainterTest, TraceJoinsCellCentresFiveWide)
{
    // The ends lie one pixel right of and below CellCentre, (31, 31) for the first cell, so a line
    // five wide covers rows 30 to 34.
    painter.DrawTraceSegment({0, 0}, {1, 0});  // from (32, 32) to (75, 32)
    for (int y = 30; y <= 34; ++y)
        EXPECT_EQ(at(50, y), rgb(colours::Trace)) << y;
    EXPECT_EQ(at(50, 29), rgb(colours::BtnFace));
    EXPECT_EQ(at(50, 35), rgb(colours::BtnFace));
    EXPECT_EQ(at(53, 32), rgb(colours::Trace));  // over the grid line between the cells
    // Past the segment's end at 75 but still inside cell (1, 0).
    EXPECT_EQ(at(90, 32), rgb(colours::BtnFace));
}

TEST_F(FieldPainterTest, GlyphsLeanTowardsTheirHeading)
{
    // The centre of this cell is 504, and 504 - 15 = 489 is the box corner. The box ends at 519,
    // short of the boundary bar at 525.
    field.Exec = {11, 11, 0};
    const QPoint corner = painter.GlyphBoxCorner();
    ASSERT_EQ(corner, QPoint(489, 489));
    const QRect box(corner, QSize(31, 31));
    // The offset that centres a 16-pixel image in the 31-pixel box, rounded down to 7. An offset
    // of 15 sets the image against the right or bottom side, as 15 + 16 = 31.
    const int g = (31 - 16) / 2;
    const struct {
        int heading;
        bool bump;
        // Headings run anticlockwise: 0 is right, 90 up, 180 left and 270 down; 360 equals 0.
        // Diagonal headings put the image in a corner, the others against one side. Along that
        // side the bump image sits one pixel nearer the top or left than the plain one.
        QPoint offset;
    } cases[] = {
        {0, false, {15, g + 2}},  {360, false, {15, g + 2}}, {45, false, {15, 0}},  {90, false, {g + 2, 0}},
        {135, false, {0, 0}},     {180, false, {0, g + 1}},  {225, false, {0, 15}}, {270, false, {g + 2, 15}},
        {315, false, {15, 15}},   {0, true, {15, g + 1}},    {90, true, {g + 1, 0}}, {180, true, {0, g}},
        {270, true, {g + 1, 15}},
    };
    // One save serves the whole loop: the executor does not move, and each restore puts back the
    // same stored pixels.
    painter.SaveUnderGlyph();
    // A deep copy, which stays unchanged while the painter goes on drawing into its own image.
    const QImage before = painter.FieldBitmap().copy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        c.bump ? painter.DrawBumpGlyph(c.heading) : painter.DrawGlyph(c.heading);
        const QRect image(corner + c.offset, QSize(16, 16));
        const QImage& picture = painter.FieldBitmap();
        // Something is drawn inside the image's square and nothing else in the glyph box changes.
        int changedInside = 0, changedOutside = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (picture.pixel(x, y) != before.pixel(x, y))
                    ++(image.contains(x, y) ? changedInside : changedOutside);
        EXPECT_GT(changedInside, 20);
        EXPECT_EQ(changedOutside, 0);
        if (c.bump)
            EXPECT_GT(countPixels(picture, image, [](QRgb p) { return p == qRgb(255, 255, 255); }), 10);
        else
            EXPECT_GT(countPixels(picture, image, isRed), 20);
        painter.RestoreUnderGlyph();
        // The whole picture is compared, so a restore that is off by one pixel shows up too.
        EXPECT_EQ(painter.FieldBitmap(), before);
    }
    // The point of the heading-0 glyph is on the right of its image, the heading-90 one on top.
    painter.DrawGlyph(0);
    // 15 and g + 2 are the image's offset for heading 0. Pixel (14, 8) inside it must be red, and
    // (1, 8) on the opposite side must not.
    EXPECT_TRUE(isRed(at(corner.x() + 15 + 14, corner.y() + g + 2 + 8)));
    EXPECT_FALSE(isRed(at(corner.x() + 15 + 1, corner.y() + g + 2 + 8)));
    painter.RestoreUnderGlyph();
    painter.DrawGlyph(90);
    EXPECT_TRUE(isRed(at(corner.x() + g + 2 + 8, corner.y() + 1)));
}

TEST_F(FieldPainterTest, ErasingTheGlyphKeepsTheTraceUnderIt)
{
    field.Exec = {1, 0, 0};
    // The trace is drawn before the save, so the saved pixels contain it. In the other order the
    // restore would wipe the trace inside the box, which begins at x = 59.
    painter.DrawTraceSegment({0, 0}, {1, 0});
    painter.SaveUnderGlyph();
    const QImage withTrace = painter.FieldBitmap().copy();
    painter.DrawGlyph(0);
    EXPECT_NE(painter.FieldBitmap(), withTrace);
    painter.RestoreUnderGlyph();
    EXPECT_EQ(painter.FieldBitmap(), withTrace);
    EXPECT_EQ(at(70, 32), rgb(colours::Trace));
}

TEST_F(FieldPainterTest, StartStateShowsMarkExecutorAndInnerWalls)
{
    field.Task.InnerWalls.push_back({WallH, 2, 2});
    field.Task.InnerWalls.push_back({WallV, 4, 4});
    PlaceAtStart(field);
    painter.DrawStartState();
    // The dot of "А" under the executor at (0, 0): the box (28, 28) … (35, 35).
    EXPECT_EQ(at(32, 32), rgb(Qt::black));
    // The glyph's image covers x 31 to 46 and y 25 to 40, so (32, 32) above lies in both the dot
    // and the image; the glyph has to leave that pixel free for the mark to show.
    EXPECT_EQ(at(28, 32), rgb(Qt::black));
    EXPECT_EQ(at(27, 32), rgb(colours::BtnFace));
    // The letter sits above and to the left of the dot.
    EXPECT_GT(countPixels(painter.FieldBitmap(), QRect(21, 18, 8, 13), [](QRgb p) { return qGray(p) < 80; }), 5);
    // The glyph points right from the top-left cell.
    EXPECT_GT(countPixels(painter.FieldBitmap(), QRect(16 + 15, 16 + 9, 16, 16), isRed), 20);
    // The bottom edge of (2, 2) is at y = 139 and the right edge of (4, 4) at x = 225; each is
    // probed halfway along its cell.
    EXPECT_EQ(at(2 * 43 + 31, 2 * 43 + 43 + 10), rgb(colours::ScrollBar));
    EXPECT_EQ(at(4 * 43 + 43 + 10, 4 * 43 + 31), rgb(colours::ScrollBar));
    // No end point: the mark "Б" falls outside the picture.
    field.Task.EndX = 11;
    field.Task.EndY = 11;
    painter.DrawStartState();
    EXPECT_EQ(at(505, 505), rgb(Qt::black));
}

TEST_F(FieldPainterTest, JumpingWallsShowTheirPositionAndOutline)
{
    // One wall with two positions. The drawing calls take the wall's index from 0 and the position
    // from 1, so position 2 is the vertical one at (5, 5).
    field.Task.JumpingWalls.add({WallH, 3, 3}, {WallV, 5, 5});
    // Position 2 lies on the grid line x = 268, y = 225 … 268.
    painter.DrawJumpingWall(0, 2);
    EXPECT_EQ(at(268, 258), rgb(colours::ScrollBar));  // below its digit
    painter.DrawJumpingWallOutline(0, 2);
    // The full bar around x = 268: columns 263 to 273, rows 225 to 268.
    const QRect bar(263, 225, 11, 44);
    EXPECT_EQ(countPixels(painter.FieldBitmap(), bar, [](QRgb p) { return p == rgb(colours::ScrollBar); }), 0);
    EXPECT_EQ(at(268, 246), rgb(colours::BtnFace));  // the grid line under it is covered too
    // The left edge of the bar without its ends, 30 pixels long. A solid line would give 30 and a
    // missing one 0, so a count from 6 to 24 means a dotted line.
    const int dotted = countPixels(painter.FieldBitmap(), QRect(263, 232, 1, 30),
                                   [](QRgb p) { return p == rgb(colours::Background); });
    EXPECT_GT(dotted, 5);
    EXPECT_LT(dotted, 25);

    // Position 1 with its digit on the bar: y = 182, x = 139 … 182.
    painter.DrawJumpingWall(0, 1);
    EXPECT_EQ(at(145, 182), rgb(colours::ScrollBar));
    // The digit's exact pixels depend on the font, so one darker pixel in its place is enough.
    EXPECT_GT(countPixels(painter.FieldBitmap(), QRect(149, 178, 8, 6), [](QRgb p) { return qGray(p) < 150; }), 0);
}

TEST_F(FieldPainterTest, ChangedRectHoldsEverythingDrawnSinceItWasTaken)
{
    field.Task.JumpingWalls.add({WallH, 3, 3}, {WallV, 5, 5});
    field.Exec = {4, 6, 0};
    // Taking the rectangle also empties it, so the drawing done in SetUp is not charged to the
    // first operation.
    EXPECT_EQ(painter.TakeChangedRect(), QRect(0, 0, 536, 536));  // the whole field was drawn
    EXPECT_TRUE(painter.TakeChangedRect().isEmpty());
    // The operations run in this order on one picture that is not redrawn between them: the save
    // has to come before both glyphs and the restore after them.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"save", [&] { painter.SaveUnderGlyph(); }},
        {"glyph", [&] { painter.DrawGlyph(135); }},
        {"bump", [&] { painter.DrawBumpGlyph(270); }},
        {"restore", [&] { painter.RestoreUnderGlyph(); }},
        {"trace", [&] { painter.DrawTraceSegment({4, 6}, {4, 7}); }},
        {"mark", [&] { painter.DrawPointMark(7, 2, "Б"); }},
        {"inner wall", [&] { painter.DrawInnerWall(WallV, 0, 11); }},
        {"jumping wall", [&] { painter.DrawJumpingWall(0, 1); }},
        {"outline", [&] { painter.DrawJumpingWallOutline(0, 2); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        const QImage before = painter.FieldBitmap().copy();
        operation();
        const QRect changed = painter.TakeChangedRect();
        const QImage& after = painter.FieldBitmap();
        int outside = 0, inside = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y))
                    ++(changed.contains(x, y) ? inside : outside);
        // A changed pixel outside the rectangle would stay stale wherever only that rectangle is
        // repainted.
        EXPECT_EQ(outside, 0);
        // The limit of 3600 pixels leaves room for the 31 by 31 glyph box (961) and an 11 by 44
        // bar (484).
        EXPECT_LE(changed.width() * changed.height(), 60 * 60);  // a small part, never the whole field
    }
}

}  // namespace
