#pragma once
// vertorun, the command-line run of a listing saved by verto_free:
//
//   vertorun LISTING [--png FILE] [--pdf FILE] [--json] [--max-steps N]
//
// runs the listing on the free task's field (the executor at the top-left cell heading right, no
// inner walls) at the high speed, once per combination of the jumping walls' positions, as the
// window does, and prints each line executed, each move and turn, each collision and message box,
// and the final position and heading. --png writes the field with the executor's trace, --pdf the
// same beside the listing on A4 sheets; --max-steps
// bounds the lines a run may go through. Control characters of a listing's lines are printed
// escaped, never raw.
//
// Exit status: 0 ran to its end without a message box about a fault (the message of each finished
// combination is no fault); 1 a collision, a fault of the listing or the step bound; 2 the file
// could not be read or the command line was wrong; 128 + the signal's number when SIGTERM, SIGHUP or
// SIGINT ended the run (the output is whole, no picture is written).

#include <QStringList>
#include <QTextStream>

// Lines a run may select by default: far beyond any listing for a 12 × 12 field, and an endless one
// ends within seconds.
constexpr long long DefaultMaxSteps = 1'000'000;

// Needs a QGuiApplication: the view draws the field as the window does.
int RunVertorun(const QStringList& arguments, QTextStream& out, QTextStream& err);
