#pragma once
// A command-line tool run in the test's process: its exit status and what it printed.

#include <QStringList>
#include <QTextStream>

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

using ToolMain = int (*)(const QStringList& arguments, QTextStream& out, QTextStream& err);

inline ToolRun RunTool(ToolMain tool, const QStringList& arguments)
{
    ToolRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = tool(arguments, out, err);
    out.flush();
    err.flush();
    return run;
}
