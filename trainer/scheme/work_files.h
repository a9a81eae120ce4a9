#pragma once
// The work files through which the trainer passes its schemes and tables. They live in the
// program's private work folder (a temporary folder of its own, never the current folder) and are
// deleted when the main window closes. The main trace picture, while a procedure's scheme is open,
// is kept in memory and never written.

#include <QDir>
#include <QString>

QString MainSchemeFile(const QDir& folder);            // the main scheme of the current task
QString ExampleSchemeFile(const QDir& folder);         // a built-in example: main scheme, then "!"
QString ProcInternalName(int number);                  // "ProcHlp" + number
QString ProcSchemeFile(const QDir& folder, int number);  // one procedure scheme of the task
QString ArrayFolder(const QDir& folder);               // the folder of the example's table file
QString ExampleTableFile(const QDir& folder);

// Deletes every work file that is present, and the array folder once it is empty.
void DeleteWorkFiles(const QDir& folder);
