#pragma once
// flowtask, the teacher's command-line tool for task files of the lesson mode:
//
//   flowtask check FILE [--max-steps N] [--max-file-steps N]
//                                      reads every mark block, question and variant, reports each
//                                      message with the file and line it came from, and runs each
//                                      correct scheme on its test lines within the step budgets
//   flowtask encode PLAIN SCRAMBLED    writes a plain task file (*.PRB) as a scrambled one (*.COD)
//   flowtask decode SCRAMBLED PLAIN    and a scrambled one as plain text
//   flowtask results FOLDER            prints the class table of the lessons' results in FOLDER
//
// Exit status: 0 done without a fault; 1 the check met a message, a fault or a variant that did not
// pass or was not checked, or a results file held a line that is not a result or was skipped (not
// a regular file, too large, its name no text); 2 a file or folder could not be read or written,
// or the command line was wrong, said on `err` with the file.

#include "trainer/base/termination_signals.h"

#include <QStringList>
#include <QTextStream>

// Runs the command in `arguments` (the program name left out), printing its report to `out` and
// what stops it to `err`; returns the exit status. `interrupted` is asked while the check runs; a
// check it stops reports what it checked.
int RunFlowtask(const QStringList& arguments, QTextStream& out, QTextStream& err, const StopCheck& interrupted);
inline int RunFlowtask(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return RunFlowtask(arguments, out, err, {});
}
