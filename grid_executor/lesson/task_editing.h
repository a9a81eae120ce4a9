#pragma once
// What the teacher's window does to a task, without widgets: the edge of a cell a click on the
// field picture is nearest to, a wall set or removed there, a jumping wall added with its two
// positions, and set-up statements typed as the task file writes them (walls, jumping walls, А,
// Б, field blocks with their ranges), read by the task file's own reader.

#include "grid_executor/field_painter.h"
#include "grid_executor/tasks/task_file.h"
#include "grid_executor/tasks/task_model.h"

#include <QPoint>
#include <QStringList>
#include <optional>

// The inner edge nearest to `pixel` of the field picture: the wall that a click there sets or
// removes; nothing outside the cells and on the boundary, which is always a wall.
std::optional<Wall> EdgeAt(const FieldGeometry& geometry, QPoint pixel);
// The cell under `pixel`; nothing outside the cells.
std::optional<QPoint> CellAt(const FieldGeometry& geometry, QPoint pixel);

// Sets the wall, or removes it when it is there.
void ToggleWall(VertoTask& task, const Wall& wall);
// Adds a jumping wall; the message when it cannot be (a fourth one, or two equal positions).
QString AddJumpingWall(VertoTask& task, const Wall& pos1, const Wall& pos2);

// The task with `statements` added to its set-up, as the reader reads them (the messages name
// `fileName` and the lines as typed, counted from 1). А and Б typed replace the task's own.
TaskRead AddStatements(const VertoTask& task, const QStringList& statements, const QString& fileName);
