#pragma once
// The field and its listing on paper: an A4 sheet across, the file's name at its head, the field
// picture (walls, marks, the executor and its trace) on the left at its own size, one pixel of it
// 1/96 inch and a sharp square, and the listing's lines beside it; lines that do not fit go on
// further sheets, in the same column.

#include <QImage>
#include <QString>
#include <QStringList>

// False when the file cannot be written.
bool WriteFieldPdf(const QString& fileName, const QImage& field, const QStringList& listing, const QString& head);
