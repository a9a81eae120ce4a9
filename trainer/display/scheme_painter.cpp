/*
 * Keeps the flowchart and its trace as off-screen images, and can also draw both straight through
 * a painter's transform for zooming and printing. A redraw runs from the scroll handlers or
 * ScrollToCell to DrawWholeSchemeH, which picks each cell's fill and hands it to drawCell. Trace
 * lines go into an image and a record alike, and the record is replayed where the image's fixed
 * pixels would not do. Scroll offsets live in the scheme state, in unzoomed pixels. BitmapsCreate
 * has to come first, since DrawPictureH and DrawWholeSchemeH do nothing while the scheme image is
 * null.
 */
#include "trainer/display/scheme_painter.h"

#include "trainer/display/block_texts.h"
#include "trainer/scheme/grid_edit.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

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

constexpr std::array<int, 9> ZoomSteps{50, 75, 100, 125, 150, 175, 200, 250, 300};

}  // namespace

int ZoomIn(int percent)
{
    // The first step strictly above percent: 100 gives 125, and so does 110, which lies between
    // two steps. From 300 on there is no such step and the result stays at MaxZoom.
    const auto larger = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
    return larger == ZoomSteps.end() ? MaxZoom : *larger;
}

int ZoomOut(int percent)
{
    // The first step not below percent is found, so the one before it is strictly smaller: 100
    // gives 75 and 110 gives 100. At 50 or less nothing comes before it.
    const auto notSmaller = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
    return notSmaller == ZoomSteps.begin() ? MinZoom : *(notSmaller - 1);
}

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
    // Division rounds toward zero, so without this test a point up to 179 pixels left of the first
    // cell would count as column 1.
    if (point.x() >= 0 && point.y() >= 0) {
        const int row = trace_layout::RowAt(point.y());
        const int column = point.x() / CellWidth + 1;
        const QPoint inCell = point - QPoint(CellWidth * (column - 1), trace_layout::BandTop(row));
        const bool inBody = inCell.x() >= 20 && inCell.x() <= 160 && inCell.y() <= 50;  // the block's body
        if (inBody && BlockGrid::Contains(row, column) && scheme.Blocks(row, column).Kind != BkNone)
            return {row, column};
    }
    sink.error(LocateMessage());
    return {};
}

void SchemePainter::BitmapsCreate(QSize mainWindowSize)
{
    // At least one pixel each way, so a tiny window still yields a valid image. The field size is
    // reset to the image's size below, so a different paint box size must be set after this call.
    const QSize schemeSize(std::max(1, mainWindowSize.width() - 85), std::max(1, mainWindowSize.height() - 206));
    scheme_ = QImage(schemeSize, QImage::Format_RGB32);
    trace_ = QImage(TraceWidth, TraceHeight, QImage::Format_RGB32);
    cell_ = QImage(CellWidth, CellHeight, QImage::Format_RGB32);
    fieldSize_ = schemeSize;
    ClearBitmap(scheme_);
    ClearBitmap(trace_);
}

void SchemePainter::setZoom(int percent) { zoom_ = std::clamp(percent, MinZoom, MaxZoom); }

QSizeF SchemePainter::viewSize() const { return QSizeF(fieldSize_) / zoomScale(); }

// Enlarged, the view ends short of the last row and column at the standard ranges.
int SchemePainter::HorizScrollLimit() const
{
    if (zoom_ <= NormalZoom)
        return HorizScrollMax;
    // Cells start at pixel 1, hence the + 1. At 200 percent a field 800 wide shows 400 unzoomed
    // pixels, so the scroll must reach 400 short of the right edge of the last column.
    return std::max(HorizScrollMax, int(std::ceil(CellWidth * MaxBlCols + 1 - viewSize().width())));
}

int SchemePainter::VertScrollLimit() const
{
    if (zoom_ <= NormalZoom)
        return VertScrollMax;
    return std::max(VertScrollMax, int(std::ceil(CellHeight * MaxBlRows + 1 - viewSize().height())));
}

// The band of columns that the field offset centres stays centred at every zoom, as far as the
// field's left edge; a field without an offset keeps its cells at the left edge.
double SchemePainter::zoomedOffset() const
{
    if (zoom_ == NormalZoom || fieldOffset_ <= 0)
        return fieldOffset_;
    const double middle = fieldSize_.width() / 2.0;
    // With a field 800 wide and an offset of 300, the middle is 400: 150 percent gives 400 - 1.5 *
    // 100 = 250, and 50 percent gives 350. An offset of 100 at 200 percent would give -200 and is
    // held at 0.
    return std::max(0.0, middle - zoomScale() * (middle - fieldOffset_));
}

QPointF SchemePainter::ZoomedPoint(QPoint onUnzoomedField) const
{
    const double scale = zoomScale();
    return {zoomedOffset() + scale * (onUnzoomedField.x() - fieldOffset_), scale * onUnzoomedField.y()};
}

QPoint SchemePainter::UnzoomedPoint(QPoint onField) const
{
    const double scale = zoomScale();
    // Rounding down keeps the mapping even across the offset: at 200 percent, one pixel to its
    // left is -0.5 and becomes -1, where a plain cast would give 0 and merge it with the pixel on
    // the right.
    return {fieldOffset_ + int(std::floor((onField.x() - zoomedOffset()) / scale)), int(std::floor(onField.y() / scale))};
}

void SchemePainter::drawCell(QPainter& onScheme, const SchemeState& scheme, int row, int column, const QColor& fill)
{
    const QPointF at = ZoomedPoint(CellOrigin(scheme, row, column, fieldOffset_));
    const double scale = zoomScale();
    if (at.y() <= -CellHeight * scale || at.y() >= fieldSize_.height())
        return;
    if (at.x() <= -CellWidth * scale || at.x() >= scheme_.width())
        return;  // nothing of it would land on the picture
    if (!BlockGrid::Contains(row, column))
        return;
    // Zoomed cells are drawn as shapes through the transform instead of stretching the cell image,
    // so lines and text stay sharp.
    if (zoom_ != NormalZoom) {
        onScheme.save();
        onScheme.translate(at);
        onScheme.scale(scale, scale);
        drawScaledCell(onScheme, scheme, row, column, fill);
        onScheme.restore();
        return;
    }
    cell_.fill(style_.BackColor);
    {
        // This painter must be finished before cell_ is drawn onto the scheme, hence the inner
        // block.
        QPainter p(&cell_);
        DrawCell(p, scheme.Blocks(row, column), fill, style_);
    }
    onScheme.drawImage(at.toPoint(), cell_);
}

void SchemePainter::drawScaledCell(QPainter& p, const SchemeState& scheme, int row, int column,
                                   const QColor& fill) const
{
    p.save();
    // Keeps thickened lines and long texts from spilling into neighbouring cells. Intersecting
    // respects a clip the caller has already set, and the save and restore around it stop the clip
    // from reaching the next cell.
    p.setClipRect(QRect(0, 0, CellWidth, CellHeight), Qt::IntersectClip);
    p.fillRect(QRect(0, 0, CellWidth, CellHeight), style_.BackColor);
    DrawCell(p, scheme.Blocks(row, column), fill, style_);
    p.restore();
}

void SchemePainter::DrawPictureH(const SchemeState& scheme, int row, int column, const QColor& fill)
{
    if (scheme_.isNull())
        return;
    // Looked up before each draw because the open scheme may have changed since the last one;
    // DrawCell reads the name from the style.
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
    // Cleared before the redraw, because the selection's fill would otherwise hide the current
    // block's.
    scheme.SelRow = 0;
    scheme.SelCol = 0;
    return ScrollToCell(scheme, scheme.CurRow, scheme.CurCol);
}

bool SchemePainter::ScrollToCell(SchemeState& scheme, int row, int column)
{
    // Moves the offset no further than needed. With a view 400 high and offset 0, row 10 starts at
    // 631 and ends at 701, so the offset becomes 631 - 400 + 70 = 301; going back to row 3 then
    // gives 141. In a view smaller than a cell the second test wins and the cell's far edge shows.
    const auto inView = [](int offset, int start, int cellSize, int viewSize, int maximum) {
        if (start < offset)
            offset = start;
        if (offset + viewSize < start + cellSize)
            offset = start - viewSize + cellSize;
        return std::clamp(offset, 0, maximum);
    };
    const int top = CellHeight * row - 69;
    const int left = CellWidth * column - 179;
    const QSizeF view = viewSize();
    const int scrollY = inView(scheme.ScrollY, top, CellHeight, int(view.height()), VertScrollLimit());
    const int scrollX = inView(scheme.ScrollX, left, CellWidth, int(view.width()), HorizScrollLimit());
    const bool changed = scrollY != scheme.ScrollY || scrollX != scheme.ScrollX;
    scheme.ScrollY = scrollY;
    scheme.ScrollX = scrollX;
    DrawWholeSchemeH(scheme);
    return changed;
}

void SchemePainter::VertScrollBarOnChange(SchemeState& scheme, int position)
{
    scheme.ScrollY = std::clamp(position, 0, VertScrollLimit());
    DrawWholeSchemeH(scheme);
}

void SchemePainter::HorizScrollBarOnChange(SchemeState& scheme, int position)
{
    scheme.ScrollX = std::clamp(position, 0, HorizScrollLimit());
    DrawWholeSchemeH(scheme);
}

void SchemePainter::PaintTraceView(QPainter& p, int scrollY) const
{
    if (zoom_ == NormalZoom) {
        p.drawImage(0, -scrollY, trace_);
        return;
    }
    const double scale = zoomScale();
    p.save();
    // Scaling comes before the shift so that scrollY counts unzoomed pixels: at 200 percent an
    // offset of 70 moves the trace by 140.
    p.scale(scale, scale);
    p.translate(0, -scrollY);
    traceRecord_.Replay(p);
    p.restore();
}

void SchemePainter::PaintRows(QPainter& p, const SchemeState& scheme, int firstRow, int lastRow, int traceX)
{
    style_.ProcName = ProcedureName(scheme);
    const int top = trace_layout::BandTop(firstRow);
    const int height = trace_layout::BandTop(lastRow + 1) - top;
    p.save();
    // One pixel more than the bands, because CellOrigin puts every cell one pixel down.
    p.fillRect(QRect(0, top, traceX, height + 1), style_.BackColor);
    const int lastCol = std::min(scheme.LastBlCol, MaxBlCols);
    for (int column = 1; column <= lastCol; ++column)
        for (int row = std::max(firstRow, 1); row <= std::min(lastRow, MaxBlRows); ++row) {
            p.save();
            p.translate(CellOrigin(SchemeState{}, row, column, 0));
            drawScaledCell(p, scheme, row, column, FillColor(scheme, row, column));
            p.restore();
        }
    p.translate(traceX, 0);
    // Replay draws the whole record, so the clip is what limits the trace to the rows of this
    // sheet.
    p.setClipRect(QRect(0, top, TraceWidth, height + 1), Qt::IntersectClip);  // as far down as the cells
    traceRecord_.Replay(p);
    p.restore();
}

void SchemePainter::ClearBitmap(QImage& picture)
{
    // Picture and record are emptied together; otherwise a zoomed or printed trace would bring
    // back lines that are gone from the image.
    if (&picture == &trace_)
        traceRecord_.Clear(style_.BackColor);
    if (!picture.isNull())
        picture.fill(style_.BackColor);
}

void SchemePainter::ClearTraceRow(int row)
{
    traceRecord_.ClearBand(row, style_.BackColor);
    if (trace_.isNull())
        return;
    QPainter p(&trace_);
    FillTraceBand(p, row, style_.BackColor);
}

void SchemePainter::Trace(const TraceLine& line)
{
    // The record is written even when there is no image yet, so it holds the line for a later
    // replay.
    traceRecord_.Write(line);
    if (trace_.isNull())
        return;
    QPainter p(&trace_);
    DrawTraceLine(p, line);
}

void SchemePainter::EnterProcedure()
{
    // There is room for one kept trace, so each call needs its LeaveProcedure before the next; a
    // second entry would overwrite the main algorithm's trace. The colour is set before the
    // clearing, which fills with it. The scheme image is left alone and needs its own redraw.
    callerTrace_ = trace_.copy();
    callerRecord_ = traceRecord_;
    setBackColor(SchemeBackColor(style_.Set, SchemeBackState::ProcedureOpen));
    ClearBitmap(trace_);
}

void SchemePainter::LeaveProcedure()
{
    setBackColor(SchemeBackColor(style_.Set, SchemeBackState::ReturnedFromProcedure));
    ClearBitmap(trace_);
    // The kept trace replaces the empty one, image and record together, so normal and zoomed views
    // agree again.
    if (!callerTrace_.isNull()) {
        trace_ = callerTrace_;
        traceRecord_ = callerRecord_;
    }
}
