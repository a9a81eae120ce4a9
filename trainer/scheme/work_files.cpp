/*
 * Builds the names of the work files within a given folder and deletes those files, taking their
 * names from the same functions.
 */
#include "trainer/scheme/work_files.h"

#include "trainer/scheme/scheme_state.h"

#include <QFile>

QString MainSchemeFile(const QDir& folder) { return folder.filePath("$$HelpSch.txt"); }

QString ExampleSchemeFile(const QDir& folder) { return folder.filePath("$$HelpEx14.txt"); }

QString ProcInternalName(int number) { return "ProcHlp" + QString::number(number); }

QString ProcSchemeFile(const QDir& folder, int number)
{
    return folder.filePath("$" + ProcInternalName(number) + ".prc");
}

// DeleteWorkFiles spells this folder name out again, so the two must change together.
QString ArrayFolder(const QDir& folder) { return folder.filePath("Arrays"); }

QString ExampleTableFile(const QDir& folder) { return QDir(ArrayFolder(folder)).filePath("B16.arr"); }

void DeleteWorkFiles(const QDir& folder)
{
    QStringList files{MainSchemeFile(folder), ExampleSchemeFile(folder), ExampleTableFile(folder)};
    // Tries each possible number; removing a file that does not exist merely fails.
    for (int number = 1; number <= MaxProcs; ++number)
        files << ProcSchemeFile(folder, number);
    for (const QString& file : files)
        QFile::remove(file);
    // Fails, as it should, while the folder holds anything else.
    folder.rmdir("Arrays");
}
