#pragma once
// What the interpreter draws into the field picture. The field painter implements it; tests and
// measurements put a recording or a silent drawing in its place.

#include <QPoint>

class FieldDrawing {
public:
    virtual ~FieldDrawing() = default;

    // Background, boundary walls and grid lines.
    virtual void DrawField() = 0;
    // The marks, the inner walls and the executor, which the caller has already put at the start.
    virtual void DrawStartState() = 0;
    virtual void SaveUnderGlyph() = 0;
    virtual void RestoreUnderGlyph() = 0;
    virtual void DrawGlyph(int heading) = 0;
    virtual void DrawBumpGlyph(int heading) = 0;
    virtual void DrawTraceSegment(QPoint from, QPoint to) = 0;
    virtual void DrawJumpingWall(int k, int p) = 0;
    virtual void DrawJumpingWallOutline(int k, int p) = 0;
};
