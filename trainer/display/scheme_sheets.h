#pragma once
// The scheme on paper or in a PDF file: the task text at the head of the first sheet, then the block
// rows with the trace column beside them, as the field shows them unzoomed and unscrolled, as many
// whole rows on a sheet as fit (a row of blocks is never cut by a sheet's edge). One pixel of the
// field is 1/96 inch, smaller only when the scheme is wider than the sheet.

#include "trainer/display/scheme_painter.h"

#include <QMarginsF>
#include <QPagedPaintDevice>
#include <QString>
#include <vector>

// The block rows of each sheet, 1-based and inclusive.
struct SheetRows {
    int First = 1;
    int Last = 1;
    bool operator==(const SheetRows&) const = default;
};

// Rows 1..lastRow spread over sheets: the first takes `firstSheetRows`, each further one `sheetRows`
// (at least one row a sheet).
std::vector<SheetRows> PlanSheets(int lastRow, int firstSheetRows, int sheetRows);

// The width of the scheme part of a sheet, in field pixels: its columns and a margin, as the
// command-line picture has it; the trace column stands right of it.
int SheetSchemeWidth(const SchemeState& scheme);

// Draws every sheet onto the device (a printer or a PDF writer), calling newPage between them.
// False when the device cannot be painted on.
bool PrintSchemeSheets(QPagedPaintDevice& device, SchemePainter& painter, const SchemeState& scheme,
                       const QString& taskText);

// Half an inch round a sheet: 48 pixels of the field.
inline const QMarginsF SheetMargins(12.7, 12.7, 12.7, 12.7);  // millimetres

// The sheets as a PDF file of A4 pages, upright or, for a wide scheme, across; false when the file
// cannot be written.
bool WriteSchemePdf(const QString& fileName, SchemePainter& painter, const SchemeState& scheme,
                    const QString& taskText, const QString& title);
