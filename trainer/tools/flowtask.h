#pragma once
// flowtask, the teacher's command-line tool for task files of the lesson mode:
//
//   flowtask check FILE                reads every mark block, question and variant and reports
//                                      each message with the file and line it came from
//   flowtask encode PLAIN SCRAMBLED    writes a plain task file (*.PRB) as a scrambled one (*.COD)
//   flowtask decode SCRAMBLED PLAIN    and a scrambled one as plain text
//   flowtask results FOLDER            prints the class table of the lessons' results in FOLDER
//
// Exit status: 0 done without a fault; 1 the check met a message, a fault or a variant that did not
// pass, or a results file held a line that is not a result; 2 a file or folder could not be read or
// written, or the command line was wrong.

#include <QStringList>
#include <QTextStream>

// Runs the command in `arguments` (the program name left out), printing its report to `out` and
// what stops it to `err`; returns the exit status.
int RunFlowtask(const QStringList& arguments, QTextStream& out, QTextStream& err);
