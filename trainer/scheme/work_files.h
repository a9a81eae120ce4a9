#pragma once
// The work files through which the trainer passes its schemes and tables. They live in one folder
// (the program's current folder) and are deleted when the main window closes.

#include <QDir>
#include <QString>

QString MainSchemeFile(const QDir& folder);            // the main scheme of the current task
QString ExampleSchemeFile(const QDir& folder);         // a built-in example: main scheme, then "!"
QString ProcInternalName(int number);                  // "ProcHlp" + number
QString ProcSchemeFile(const QDir& folder, int number);  // one procedure scheme of the task
QString PupilProcFile(const QDir& folder, int number);   // the pupil's own procedure schemes
QString TraceBitmapFile(const QDir& folder);           // the main trace picture while a procedure is open
QString ArrayFolder(const QDir& folder);               // the folder of the example's table file
QString ExampleTableFile(const QDir& folder);

// Deletes every work file that is present, and the array folder once it is empty.
void DeleteWorkFiles(const QDir& folder);
