#pragma once
// The picture of one grid cell: 180 by 70 pixels, the block body in x 20..160, y 0..50, the flow
// line at x 90 and the connector to the next row in y 50..70. Pictures laid edge to edge join up
// into the flowchart. A line from one point to another leaves its end point out.

#include "trainer/scheme/block_grid.h"

#include <QColor>
#include <QPainter>
#include <QString>

constexpr int CellWidth = 180;
constexpr int CellHeight = 70;

// The example builds draw the full set (pointer tips, return lines of loops, loop symbols by
// loop kind, exit lines); the demonstration build draws a simpler set.
enum class CellSet { Full, Simple };

struct CellStyle {
    CellSet Set = CellSet::Full;
    QColor BackColor = QColor(224, 224, 224);
    bool PlacesHidden = false;  // a run is in progress or DemoInput is set: empty places lose their dots
    QString ProcName;           // the procedure whose end symbol names it
};

inline const QColor SelectedFill = QColor(255, 255, 0);
inline const QColor CurrentFill = QColor(0, 255, 0);
inline const QColor PlainFill = QColor(255, 255, 255);
inline const QColor TextMaroon = QColor(128, 0, 0);
inline const QColor PlaceDots = QColor(192, 192, 192);

enum class TipDirection { Down, Up, Right, Left };

// Draws cell's kind with body fill `fill` onto a picture already cleared to the back colour.
// Kinds without a picture leave it blank.
void DrawCell(QPainter& p, const BlockElem& cell, const QColor& fill, const CellStyle& style);

// Primitives, in cell coordinates.
// The pen of the pictures' one-pixel lines, which grow with the painter's scale.
QPen HairPen(const QPainter& p, const QColor& colour);
void Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour = Qt::black);
void DrawTip(QPainter& p, TipDirection direction, int x, int y);
// A filled black triangle with its point at (x, y), `length` long, its base 2 × spread + 1 wide.
void FillArrowHead(QPainter& p, TipDirection direction, int x, int y, int length, int spread);
void DrawBottomConnector(QPainter& p, int link, const CellStyle& style);
void DrawLevelBars(QPainter& p, int n);
int ReturnLineX(int level);
int CenterX(int textWidth);
