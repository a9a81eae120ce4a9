#pragma once
// flowrun, the command-line run of a scheme:
//
//   flowrun SCHEME [--test LINE] [--arrays DIR] [--png FILE] [--pdf FILE] [--json] [--quiet] [--max-steps N]
//   flowrun TASKFILE [--variant MARK:QUESTION:VARIANT] [the same options]
//   flowrun SCHEME --code python|pascal|cpp|school
//
// runs the main scheme of SCHEME (a scheme file, or a multi-scheme file with its procedures such as
// the free editor saves with its test lines) to its end, with the input values of the test line
// (by default the file's own first one), and prints what the pupil would have seen: each block with
// its trace lines and the bands cleared, the guidance and step texts, every message box, the input
// values, every window of values, the procedures entered and left, and the final memory. Plain text
// by default, one JSON object per line with --json; --quiet keeps only what the program outputs,
// the message boxes, the memory and the end. Table files of the test line are read from DIR, by
// default the folder "Arrays" beside SCHEME.
//
// Exit status: 0 ran to the end without a message box; 1 a message box was shown, the step limit
// was reached or the run was interrupted; 2 the file or the test line could not be read, or the
// command line was wrong: said on `err` with the file, and as the end event of the record.

#include "trainer/base/termination_signals.h"

#include <QStringList>
#include <QTextStream>

// Runs the command in `arguments` (the program name left out). --png needs a QGuiApplication.
// `interrupted` is asked while the scheme runs; a run it stops unwinds and says so.
int RunFlowrun(const QStringList& arguments, QTextStream& out, QTextStream& err, const StopCheck& interrupted);
inline int RunFlowrun(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return RunFlowrun(arguments, out, err, {});
}

// Whether the arguments ask for a picture, so that main can make the application that draws.
bool FlowrunWantsPicture(const QStringList& arguments);
