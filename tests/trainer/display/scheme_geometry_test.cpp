// The geometry of the cell pictures, the field and the trace panel, checked at exact pixels.

#include "trainer/display/block_texts.h"
#include "trainer/display/scheme_painter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Draws symbols, whole fields and trace lines into images in memory and checks them pixel by
// pixel, so that a shift of one pixel fails. Cell builds a block, CellPicture draws it alone on a
// blank cell, and Column and Row turn a line of pixels into '#' and '.' strings that are easy to
// read in a failure. Texts depend on the font, so two pictures are compared and the differing
// pixels counted inside or outside a rectangle. The later tests go through SchemePainter, which
// needs BitmapsCreate first, and through the scroll, selection and current-block state of the
// scheme.
const QRgb Black = qRgb(0, 0, 0);
// Taken as an opaque QRgb, so that it can be compared directly with what QImage::pixel returns for
// a Format_RGB32 image.
const QRgb Back = MainBackColor.rgb();

// The fill is needed because a new QImage holds uninitialised pixels, which would make the
// comparisons random.
QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(MainBackColor);
    return image;
}

// The cell is drawn at the image's origin, so the coordinates in the tests are those within a
// cell: x 0 to 179 and y 0 to 69.
QImage CellPicture(const BlockElem& cell, CellSet set = CellSet::Full, const QColor& fill = PlainFill)
{
    QImage image = Picture(CellWidth, CellHeight);
    QPainter p(&image);
    CellStyle style;
    style.Set = set;
    DrawCell(p, cell, fill, style);
    return image;
}

// Kind, link and level are cut to eight bits, so values above 255 would wrap. The defaults give a
// cell with a plain downward link and no loop level.
BlockElem Cell(int kind, const QString& text = QString(), int link = LinkDown, int level = 0)
{
    BlockElem cell;
    cell.Kind = std::uint8_t(kind);
    cell.Text = text;
    cell.Link = std::uint8_t(link);
    cell.Level = std::uint8_t(level);
    return cell;
}

// The points of a column or row that are black, as a string of '#' and '.'.
std::string Column(const QImage& image, int x, int y1, int y2)
{
    std::string s;
    for (int y = y1; y <= y2; ++y)
        s += image.pixel(x, y) == Black ? '#' : '.';
    return s;
}

// Both ends are included, so x 91 to 179 gives 89 characters. Only pure black counts as '#'; a
// grey or blended pixel reads as '.'. The fixed coordinate comes first, y here and x in Column.
std::string Row(const QImage& image, int y, int x1, int x2)
{
    std::string s;
    for (int x = x1; x <= x2; ++x)
        s += image.pixel(x, y) == Black ? '#' : '.';
    return s;
}

// Pixels where two pictures differ, outside `allowed`.
int DifferencesOutside(const QImage& a, const QImage& b, const QRect& allowed)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && !allowed.contains(x, y))
                ++count;
    return count;
}

// QRect's bottom() and right() are the last pixels inside it, hence the "<=". The area must lie
// within both images, as pixel() has no valid answer outside.
int DifferencesInside(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

TEST(Primitives, TipsHaveTheirPointCornersAndShaft)
{
    QImage image = Picture(120, 120);
    QPainter p(&image);
    // The given point is the tip's own point and is itself drawn: for (50, 60) the black column
    // ends at y 60, with the shaft lying above it.
    DrawTip(p, TipDirection::Down, 50, 60);
    DrawTip(p, TipDirection::Right, 100, 100);
    DrawTip(p, TipDirection::Up, 20, 20);
    DrawTip(p, TipDirection::Left, 60, 110);
    // Painting is ended before the pixels are read.
    p.end();
    // Down: the shaft from y 60 up to y 40 (the end point left out), the head 9 high.
    EXPECT_EQ(Column(image, 50, 38, 61), "..#####################.");
    EXPECT_EQ(Row(image, 51, 47, 53), ".#####.");  // corners (48, 51) and (52, 51)
    EXPECT_EQ(image.pixel(50, 60), Black);
    // Right: the shaft from x 89, the corners at x 91, y 98 and 102.
    EXPECT_EQ(Row(image, 100, 87, 101), "..############.");
    EXPECT_EQ(Column(image, 91, 97, 103), ".#####.");
    // Up: the shaft down to y 40, corners at y 29.
    EXPECT_EQ(Column(image, 20, 19, 41), ".#####################.");
    EXPECT_EQ(Row(image, 29, 17, 23), ".#####.");
    // Left: the shaft from x 81, corners at x 69.
    EXPECT_EQ(Row(image, 110, 59, 82), ".######################.");
    EXPECT_EQ(Column(image, 69, 107, 113), ".#####.");
}

TEST(Primitives, BottomConnectorsByLink)
{
    struct Case {
        int link;
        std::string column90;  // y 45..69
        std::string row60;     // x 0..179, sampled at 0, 60, 89, 95, 179
    };
    // A plain link runs from y 50 to the bottom of the cell. A join adds a line coming in from the
    // right edge at y 60. A left turn stops the downward line at y 59 and leaves to the left edge
    // along y 60. A left pass draws nothing at the places looked at.
    const Case cases[] = {
        {LinkDown, ".....####################", "....."},
        {LinkJoin, ".....####################", "...##"},
        {LinkTurnLeft, ".....##########..........", "###.."},
        {LinkPassLeft, ".........................", "....."},
    };
    for (const Case& c : cases) {
        QImage image = Picture(CellWidth, CellHeight);
        QPainter p(&image);
        DrawBottomConnector(p, c.link, CellStyle{});
        p.end();
        EXPECT_EQ(Column(image, 90, 45, 69), c.column90) << "link " << c.link;
        std::string sampled;
        // Three samples lie left of the centre line at x 90 and two right of it, enough to tell
        // which side the horizontal line is on.
        for (int x : {0, 60, 89, 95, 179})
            sampled += image.pixel(x, 60) == Black ? '#' : '.';
        EXPECT_EQ(sampled, c.row60) << "link " << c.link;
    }
    // The join's triangle: point (90, 60), corners (99, 58) and (99, 62).
    QImage join = Picture(CellWidth, CellHeight);
    QPainter p(&join);
    DrawBottomConnector(p, LinkJoin, CellStyle{});
    p.end();
    EXPECT_EQ(Column(join, 99, 56, 64), "..#####..");
}

TEST(Primitives, LevelBarsReturnLinesAndCentring)
{
    // Bars stand at x 2, 5 and 8. There are never more than three, so 4 and 5 must look like 3.
    for (int n = 0; n <= 5; ++n) {
        QImage image = Picture(CellWidth, CellHeight);
        QPainter p(&image);
        DrawLevelBars(p, n);
        p.end();
        // The expected row is cut from the full pattern and padded to ten: for n = 2 the first six
        // characters "..#..#" and four dots.
        EXPECT_EQ(Row(image, 30, 0, 9), std::string("..#..#..#.").substr(0, 3 * std::min(n, 3)) +
                                            std::string(10 - 3 * std::min(n, 3), '.'))
            << n;
        if (n > 0) {
            EXPECT_EQ(Column(image, 2, 0, 69), std::string(70, '#'));
        }
    }
    // Return lines use the same three places as the bars; from level 3 on they all share x 8.
    const int returnX[][2] = {{1, 2}, {2, 5}, {3, 8}, {4, 8}, {7, 8}};
    for (const auto& [level, x] : returnX)
        EXPECT_EQ(ReturnLineX(level), x) << level;
    // The values follow (180 - w) / 2 with the fraction dropped: 139 gives 41 / 2 = 20, and 183
    // gives -3 / 2 = -1, so a text too wide for the cell starts left of it.
    const int centres[][2] = {{0, 90}, {40, 70}, {139, 20}, {140, 20}, {181, 0}, {183, -1}};
    for (const auto& [w, x] : centres)
        EXPECT_EQ(CenterX(w), x) << w;
}

TEST(CellPictures, LoopHeadReturnLineAndBarsByLevel)
{
    // A for loop's head: the return line from y 25 down, at the x of its level; bars for the
    // enclosing loops.
    for (int level = 1; level <= 4; ++level) {
        const QImage image = CellPicture(Cell(BkLoopHead, QStringLiteral("3;C;k;1;16;1"), LinkDown, level));
        const int r = ReturnLineX(level);
        EXPECT_EQ(Column(image, r, 25, 69), std::string(45, '#')) << level;
        // A short line at y 25 joins the return line to the symbol, whose edge is at x 20; at
        // level 2 it covers x 5 to 19, 15 pixels.
        EXPECT_EQ(Row(image, 25, r, 19), std::string(20 - r, '#')) << level;
        int bars = 0;
        // Bars are counted above y 25 only. Below that the loop's own return line would count as
        // one: at level 2 it stands at x 5, also a bar position.
        for (int x : {2, 5, 8})
            bars += Column(image, x, 0, 24) == std::string(25, '#');
        EXPECT_EQ(bars, std::min(level - 1, 3)) << level;
    }
}

TEST(CellPictures, LoopEndOfWhileLeavesOnlyFromTheExitJunction)
{
    const QImage image = CellPicture(Cell(BkLoopEnd, QStringLiteral("1;C1;M <> N"), LinkDown, 1));
    // Nothing leads straight down out of the symbol. The way on comes from the right edge along y
    // 60 and goes down the middle from y 61.
    EXPECT_EQ(Column(image, 90, 48, 69), std::string(13, '.') + std::string(9, '#'));
    EXPECT_EQ(Row(image, 60, 91, 179), std::string(89, '#'));
    // The return line comes from the cell above down to y 15 and turns right there into the
    // symbol.
    EXPECT_EQ(Column(image, 2, 0, 15), std::string(15, '#') + "#");  // return line at level 1
    EXPECT_EQ(Row(image, 15, 2, 19), std::string(18, '#'));
}

TEST(CellPictures, EmptyPlaceDotsAndHiddenFrame)
{
    const QImage shown = CellPicture(Cell(BkPlace));
    EXPECT_EQ(shown.pixel(25, 5), PlaceDots.rgb());
    EXPECT_EQ(shown.pixel(155, 45), PlaceDots.rgb());
    // An empty place still carries the flow, so its middle line runs the full height of the cell
    // without a gap.
    EXPECT_EQ(Column(shown, 90, 0, 69), std::string(70, '#'));
    // Drawn by hand because CellPicture sets only the cell set of the style and has no way to hide
    // places.
    QImage hidden = Picture(CellWidth, CellHeight);
    QPainter p(&hidden);
    CellStyle style;
    style.PlacesHidden = true;
    DrawCell(p, Cell(BkPlace), PlainFill, style);
    p.end();
    EXPECT_EQ(hidden.pixel(25, 5), Back);
    EXPECT_EQ(hidden.pixel(20, 0), Back);
}

TEST(CellPictures, SimpleSetHasNoTipsBarsOrExitLines)
{
    const QImage assign = CellPicture(Cell(BkAssign, QStringLiteral("X := 1"), LinkDown, 2), CellSet::Simple);
    // In this set the line starts at y 49, right under the symbol, and reaches the next cell
    // without an arrow.
    EXPECT_EQ(Column(assign, 90, 49, 69), std::string(21, '#'));
    EXPECT_EQ(assign.pixel(88, 61), Back);  // no tip corner
    EXPECT_EQ(assign.pixel(2, 30), Back);   // no bars
    // The exit kinds must leave the cell wholly blank here, so the entire picture is compared with
    // an empty one.
    for (int kind : {BkExitTop, BkExitBottom, BkExitLine}) {
        const QImage exit = CellPicture(Cell(kind), CellSet::Simple);
        EXPECT_EQ(exit, Picture(CellWidth, CellHeight)) << kind;
    }
    // The join's triangle is larger than in the full set: seven pixels high at x 101, against five
    // at x 99.
    const QImage join = CellPicture(Cell(BkAssign, QStringLiteral("X := 1"), LinkJoin), CellSet::Simple);
    EXPECT_EQ(Column(join, 101, 55, 65), "..#######..");
}

TEST(CellPictures, LongTextsStayInTheirRectangles)
{
    struct Case {
        int kind;
        const char* text;
        QRect clip;
    };
    const QString longList = QStringLiteral("Alpha, Beta, Gamma, Delta, Epsilon, Zeta, Eta, Theta, Iota, Kappa");
    // Each rectangle is given by its two corner points, both inside it, and is the area that the
    // text of that symbol must not leave.
    const Case cases[] = {
        {BkInput, "Alpha, Beta, Gamma, Delta, Epsilon, Zeta, Eta, Theta", QRect(QPoint(31, 25), QPoint(142, 43))},
        {BkOutput, "Alpha, Beta, Gamma, Delta, Epsilon, Zeta, Eta, Theta", QRect(QPoint(31, 25), QPoint(142, 43))},
        {BkAssign, "Result := Alpha + Beta * Gamma - Delta / Epsilon + Zeta", QRect(QPoint(22, 14), QPoint(157, 34))},
        {BkFork, "Alpha + Beta * Gamma > Delta / Epsilon", QRect(QPoint(45, 20), QPoint(134, 34))},
    };
    for (const Case& c : cases) {
        // The same symbol with a one-letter text differs from it only inside the rectangle.
        const QImage longText = CellPicture(Cell(c.kind, QString::fromUtf8(c.text)));
        const QImage shortText = CellPicture(Cell(c.kind, QStringLiteral("W")));
        EXPECT_EQ(DifferencesOutside(longText, shortText, c.clip), 0) << c.kind;
        // The second check is needed because a text that was not drawn at all would also leave the
        // outside unchanged.
        EXPECT_GT(DifferencesInside(longText, shortText, c.clip), 0) << c.kind;
    }
    // The declaration parts are always written clipped, from their own points.
    const QImage decl = CellPicture(Cell(BkVarDecl, QStringLiteral("Цел ") + longList + QStringLiteral("; Вещ ") + longList));
    const QImage emptyDecl = CellPicture(Cell(BkVarDecl));
    EXPECT_EQ(DifferencesOutside(decl, emptyDecl, QRect(QPoint(52, 17), QPoint(155, 47))), 0);
}

TEST(CellPictures, BadTextsAreDrawnInsideTheCellWithPlaceholders)
{
    // Empty and blank texts, one of 5000 letters, signs from other scripts, loop heads and calls
    // that break off early, and bare separators.
    const QString texts[] = {QString(), QStringLiteral("   "), QString(5000, u'Ж'), QStringLiteral("漢字 \U0001F600 ∑"),
                             QStringLiteral("3;"), QStringLiteral("3;C"), QStringLiteral("x;y;z"),
                             QStringLiteral("Sum(Вход: Цел"), QStringLiteral("((("), QStringLiteral(";;;;;;;;")};
    // Kinds run past those that the other tests use, and link and level vary with them: kind 19
    // gets level 247, while kind 20 wraps round to 260 - 256 = 4. The pictures are not compared;
    // getting through the loop is the test.
    for (int kind = 0; kind <= 25; ++kind)
        for (const QString& text : texts)
            for (CellSet set : {CellSet::Full, CellSet::Simple})
                CellPicture(Cell(kind, text, kind % 5, kind * 13 % 256), set);  // must not fail
    // Blank and empty lists show their placeholder: the same picture.
    EXPECT_EQ(CellPicture(Cell(BkInput, QStringLiteral("   "))), CellPicture(Cell(BkInput)));
    EXPECT_EQ(CellPicture(Cell(BkAssign, QStringLiteral(" "))), CellPicture(Cell(BkAssign)));

    // Each missing part is replaced by "***" on its own, so the fixed words around it stay. In the
    // complete head the parts after the loop's name are parameter, start, end and step.
    const ForLoopLines missing = ForLoopTexts(SplitLoopHead(QStringLiteral("3;C;")));
    EXPECT_EQ(missing.First, QStringLiteral("Для  ***  от  ***"));
    EXPECT_EQ(missing.Second, QStringLiteral("до  ***  с шагом  ***"));
    const ForLoopLines full = ForLoopTexts(SplitLoopHead(QStringLiteral("3;Cycle1;k;1;16;1")));
    EXPECT_EQ(full.First, QStringLiteral("Для  k  от  1"));
    EXPECT_EQ(full.Second, QStringLiteral("до  16  с шагом  1"));

    // The labels "Вход:" and "Выход:" are taken off, and each list ends with a semicolon even
    // where the text had none, as after "Total".
    const CallParts call = SplitCallForPicture(QStringLiteral("Sum(Вход: Цел 16; Вещ A; Выход: Вещ Total)"));
    EXPECT_EQ(call.Name, QStringLiteral("Sum"));
    EXPECT_EQ(call.Inputs, QStringLiteral("Цел 16; Вещ A;"));
    EXPECT_EQ(call.Outputs, QStringLiteral("Вещ Total;"));
    // With nothing before the bracket the name falls back to the placeholder, and a list that is
    // never closed gives no inputs.
    const CallParts broken = SplitCallForPicture(QStringLiteral("(Вход: Цел"));
    EXPECT_EQ(QuotedName(broken.Name), QStringLiteral("\"***\""));
    EXPECT_TRUE(broken.Inputs.isEmpty());
}

// Makes a one-column scheme with a different text in each row. The last row and column must be set
// along with the cells, as the field is drawn by them.
SchemeState ColumnOfAssignments(int rows)
{
    SchemeState scheme;
    for (int r = 1; r <= rows; ++r)
        scheme.Blocks(r, 1) = Cell(BkAssign, QStringLiteral("X := ") + QString::number(r));
    scheme.LastBlRow = rows;
    scheme.LastBlCol = 1;
    return scheme;
}

TEST(Field, RowsOutsideTheVisibleFieldAreSkipped)
{
    SchemePainter painter;
    painter.BitmapsCreate(QSize(400 + 85, 420 + 206));
    // The visible field is made lower than the bitmap, 346 rows against 420, so that drawing below
    // the visible part would show up in the picture.
    painter.setFieldSize(QSize(400, 346));
    SchemeState scheme = ColumnOfAssignments(8);
    scheme.ScrollY = 140;
    painter.DrawWholeSchemeH(scheme);
    const QImage& field = painter.schemeBitmap();
    // A cell's top is 1 + 70 * (row - 1) less the scroll: row 1 gives 1 - 140 = -139, and row 8
    // gives 1 + 490 - 140 = 351, which is past the visible 346.
    EXPECT_EQ(CellOrigin(scheme, 1, 1, 0).y(), -139);
    EXPECT_EQ(CellOrigin(scheme, 2, 1, 0).y(), -69);
    EXPECT_EQ(field.pixel(91, 0), Black);              // the last pixel row of row 2: its tip's shaft
    EXPECT_EQ(Row(field, 1, 21, 160), std::string(140, '#'));  // row 3's top edge at y 1
    EXPECT_EQ(CellOrigin(scheme, 8, 1, 0).y(), 351);
    for (int y = 351; y < 420; ++y)                       // row 8 is below the field: not drawn
        for (int x = 0; x < 400; ++x)
            ASSERT_EQ(field.pixel(x, y), Back) << x << "," << y;
}

TEST(Field, EmptySchemeFillsTheBackColour)
{
    SchemePainter painter;
    painter.BitmapsCreate(QSize(300, 300));
    painter.setBackColor(ProcedureBackColor);
    SchemeState scheme;
    painter.DrawWholeSchemeH(scheme);
    // The size is read from the painter because the bitmap is smaller than asked for: 300 by 300
    // leaves 215 by 94.
    QImage expected(painter.schemeBitmap().size(), QImage::Format_RGB32);
    expected.fill(ProcedureBackColor);
    EXPECT_EQ(painter.schemeBitmap(), expected);
}

TEST(Field, SelectionWinsOverCurrentBlockAndOffsetsShiftCells)
{
    SchemeState scheme = ColumnOfAssignments(3);
    scheme.CurRow = 2;
    scheme.CurCol = 1;
    EXPECT_EQ(FillColor(scheme, 2, 1), CurrentFill);
    // Selecting the block that is already current changes its fill, which shows that the selection
    // is looked at first.
    scheme.SelRow = 2;
    scheme.SelCol = 1;
    EXPECT_EQ(FillColor(scheme, 2, 1), SelectedFill);
    EXPECT_EQ(FillColor(scheme, 1, 1), PlainFill);

    SchemePainter painter;
    painter.BitmapsCreate(QSize(800, 600));
    // The offset moves cells to the right only: row 1 still begins at y 1 and row 2 at y 71, while
    // column 1 now begins at x 71.
    painter.setFieldOffset(70);
    painter.DrawWholeSchemeH(scheme);
    EXPECT_EQ(painter.schemeBitmap().pixel(70 + 1 + 30, 70 + 1 + 5), SelectedFill.rgb());
    EXPECT_EQ(painter.schemeBitmap().pixel(70 + 1 + 30, 1 + 5), PlainFill.rgb());
    EXPECT_EQ(Column(painter.schemeBitmap(), 70 + 1 + 20, 71, 71 + 49), std::string(50, '#'));
}

TEST(Field, BackColourByBuildAndProcedure)
{
    // The cell set matters for the main algorithm alone. After a return from a procedure the
    // background is the grey of the full set, even in the simple set.
    EXPECT_EQ(SchemeBackColor(CellSet::Full, SchemeBackState::MainAlgorithm), QColor(224, 224, 224));
    EXPECT_EQ(SchemeBackColor(CellSet::Simple, SchemeBackState::MainAlgorithm), QColor(255, 255, 255));
    for (CellSet set : {CellSet::Full, CellSet::Simple}) {
        EXPECT_EQ(SchemeBackColor(set, SchemeBackState::ProcedureOpen), QColor(224, 240, 255));
        EXPECT_EQ(SchemeBackColor(set, SchemeBackState::ReturnedFromProcedure), QColor(224, 224, 224));
    }
}

TEST(Field, ProcedureEndNamesTheProcedureOfTheFirstCell)
{
    SchemeState scheme;
    scheme.Blocks(1, 1) = Cell(BkProcBegin, QStringLiteral("Sum(Вход: Цел N; Выход: Вещ S)"));
    // The end cell has no text of its own; the name in its symbol comes from cell (1, 1), so
    // changing that cell alone must change this picture.
    scheme.Blocks(2, 1) = Cell(BkProcEnd);
    scheme.LastBlRow = 2;
    SchemePainter named;
    named.BitmapsCreate(QSize(400, 400));
    named.DrawWholeSchemeH(scheme);
    scheme.Blocks(1, 1).Text = QStringLiteral("Other(Вход: Цел N; Выход: Вещ S)");
    SchemePainter renamed;
    renamed.BitmapsCreate(QSize(400, 400));
    renamed.DrawWholeSchemeH(scheme);
    // The end symbols differ only in the name line.
    const QImage a = named.schemeBitmap().copy(0, 71, 180, 70);
    const QImage b = renamed.schemeBitmap().copy(0, 71, 180, 70);
    EXPECT_EQ(DifferencesOutside(a, b, QRect(20, 24, 140, 16)), 0);
    EXPECT_GT(DifferencesInside(a, b, QRect(20, 24, 140, 16)), 0);
}

TEST(Field, OversizedSchemeCountsStayInsideTheGrid)
{
    SchemeState scheme = ColumnOfAssignments(3);
    // Both counts lie far beyond the grid, so a painter that trusted them would read cells that do
    // not exist.
    scheme.LastBlRow = 400;
    scheme.LastBlCol = 99;
    SchemePainter painter;
    painter.BitmapsCreate(QSize(800, 600));
    painter.DrawWholeSchemeH(scheme);
    // The three assignments are drawn; cells named outside the grid draw nothing at all.
    EXPECT_EQ(Row(painter.schemeBitmap(), 1 + 2 * 70, 21, 160), std::string(140, '#'));
    // A separate copy is kept, since comparing the live picture with itself would prove nothing.
    const QImage drawn = painter.schemeBitmap().copy();
    // One step past the last row and column, then the zero before the first, then a negative row
    // with a valid column.
    painter.DrawPictureH(scheme, 51, 11, PlainFill);
    painter.DrawPictureH(scheme, 0, 0, PlainFill);
    painter.DrawPictureH(scheme, -5, 3, PlainFill);
    EXPECT_EQ(painter.schemeBitmap(), drawn);
}

TEST(Field, PositionBlockScrollsTheCurrentBlockIntoView)
{
    struct Case {
        int curRow, curCol, scrollX, scrollY;
        int expectX, expectY;
    };
    // A block below or right of the view is brought just inside its far edge, one above it to the
    // top, and a visible one moves nothing. Row 50 shows the limit: its top is 3431, and 3431 -
    // 346 + 70 = 3155 is held at 3150. Without a current block both scrolls go back to 0.
    const Case cases[] = {
        {10, 1, 0, 0, 0, 355},      // top of row 10 is 631: 631 − 346 + 70
        {1, 1, 0, 200, 0, 1},       // above the field: scrolled to its top
        {5, 1, 0, 200, 0, 200},     // row 5 (281..350) is in view: unchanged
        {4, 4, 0, 0, 221, 0},       // column 4 starts at 541: 541 − 500 + 180
        {50, 10, 0, 0, 1260, 3150}, // beyond the scroll ranges: held at their ends
        {0, 0, 300, 300, 0, 0},     // no current block
    };
    for (const Case& c : cases) {
        SchemePainter painter;
        painter.BitmapsCreate(QSize(585, 552));
        ASSERT_EQ(painter.fieldSize(), QSize(500, 346));
        SchemeState scheme = ColumnOfAssignments(3);
        scheme.CurRow = c.curRow;
        scheme.CurCol = c.curCol;
        scheme.ScrollX = c.scrollX;
        scheme.ScrollY = c.scrollY;
        // A selection is set beforehand because PositionBlock must drop it in each case, even when
        // the scroll stays as it was.
        scheme.SelRow = 2;
        scheme.SelCol = 1;
        // The result tells whether either scroll value really moved, not whether a current block
        // was found.
        const bool changed = painter.PositionBlock(scheme);
        EXPECT_EQ(scheme.ScrollX, c.expectX) << c.curRow << "," << c.curCol;
        EXPECT_EQ(scheme.ScrollY, c.expectY) << c.curRow << "," << c.curCol;
        EXPECT_EQ(changed, c.expectX != c.scrollX || c.expectY != c.scrollY);
        EXPECT_EQ(scheme.SelRow, 0);
        EXPECT_EQ(scheme.SelCol, 0);
    }
}

TEST(Field, ScrollHandlersKeepToTheRanges)
{
    SchemePainter painter;
    painter.BitmapsCreate(QSize(585, 552));
    SchemeState scheme = ColumnOfAssignments(3);
    // The handler stores the new position and redraws by itself: the picture is checked below
    // without another draw call.
    painter.VertScrollBarOnChange(scheme, 70);
    EXPECT_EQ(scheme.ScrollY, 70);
    EXPECT_EQ(Row(painter.schemeBitmap(), 1, 21, 160), std::string(140, '#'));  // row 2 at the top
    // Values outside the range are pulled back to its nearest end, here the maximum, and 0 for the
    // negative one below.
    painter.VertScrollBarOnChange(scheme, 99999);
    EXPECT_EQ(scheme.ScrollY, VertScrollMax);
    painter.HorizScrollBarOnChange(scheme, -4);
    EXPECT_EQ(scheme.ScrollX, 0);
}

// The body of the block under a point of the field: x 20..160 and y 0..50 of its cell.
TEST(LocateBlock, FindsTheBlockBodyUnderThePointOrSaysWhy)
{
    SchemeState scheme;
    scheme.Blocks(1, 1).Kind = BkBegin;
    scheme.Blocks(2, 1).Kind = BkAssign;
    scheme.Blocks(3, 1).Kind = BkEnd;
    scheme.LastBlRow = 3;
    RecordingSink sink;
    // The first point that still counts: the cell of row 2 begins at (1, 71), and its body 20
    // pixels further right.
    const LocatedBlock hit = LocateBlock(scheme, sink, 21, 71, 0, 0);
    EXPECT_EQ(std::pair(hit.Row, hit.Column), std::pair(2, 1));
    // The scroll is added to the point before the cell is found: y 10 + 140 = 150 lies in row 3,
    // which begins at 141.
    const LocatedBlock scrolled = LocateBlock(scheme, sink, 100, 10, 0, 140);
    EXPECT_EQ(std::pair(scrolled.Row, scrolled.Column), std::pair(3, 1));
    EXPECT_TRUE(sink.messages.empty());

    // In turn: one pixel left of the body of row 2, one below it, one right of the body of row 1,
    // a point in column 2, which has no block, and a point in row 5, below the last row.
    const std::pair<int, int> misses[] = {{20, 71}, {100, 122}, {162, 30}, {200, 30}, {100, 300}};
    for (auto [x, y] : misses) {
        // A fresh sink for each point, so that single() sees the message of this miss alone.
        RecordingSink missSink;
        const LocatedBlock miss = LocateBlock(scheme, missSink, x, y, 0, 0);
        EXPECT_FALSE(miss.found()) << x << "," << y;
        EXPECT_EQ(miss.Column, 0);
        EXPECT_EQ(missSink.single(), "Ошибка!\r\rНевозможно определить положение \rвыделяемого блока.");
    }
}

TEST(Trace, BitmapSizesRowsAndTexts)
{
    SchemePainter painter;
    painter.BitmapsCreate(QSize(1024, 768));
    EXPECT_EQ(painter.schemeBitmap().size(), QSize(1024 - 85, 768 - 206));
    EXPECT_EQ(painter.traceBitmap().size(), QSize(141, 3500));
    // Row r of the trace owns the 70 pixel rows from 70 * (r - 1), so row 2 stands at y 70 to 139
    // and row 3 at 140 to 209.
    painter.Trace({2, TraceSlot::Assigned, 1, QStringLiteral("X = 5"), TraceInk::Value});
    painter.Trace({3, TraceSlot::ConditionMark, 1, QStringLiteral("- Истина"), TraceInk::True});
    // Counts the pixels that differ from the background from y1 up to but not including y2, so
    // neighbouring bands do not overlap.
    const auto inked = [&](int y1, int y2) {
        int count = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = 0; x < 141; ++x)
                count += painter.traceBitmap().pixel(x, y) != Back;
        return count;
    };
    EXPECT_GT(inked(70, 140), 0);
    EXPECT_GT(inked(140, 210), 0);
    EXPECT_EQ(inked(0, 70), 0);
    // Clearing must empty this one band and leave the line of row 3 standing.
    painter.ClearTraceRow(2);
    EXPECT_EQ(inked(70, 140), 0);
    EXPECT_GT(inked(140, 210), 0);
    painter.ClearTraceRow(51);  // below the picture: nothing to clear, nothing broken
    SchemePainter unmade;  // without pictures: nothing happens
    unmade.Trace({1, TraceSlot::Assigned, 1, QStringLiteral("x"), TraceInk::Value});
    unmade.ClearTraceRow(1);
    EXPECT_TRUE(unmade.traceBitmap().isNull());
}

// Where each line of a band stands, in pixels, once: the tops the executor's lines always had, in
// the band of row r.
struct SlotCase {
    TraceSlot slot;
    int item;
    int top;  // for r = 3
    TraceInk ink;
    QRgb colour;
};

TEST(Trace, EachLineStandsWhereItsSlotPutsIt)
{
    const int r = 3;
    // For r = 3 the first list item stands at 210 + 13 - 82 = 141, inside band 3, and each further
    // item 13 pixels lower. The seventh reaches 219, and 219 / 70 + 1 = 4 puts it in the next
    // band. The ink alone decides the colour.
    const SlotCase cases[] = {
        {TraceSlot::ListItem, 1, 70 * r + 13 * 1 - 82, TraceInk::Value, qRgb(128, 0, 0)},
        {TraceSlot::ListItem, 2, 70 * r + 13 * 2 - 82, TraceInk::Value, qRgb(128, 0, 0)},
        {TraceSlot::ListItem, 7, 70 * r + 13 * 7 - 82, TraceInk::Value, qRgb(128, 0, 0)},
        {TraceSlot::Assigned, 1, 70 * r - 53, TraceInk::Value, qRgb(128, 0, 0)},
        {TraceSlot::Condition, 1, 70 * r - 58, TraceInk::True, qRgb(0, 128, 0)},
        {TraceSlot::ConditionMark, 1, 70 * r - 41, TraceInk::False, qRgb(255, 0, 0)},
        {TraceSlot::LoopParameter, 1, 70 * r - 68, TraceInk::Value, qRgb(128, 0, 0)},
        {TraceSlot::LoopCondition, 1, 70 * r - 51, TraceInk::True, qRgb(0, 128, 0)},
        {TraceSlot::LoopConditionMark, 1, 70 * r - 34, TraceInk::False, qRgb(255, 0, 0)},
    };
    for (const SlotCase& c : cases) {
        // The label in a failure joins slot and item, the last two digits being the item number.
        SCOPED_TRACE(int(c.slot) * 100 + c.item);
        const TraceLine line{r, c.slot, c.item, QStringLiteral("M = 12"), c.ink};
        EXPECT_EQ(trace_layout::LineTop(line), c.top);
        EXPECT_EQ(trace_layout::BandOf(line), c.top / 70 + 1);  // the seventh item runs on into band 4
        SchemePainter painter;
        painter.BitmapsCreate(QSize(400, 400));
        painter.Trace(line);
        // The letters of Times New Roman 10 lie within the 16 rows under the line's top.
        const QImage& trace = painter.traceBitmap();
        // After the scan these hold the topmost and lowest rows with any ink. If nothing was
        // drawn, first stays -1 and the check against the top fails.
        int first = -1;
        int last = -1;
        for (int y = 0; y < trace.height(); ++y)
            for (int x = 0; x < trace.width(); ++x)
                if (trace.pixel(x, y) != Back) {
                    first = first < 0 ? y : first;
                    last = y;
                }
        EXPECT_GE(first, c.top);
        EXPECT_LT(last, c.top + 16);
        // Only the two mark slots are underlined; the condition texts above them are not.
        EXPECT_TRUE(line.Underlined() == (c.slot == TraceSlot::ConditionMark || c.slot == TraceSlot::LoopConditionMark));
        // Smoothed letters have blended edges, so one pixel of the exact colour is enough, and the
        // search stops at the first.
        bool colourSeen = false;
        for (int y = first; y <= last && !colourSeen; ++y)
            for (int x = 0; x < trace.width() && !colourSeen; ++x)
                colourSeen = trace.pixel(x, y) == c.colour;
        EXPECT_TRUE(colourSeen);
    }
}

}  // namespace
