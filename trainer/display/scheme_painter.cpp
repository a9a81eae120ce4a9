/*
 * Draws the grid of blocks and the trace column into off-screen images, finds the block under a
 * point and keeps the scroll offsets in range. BitmapsCreate has to run first, since the drawing
 * methods return at once while their image is null. The scrolling methods change the offsets in
 * the scheme state and then repaint the whole field; each cell is drawn into one small reused
 * image and copied to its place. The back colour in style_ is shared by cells, field and trace, so
 * it has to be set before a picture is cleared.
 */
#include "trainer/display/scheme_painter.h"

#include "trainer/display/block_texts.h"
#include "trainer/display/trainer_fonts.h"
#include "trainer/scheme/grid_edit.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// The name the end symbol of a procedure shows: that of the header in the first cell.
QString ProcedureName(const SchemeState& scheme)
{
    const BlockElem& first = scheme.Blocks(1, 1);
    return first.Kind == BkProcBegin ? SplitCallForPicture(first.Text).Name : QString();
}

bool Selected(const SchemeState& scheme, int row, int column)
{
    return row == scheme.SelRow && column == scheme.SelCol;
}

}  // namespace

QColor SchemeBackColor(CellSet set, SchemeBackState state)
{
    switch (state) {
    case SchemeBackState::ProcedureOpen: return ProcedureBackColor;
    case SchemeBackState::ReturnedFromProcedure: return MainBackColor;
    default: return set == CellSet::Full ? MainBackColor : DemoBackColor;
    }
}

QColor FillColor(const SchemeState& scheme, int row, int column)
{
    if (Selected(scheme, row, column))
        return SelectedFill;
    if (row == scheme.CurRow && column == scheme.CurCol)
        return CurrentFill;
    return PlainFill;
}

QPoint CellOrigin(const SchemeState& scheme, int row, int column, int fieldOffset)
{
    return {CellWidth * (column - 1) + 1 - scheme.ScrollX + fieldOffset, CellHeight * (row - 1) + 1 - scheme.ScrollY};
}

LocatedBlock LocateBlock(const SchemeState& scheme, MessageSink& sink, int x, int y, int scrollX, int scrollY)
{
    // The point on the unscrolled field, counted from the first cell's corner.
    const QPoint point = QPoint(x + scrollX, y + scrollY) - CellOrigin(SchemeState{}, 1, 1, 0);
    // Integer division rounds towards zero, so without this test a point just left of or above the
    // first cell would count as column or row 1.
    if (point.x() >= 0 && point.y() >= 0) {
        const int row = trace_layout::RowAt(point.y());
        const int column = point.x() / CellWidth + 1;
        const QPoint inCell = point - QPoint(CellWidth * (column - 1), trace_layout::BandTop(row));
        const bool inBody = inCell.x() >= 20 && inCell.x() <= 160 && inCell.y() <= 50;  // the block's body
        // Contains is tested before Blocks is read, because the point can lie beyond the last row
        // or column.
        if (inBody && BlockGrid::Contains(row, column) && scheme.Blocks(row, column).Kind != BkNone)
            return {row, column};
    }
    sink.error(LocateMessage());
    return {};
}

void SchemePainter::BitmapsCreate(QSize mainWindowSize)
{
    // At least 1 pixel each way, because a QImage of zero or negative size is null; a window of
    // 800 by 600 gives 715 by 394.
    const QSize schemeSize(std::max(1, mainWindowSize.width() - 85), std::max(1, mainWindowSize.height() - 206));
    scheme_ = QImage(schemeSize, QImage::Format_RGB32);
    trace_ = QImage(TraceWidth, TraceHeight, QImage::Format_RGB32);
    cell_ = QImage(CellWidth, CellHeight, QImage::Format_RGB32);
    fieldSize_ = schemeSize;
    ClearBitmap(scheme_);
    ClearBitmap(trace_);
}

void SchemePainter::drawCell(QPainter& onScheme, const SchemeState& scheme, int row, int column, const QColor& fill)
{
    const QPoint origin = CellOrigin(scheme, row, column, fieldOffset_);
    if (origin.y() <= -CellHeight || origin.y() >= fieldSize_.height())
        return;
    if (origin.x() <= -CellWidth || origin.x() >= scheme_.width())
        return;  // nothing of it would land on the picture
    if (!BlockGrid::Contains(row, column))
        return;
    cell_.fill(style_.BackColor);
    {
        // The inner scope ends the painting on cell_ before it is copied to the scheme and
        // refilled for the next cell.
        QPainter p(&cell_);
        DrawCell(p, scheme.Blocks(row, column), fill, style_);
    }
    onScheme.drawImage(origin, cell_);
}

void SchemePainter::DrawPictureH(const SchemeState& scheme, int row, int column, const QColor& fill)
{
    if (scheme_.isNull())
        return;
    style_.ProcName = ProcedureName(scheme);
    QPainter onScheme(&scheme_);
    drawCell(onScheme, scheme, row, column, fill);
}

void SchemePainter::DrawWholeSchemeH(const SchemeState& scheme)
{
    if (scheme_.isNull())
        return;
    scheme_.fill(style_.BackColor);
    style_.ProcName = ProcedureName(scheme);
    QPainter onScheme(&scheme_);
    const int lastCol = std::min(scheme.LastBlCol, MaxBlCols);
    const int lastRow = std::min(scheme.LastBlRow, MaxBlRows);
    for (int column = 1; column <= lastCol; ++column)
        for (int row = 1; row <= lastRow; ++row)
            drawCell(onScheme, scheme, row, column, FillColor(scheme, row, column));
}

bool SchemePainter::PositionBlock(SchemeState& scheme)
{
    // Zero matches no cell, as rows and columns start at 1; with the selection gone, FillColor can
    // show the current block as current.
    scheme.SelRow = 0;
    scheme.SelCol = 0;
    return ScrollToCell(scheme, scheme.CurRow, scheme.CurCol);
}

bool SchemePainter::ScrollToCell(SchemeState& scheme, int row, int column)
{
    // Moves the offset just far enough to show the cell. With cells 70 high and a view of 394, row
    // 10 starts at 631, so offset 0 becomes 631 - 394 + 70 = 307. In a view smaller than a cell
    // the second test decides, and the cell's far edge shows.
    const auto inView = [](int offset, int start, int cellSize, int viewSize, int maximum) {
        if (start < offset)
            offset = start;
        if (offset + viewSize < start + cellSize)
            offset = start - viewSize + cellSize;
        return std::clamp(offset, 0, maximum);
    };
    const int top = CellHeight * row - 69;
    const int left = CellWidth * column - 179;
    const int scrollY = inView(scheme.ScrollY, top, CellHeight, fieldSize_.height(), VertScrollMax);
    const int scrollX = inView(scheme.ScrollX, left, CellWidth, fieldSize_.width(), HorizScrollMax);
    const bool changed = scrollY != scheme.ScrollY || scrollX != scheme.ScrollX;
    scheme.ScrollY = scrollY;
    scheme.ScrollX = scrollX;
    // Redraws even when the offsets stayed the same, since PositionBlock may just have cleared the
    // selection.
    DrawWholeSchemeH(scheme);
    return changed;
}

void SchemePainter::VertScrollBarOnChange(SchemeState& scheme, int position)
{
    scheme.ScrollY = std::clamp(position, 0, VertScrollMax);
    DrawWholeSchemeH(scheme);
}

void SchemePainter::HorizScrollBarOnChange(SchemeState& scheme, int position)
{
    scheme.ScrollX = std::clamp(position, 0, HorizScrollMax);
    DrawWholeSchemeH(scheme);
}

void SchemePainter::ClearBitmap(QImage& picture) const
{
    if (!picture.isNull())
        picture.fill(style_.BackColor);
}

void SchemePainter::ClearTraceRow(int row)
{
    if (trace_.isNull())
        return;
    QPainter p(&trace_);
    p.fillRect(QRect(0, trace_layout::BandTop(row), TraceWidth, trace_layout::BandHeight), style_.BackColor);
}

void SchemePainter::Trace(const TraceLine& line)
{
    if (trace_.isNull())
        return;
    QPainter p(&trace_);
    const QFont font = TrainerFont(TimesFamily, 10, true, line.Underlined());
    p.setFont(font);
    p.setPen(trace_layout::InkColour(line.Ink));
    // drawText takes the baseline, so the ascent is added to the line's top. Nothing is erased
    // first: text already there stays under the new line.
    p.drawText(2, trace_layout::LineTop(line) + QFontMetrics(font).ascent(), line.Text);
}

void SchemePainter::EnterProcedure()
{
    // Copied before the clear below wipes the trace; one copy is held, so a second call before
    // LeaveProcedure replaces it.
    callerTrace_ = trace_.copy();
    setBackColor(SchemeBackColor(style_.Set, SchemeBackState::ProcedureOpen));
    ClearBitmap(trace_);
}

void SchemePainter::LeaveProcedure()
{
    setBackColor(SchemeBackColor(style_.Set, SchemeBackState::ReturnedFromProcedure));
    // Leaves an empty trace in the new colour when no copy was kept.
    ClearBitmap(trace_);
    if (!callerTrace_.isNull())
        trace_ = callerTrace_;
}
