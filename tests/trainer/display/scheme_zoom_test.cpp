// The zoomed scheme field and trace column: drawn anew at every size (a line of one pixel is two
// pixels at 200 % and three at 300 %, with no blurred pixel beside it), the unzoomed pictures as
// they were, the scroll ranges and hit tests of a zoomed field, and the trace drawn again from what
// it was told.

#include "example_schemes.h"
#include "trainer/display/scheme_painter.h"

#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb Back = MainBackColor.rgb();

SchemeState Scheme(const char* name)
{
    RecordingSink sink;
    return LoadExampleScheme(QStringLiteral(SCHEME_DATA_DIR "/") + QString::fromLatin1(name), sink);
}

SchemePainter FieldPainter(QSize field = {900, 560})
{
    SchemePainter painter;
    painter.BitmapsCreate(field + QSize(85, 206));
    painter.setBackColor(MainBackColor);
    return painter;
}

TEST(Zoom, StepsBetweenTheLimits)
{
    const struct {
        int from, larger, smaller;
    } cases[] = {{100, 125, 75}, {50, 75, 50}, {75, 100, 50}, {250, 300, 200}, {300, 300, 250}, {110, 125, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(ZoomIn(c.from), c.larger);
        EXPECT_EQ(ZoomOut(c.from), c.smaller);
    }
    SchemePainter painter;
    painter.setZoom(20);
    EXPECT_EQ(painter.zoom(), MinZoom);
    painter.setZoom(1000);
    EXPECT_EQ(painter.zoom(), MaxZoom);
}

// The flow line under the begin block, one pixel at x 91 of the field, across its pixel row 56.
TEST(Zoom, AOnePixelLineGrowsWholeAndSharp)
{
    const SchemeState scheme = Scheme("gcd_example.txt");
    for (const int zoom : {100, 200, 300}) {
        SCOPED_TRACE(zoom);
        SchemePainter painter = FieldPainter();
        painter.setZoom(zoom);
        painter.DrawWholeSchemeH(scheme);
        const QImage& field = painter.schemeBitmap();
        const int k = zoom / 100;
        std::string across;
        for (int x = 70 * k; x < 112 * k; ++x) {
            const QRgb pixel = field.pixel(x, 56 * k + k / 2);
            across += pixel == Black ? '#' : pixel == Back ? '.' : '?';
        }
        EXPECT_EQ(across, std::string(21 * k, '.') + std::string(k, '#') + std::string(20 * k, '.'));
    }
}

// Between whole sizes every line is as wide as the others: a whole number of pixels, the nearest.
TEST(Zoom, BetweenWholeSizesTheLinesAreEquallyWide)
{
    const SchemeState scheme = Scheme("gcd_example.txt");
    for (const auto& [zoom, width] : {std::pair(75, 1), std::pair(125, 1), std::pair(150, 2), std::pair(175, 2),
                                     std::pair(250, 3)}) {
        SCOPED_TRACE(zoom);
        SchemePainter painter = FieldPainter();
        painter.setZoom(zoom);
        painter.DrawWholeSchemeH(scheme);
        // Across the flow lines under the begin block and under the declaration (x 91 of the field).
        for (const int y : {56, 126}) {
            std::string across;
            for (int x = 70 * zoom / 100; x < 112 * zoom / 100; ++x) {
                const QRgb pixel = painter.schemeBitmap().pixel(x, y * zoom / 100);
                across += pixel == Black ? '#' : pixel == Back ? '.' : '?';
            }
            EXPECT_EQ(std::count(across.begin(), across.end(), '#'), width) << across;
            EXPECT_EQ(across.find('?'), std::string::npos) << across;
        }
    }
}

TEST(Zoom, BackAtNormalSizeTheFieldIsAsItWas)
{
    SchemeState scheme = Scheme("sort_example.txt");
    scheme.SelRow = 3;
    scheme.SelCol = 1;
    SchemePainter painter = FieldPainter();
    painter.DrawWholeSchemeH(scheme);
    const QImage unzoomed = painter.schemeBitmap().copy();
    painter.setZoom(250);
    painter.DrawWholeSchemeH(scheme);
    EXPECT_NE(painter.schemeBitmap(), unzoomed);
    painter.setZoom(NormalZoom);
    painter.DrawWholeSchemeH(scheme);
    EXPECT_EQ(painter.schemeBitmap(), unzoomed);
}

// At half size the field shows the unzoomed field's cells at half their size: the selected body's
// yellow where half of its place is.
TEST(Zoom, SmallerTheFieldShowsMore)
{
    SchemeState scheme = Scheme("sort_example.txt");
    scheme.SelRow = 14;
    scheme.SelCol = 1;
    SchemePainter painter = FieldPainter();
    painter.setZoom(50);
    painter.DrawWholeSchemeH(scheme);
    const QPoint body = CellOrigin(scheme, 14, 1, 0) + QPoint(90, 35);  // beyond the unzoomed field's height
    ASSERT_GT(body.y(), 560);
    EXPECT_EQ(painter.schemeBitmap().pixel(body / 2), SelectedFill.rgb());
}

TEST(Zoom, TheScrollRangesReachTheLastCellWhenLarger)
{
    SchemeState scheme = Scheme("sort_example.txt");
    SchemePainter painter = FieldPainter({900, 560});
    for (const int zoom : {50, 100}) {
        painter.setZoom(zoom);
        EXPECT_EQ(painter.HorizScrollLimit(), HorizScrollMax);
        EXPECT_EQ(painter.VertScrollLimit(), VertScrollMax);
    }
    painter.setZoom(300);
    EXPECT_EQ(painter.HorizScrollLimit(), 1801 - 300);
    EXPECT_EQ(painter.VertScrollLimit(), 3501 - 186);
    painter.ScrollToCell(scheme, MaxBlRows, MaxBlCols);
    // The cell's zoomed picture lies inside the field.
    const QPoint origin = CellOrigin(scheme, MaxBlRows, MaxBlCols, 0) * 3;
    EXPECT_GE(origin.x(), 0);
    EXPECT_LE(origin.x() + 3 * CellWidth, 900 + 3);
    EXPECT_GE(origin.y(), 0);
    EXPECT_LE(origin.y() + 3 * CellHeight, 560 + 3);
    painter.VertScrollBarOnChange(scheme, 99999);
    EXPECT_EQ(scheme.ScrollY, painter.VertScrollLimit());
}

// Where a zoomed block's body is drawn, a click finds that block, with or without a field offset.
TEST(Zoom, APointOfTheZoomedFieldFindsItsBlock)
{
    SchemeState scheme = Scheme("gcd_example.txt");
    scheme.SelRow = 3;
    scheme.SelCol = 1;
    for (const int offset : {0, 170}) {
        for (const int zoom : {50, 150, 300}) {
            SCOPED_TRACE(offset * 1000 + zoom);
            SchemePainter painter = FieldPainter();
            painter.setFieldOffset(offset);
            painter.setZoom(zoom);
            painter.DrawWholeSchemeH(scheme);
            const QPoint onZoomed = painter.ZoomedPoint(CellOrigin(scheme, 3, 1, offset) + QPoint(90, 25)).toPoint();
            EXPECT_EQ(painter.schemeBitmap().pixel(onZoomed), SelectedFill.rgb());
            RecordingSink sink;
            const QPoint unzoomed = painter.UnzoomedPoint(onZoomed) - QPoint(offset, 0);
            const LocatedBlock hit = LocateBlock(scheme, sink, unzoomed.x(), unzoomed.y(), 0, 0);
            EXPECT_EQ(hit.Row, 3);
            EXPECT_EQ(hit.Column, 1);
        }
    }
}

// Zoomed, the columns that the field offset centres stay centred as far as the field's left edge.
TEST(Zoom, TheCentredColumnsStayCentred)
{
    SchemePainter painter = FieldPainter({900, 560});
    painter.setFieldOffset(170);  // a band of 560 in the middle of 900
    painter.setZoom(125);
    EXPECT_DOUBLE_EQ(painter.ZoomedPoint({170, 0}).x(), 450 - 1.25 * 280);
    EXPECT_DOUBLE_EQ(painter.ZoomedPoint({170 + 560, 0}).x(), 450 + 1.25 * 280);
    painter.setZoom(300);
    EXPECT_DOUBLE_EQ(painter.ZoomedPoint({170, 0}).x(), 0);
}

TraceLine Line(int row, TraceSlot slot, int item, const char* text, TraceInk ink = TraceInk::Value)
{
    return {row, slot, item, QString::fromUtf8(text), ink};
}

// Told the same, the record drawn again is the trace picture itself, also where a long list runs on
// into a band that is cleared later, and a band cleared over and over keeps the record short.
TEST(TraceRecord, DrawnAgainIsTheTracePicture)
{
    SchemePainter painter = FieldPainter();
    TraceRecord record;
    record.Clear(MainBackColor);
    const auto write = [&](const TraceLine& line) {
        painter.Trace(line);
        record.Write(line);
    };
    const auto clear = [&](int row) {
        painter.ClearTraceRow(row);
        record.ClearBand(row, MainBackColor);
    };
    for (int item = 1; item <= 7; ++item)
        write(Line(2, TraceSlot::ListItem, item, "B[1] = 17"));  // items 6 and 7 stand in band 3
    write(Line(3, TraceSlot::Condition, 1, "17 > 4", TraceInk::True));
    write(Line(3, TraceSlot::ConditionMark, 1, "- Истина", TraceInk::True));
    for (int k = 1; k <= 500; ++k) {
        clear(5);
        write(Line(5, TraceSlot::LoopParameter, 1, "k = 1"));
        write(Line(5, TraceSlot::LoopCondition, 1, "1 <= 16", TraceInk::True));
        write(Line(5, TraceSlot::LoopConditionMark, 1, "- Истина", TraceInk::True));
    }
    clear(3);
    write(Line(3, TraceSlot::Assigned, 1, "X = 4"));
    EXPECT_LE(record.size(), 12u);

    QImage replayed(TraceWidth, TraceHeight, QImage::Format_RGB32);
    replayed.fill(Qt::red);
    {
        QPainter p(&replayed);
        record.Replay(p);
    }
    EXPECT_EQ(replayed, painter.traceBitmap());
}

// Zoomed, the trace column is the trace written anew at the size: letters twice as tall at 200 %.
TEST(TraceRecord, TheZoomedColumnIsWrittenAtItsSize)
{
    const auto inkRows = [](const QImage& image) {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = image.pixel(x, y) != Back && image.pixel(x, y) != qRgb(255, 255, 255);
            rows += ink;
        }
        return rows;
    };
    SchemePainter painter = FieldPainter();
    painter.Trace(Line(2, TraceSlot::Assigned, 1, "M = 12"));
    const auto view = [&](int zoom) {
        painter.setZoom(zoom);
        QImage image(2 * TraceWidth, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        painter.PaintTraceView(p, 70);
        return image;
    };
    const QImage normal = view(100);
    EXPECT_EQ(normal.copy(0, 0, TraceWidth, 400), painter.traceBitmap().copy(0, 70, TraceWidth, 400));
    const int normalRows = inkRows(normal);
    const int doubledRows = inkRows(view(200));
    EXPECT_GE(doubledRows, 2 * normalRows - 2);
    EXPECT_LE(doubledRows, 2 * normalRows + 2);
}

}  // namespace
