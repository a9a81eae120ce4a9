#pragma once
// vertorun, the command-line run of a listing saved by verto_free:
//
//   vertorun LISTING [--png FILE] [--json] [--max-steps N]
//   vertorun check TASKFILE [--max-steps N]       the teacher's check of a task file (vertorun_check.h)
//
// runs the listing on the free task's field (the executor at the top-left cell heading right, no
// inner walls) at the high speed, once per combination of the jumping walls' positions, as the
// window does, and prints each line executed, each move and turn, each collision and message box,
// and the final position and heading. --png writes the field with the executor's trace; --max-steps
// bounds the lines a run may go through. Control characters of a listing's lines are printed
// escaped, never raw.
//
// Exit status: 0 ran to its end without a message box about a fault (the message of each finished
// combination is no fault); 1 a collision, a fault of the listing or the step bound; 2 the file
// could not be read or the command line was wrong. When `signalReceived` tells of SIGTERM, SIGHUP or
// SIGINT, the run ends with whole output and no picture, and the status is 128 + the signal's
// number; the program then ends by the signal itself.

#include <QStringList>
#include <functional>
#include <QTextStream>

// Lines a run may select by default: far beyond any listing for a 12 × 12 field, and an endless one
// ends within seconds.
constexpr long long DefaultMaxSteps = 1'000'000;

// Needs a QGuiApplication: the view draws the field as the window does.
// `signalReceived` is asked now and then during a run: the termination signal that came, or 0.
int RunVertorun(const QStringList& arguments, QTextStream& out, QTextStream& err,
                const std::function<int()>& signalReceived = {});
