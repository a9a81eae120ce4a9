#pragma once
// vertorun check, the teacher's check of a task file of Шустрилка lessons:
//
//   vertorun check FILE [--max-steps N]
//
// reads the file as the lesson reads it (every message with the file and line), expands each
// task's fields and families, runs each task's reference listing on every field and every
// combination of its jumping walls within N check points a run, and lists what it found: for
// each mark its questions, for each task its fields, runs and whatever keeps it from being
// checked (a reference that collides, faults, never ends, does not end in Б or draws other than
// the pattern; a family that describes no field).
//
// Exit status: 0 every task can be checked; 1 the file gave messages or a task has problems;
// 2 the file could not be opened or the command line was wrong; 128 + the signal's number when
// SIGTERM, SIGHUP or SIGINT ended the check.

#include <QStringList>
#include <QTextStream>

// `arguments` without the word "check".
int RunVertorunCheck(const QStringList& arguments, QTextStream& out, QTextStream& err);
