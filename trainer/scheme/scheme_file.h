#pragma once
// The scheme text file: two header lines "#LastBlRow = " and "#LastBlCol = ", then one line per
// grid row whose cells read "kind\ text\ link\ level\\  ".

#include "trainer/base/message_sink.h"
#include "trainer/scheme/block_grid.h"
#include "trainer/scheme/text_file.h"

#include <QString>
#include <QStringList>

// The lines of a scheme file for rows 1..rowCount, columns 1..colCount of the grid (both kept
// within the grid): the two header lines, then one line per row.
QStringList SchemeLines(const BlockGrid& grid, int rowCount, int colCount);

// Writes SchemeLines into the file; false when it cannot be written.
bool WriteScheme(const QString& fileName, const BlockGrid& grid, int rowCount, int colCount);

// Reads a scheme file into the grid, which the caller has cleared. The row count is set once the
// first header value has passed its checks, the column count after the second. Every fault is
// reported; the grid then keeps the cells read before it. Row lines beyond the 50th and cells
// beyond the 10th are not stored; such rows still count for the row-count message.
bool ReadScheme(TextInput input, BlockGrid& grid, int& rowCount, int& colCount, MessageSink& sink);
inline bool ReadScheme(const QString& fileName, BlockGrid& grid, int& rowCount, int& colCount, MessageSink& sink)
{
    return ReadScheme(TextInput::File(fileName), grid, rowCount, colCount, sink);
}

// The message of a scheme whose row lines are not as many as its header says; `lastBlRow` is the
// header's value.
QString RowCountMessage(const QString& lastBlRow, qint64 rowsRead);

// The trimmed text of the first cell of a row line: between its first and second backslash.
QString FirstCellText(const QString& rowLine);
