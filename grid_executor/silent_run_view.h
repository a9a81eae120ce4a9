#pragma once
// A view and a drawing that do nothing: the base of the headless runs (the check of a listing on a
// task's fields, measurements), which override only what they listen to.

#include "grid_executor/field_drawing.h"
#include "grid_executor/run_view.h"

class SilentRunView : public RunView, public FieldDrawing {
public:
    void SelectLine(int) override {}
    void ProcessEvents() override {}
    void ShowField() override {}
    void Announce(const QString&) override {}
    void ShowInformation(const QString&) override {}
    void ShowError(const QString&) override {}
    void EnableDevelopment(bool) override {}
    void EnableJumpingTimer(int, bool) override {}

    void DrawField() override {}
    void DrawStartState() override {}
    void SaveUnderGlyph() override {}
    void RestoreUnderGlyph() override {}
    void DrawGlyph(int) override {}
    void DrawBumpGlyph(int) override {}
    void DrawTraceSegment(QPoint, QPoint) override {}
    void DrawJumpingWall(int, int) override {}
    void DrawJumpingWallOutline(int, int) override {}
};
