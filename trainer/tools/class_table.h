#pragma once
// `flowtask results FOLDER`: the class table of the lessons of both kinds whose results files lie
// in a folder (classroom/class_results.h reads them), as flowtask prints it and as its sheet for
// the journal shows it, with a column saying which kind of lesson a row is.

#include "classroom/class_results.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <vector>

// A time taken as the tables show it: "3:10", "45:00".
QString Minutes(long long seconds);

// The class table as flowtask prints it and as its sheet for the journal shows it: the headings,
// a row's cells, the line under the table ("3 lessons, 1 not over ..."), and all of it as text.
QStringList ClassTableHeadings();
QStringList ClassTableCells(const ClassRow& row);
QString ClassTableSummary(const std::vector<ClassRow>& rows);
QString ClassTableText(const std::vector<ClassRow>& rows);

// Prints the table to `out` and the faults to `err`, and with a `pdfFile` writes the table and the
// lessons' sheets there (needs a QGuiApplication); the exit status: 0 printed, 1 a line was not a
// result or a file was skipped, 2 the folder could not be read or the PDF file not written.
int PrintClassResults(const QString& folder, const QString& pdfFile, QTextStream& out, QTextStream& err);
