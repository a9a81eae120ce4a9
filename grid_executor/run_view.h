#pragma once
// What the interpreter needs of the screen. The main window implements it with widgets and the
// field picture; tests and headless tools record the calls.

#include <QPoint>
#include <QString>

class RunView {
public:
    virtual ~RunView() = default;

    // Selects line i of the listing.
    virtual void SelectLine(int i) = 0;
    // Processes pending window events (the stop button acts here).
    virtual void ProcessEvents() = 0;

    // Field drawing into the off-screen picture; only ShowField copies it to the screen.
    virtual void DrawField() = 0;
    // Draws the start state: the marks, the inner walls and the executor, which the caller has
    // already put at the start.
    virtual void DrawStartState() = 0;
    virtual void SaveUnderGlyph() = 0;
    virtual void RestoreUnderGlyph() = 0;
    virtual void DrawGlyph(int heading) = 0;
    virtual void DrawBumpGlyph(int heading) = 0;
    virtual void DrawTraceSegment(QPoint from, QPoint to) = 0;
    virtual void DrawJumpingWall(int k, int p) = 0;
    virtual void DrawJumpingWallOutline(int k, int p) = 0;
    virtual void ShowField() = 0;

    // Modal message boxes with an OK button.
    virtual void ShowInformation(const QString& text) = 0;
    virtual void ShowError(const QString& text) = 0;

    // The menu item "Разработка".
    virtual void EnableDevelopment(bool enabled) = 0;
    // The timer of jumping wall k (0, 1 or 2).
    virtual void EnableJumpingTimer(int k, bool enabled) = 0;
};
