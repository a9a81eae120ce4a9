#pragma once
// vertorun, the command-line run of a listing saved by verto_free:
//
//   vertorun LISTING [--png FILE] [--json]
//
// runs the listing on the free task's field (the executor at the top-left cell heading right, no
// inner walls) at the high speed, once per combination of the jumping walls' positions, as the
// window does, and prints each line executed, each move and turn, each collision and message box,
// and the final position and heading. --png writes the field with the executor's trace.
//
// Exit status: 0 ran to its end without a message box about a fault (the message of each finished
// combination is no fault); 1 a collision or a fault of the listing; 2 the file could not be read
// or the command line was wrong.

#include <QStringList>
#include <QTextStream>

// Needs a QGuiApplication: the view draws the field as the window does.
int RunVertorun(const QStringList& arguments, QTextStream& out, QTextStream& err);
