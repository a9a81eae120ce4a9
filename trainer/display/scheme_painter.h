#pragma once
// The scheme field and the trace panel as off-screen pictures. The painter owns SchemeBitmap and
// TraceBitmap; the window copies them to the screen and tells the painter the size of the field,
// the variant of the cell pictures, the back colour and the field offset. The grid, the selection,
// the current block and the scroll offsets come from the scheme state on every call.

#include "trainer/display/cell_picture.h"
#include "trainer/display/trace_layout.h"
#include "trainer/display/trace_record.h"
#include "trainer/base/message_sink.h"
#include "trainer/scheme/scheme_state.h"

#include <QImage>
#include <QSize>

constexpr int HorizScrollMax = 1260;  // scroll bar ranges; the large steps are one cell
constexpr int VertScrollMax = 3150;

// The zoom of the scheme field and its trace column, in percent; at 100 the pictures are the
// cell pictures themselves, otherwise the cells and the trace are drawn anew at the zoomed size.
constexpr int MinZoom = 50;
constexpr int NormalZoom = 100;
constexpr int MaxZoom = 300;
// The steps of "larger" and "smaller".
int ZoomIn(int percent);
int ZoomOut(int percent);

inline const QColor MainBackColor = QColor(224, 224, 224);
inline const QColor ProcedureBackColor = QColor(224, 240, 255);
inline const QColor DemoBackColor = QColor(255, 255, 255);

// The back colour of the field, the cells and the trace panel: light grey in the example builds and
// white in the demonstration build at first, light blue while a procedure's scheme is open, and
// light grey in every build once the main algorithm is back.
enum class SchemeBackState { MainAlgorithm, ProcedureOpen, ReturnedFromProcedure };
QColor SchemeBackColor(CellSet set, SchemeBackState state);


// Yellow for the selected block, lime for the current one, white otherwise; the selection wins.
QColor FillColor(const SchemeState& scheme, int row, int column);

// Where the cell's picture goes on SchemeBitmap.
QPoint CellOrigin(const SchemeState& scheme, int row, int column, int fieldOffset);

struct LocatedBlock {
    int Row = 0;  // 0 when the point hits no block
    int Column = 0;
    bool found() const { return Row > 0; }
};

// The block whose body lies under the point (x, y) of the scheme field scrolled by (scrollX,
// scrollY); the locate message when there is none.
LocatedBlock LocateBlock(const SchemeState& scheme, MessageSink& sink, int x, int y, int scrollX, int scrollY);

class SchemePainter {
public:
    // SchemeBitmap is (window width − 85) by (window height − 206), TraceBitmap 141 by 3500.
    void BitmapsCreate(QSize mainWindowSize);

    void setCellSet(CellSet set) { style_.Set = set; }
    void setBackColor(const QColor& colour) { style_.BackColor = colour; }
    const QColor& backColor() const { return style_.BackColor; }
    void setPlacesHidden(bool hidden) { style_.PlacesHidden = hidden; }  // RunActive or DemoInput
    // Cells are placed on SchemeBitmap shifted right by the field offset, and the window copies
    // SchemeBitmap onto its paint box at (field offset, 0) too.
    void setFieldOffset(int offset) { fieldOffset_ = offset; }
    int fieldOffset() const { return fieldOffset_; }
    // The size of the paint box that shows the field; by default the size of SchemeBitmap.
    void setFieldSize(QSize size) { fieldSize_ = size; }
    QSize fieldSize() const { return fieldSize_; }

    // Zoomed, the scroll offsets stay in the pixels of the unzoomed field; the field shows 100 / zoom
    // times as much of it, and the scroll ranges grow so that the last row and column can be reached.
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    int HorizScrollLimit() const;
    int VertScrollLimit() const;
    // A point of the unzoomed field where the zoomed field shows it, and back.
    QPointF ZoomedPoint(QPoint onUnzoomedField) const;
    QPoint UnzoomedPoint(QPoint onField) const;

    const QImage& schemeBitmap() const { return scheme_; }
    QImage& schemeBitmap() { return scheme_; }
    QImage& traceBitmap() { return trace_; }
    const QImage& traceBitmap() const { return trace_; }

    void DrawPictureH(const SchemeState& scheme, int row, int column, const QColor& fill);
    void DrawWholeSchemeH(const SchemeState& scheme);

    // Clears the selection, scrolls so that the current block is in view and redraws. The scroll
    // offsets stay within the scroll bars' ranges; true when one of them changed.
    bool PositionBlock(SchemeState& scheme);
    // Scrolls so that the cell (row, column) is in view and redraws; the selection stays.
    bool ScrollToCell(SchemeState& scheme, int row, int column);
    // The scroll bars' change handlers: take the position (within range) and redraw.
    void VertScrollBarOnChange(SchemeState& scheme, int position);
    void HorizScrollBarOnChange(SchemeState& scheme, int position);

    // The trace column's paint: TraceBitmap from the scroll offset, or the trace drawn anew zoomed.
    void PaintTraceView(QPainter& p, int scrollY) const;
    // The rows first..last of the whole scheme, unscrolled, with the trace column at `traceX`, in the
    // painter's own transform and in the pixels of the unzoomed field: the printed sheets.
    void PaintRows(QPainter& p, const SchemeState& scheme, int firstRow, int lastRow, int traceX);

    // Fills the picture with the back colour; TraceBitmap forgets its lines too.
    void ClearBitmap(QImage& picture);
    // The trace column: a band emptied, a line written where its slot puts it (Times New Roman 10,
    // bold, the marks underlined).
    void ClearTraceRow(int row);
    void Trace(const TraceLine& line);
    // A procedure's scheme on light blue, its trace empty; the caller's trace is kept meanwhile and
    // comes back, on light grey, when the procedure is left.
    void EnterProcedure();
    void LeaveProcedure();

private:
    void drawCell(QPainter& onScheme, const SchemeState& scheme, int row, int column, const QColor& fill);
    // The cell drawn through the painter's transform, at its place on the unscrolled field.
    void drawScaledCell(QPainter& p, const SchemeState& scheme, int row, int column, const QColor& fill) const;
    double zoomScale() const { return zoom_ / double(NormalZoom); }
    double zoomedOffset() const;  // where the zoomed field puts the field offset
    QSizeF viewSize() const;  // of the field, in the pixels of the unzoomed field

    CellStyle style_;
    int fieldOffset_ = 0;
    int zoom_ = NormalZoom;
    QSize fieldSize_;
    QImage scheme_;
    QImage trace_;
    TraceRecord traceRecord_;
    QImage callerTrace_;  // the main algorithm's trace while a procedure's scheme is open
    TraceRecord callerRecord_;
    QImage cell_;  // one cell's picture, reused
};
