#pragma once
// The scheme text file: two header lines "#LastBlRow = " and "#LastBlCol = ", then one line per
// grid row whose cells read "kind\ text\ link\ level\\  ".

#include "trainer/base/message_sink.h"
#include "trainer/scheme/block_grid.h"
#include "trainer/scheme/scheme_state.h"
#include "trainer/scheme/text_file.h"

#include <QString>
#include <QStringList>
#include <optional>

// The lines of a scheme file for rows 1..rowCount, columns 1..colCount of the grid (both kept
// within the grid): the two header lines, then one line per row.
QStringList SchemeLines(const BlockGrid& grid, int rowCount, int colCount);

// Writes SchemeLines into the file; false when it cannot be written.
bool WriteScheme(const QString& fileName, const BlockGrid& grid, int rowCount, int colCount);

// A scheme as its file gave it: the cells of its rows (the others blank) and the sizes its header
// gave, as far as they were read. The row count is there once the first header value has passed its
// checks, the column count after the second.
struct SchemeRead {
    bool Ok = false;
    BlockGrid Blocks;
    std::optional<int> LastBlRow;
    std::optional<int> LastBlCol;
};

// Reads a scheme file. Every fault is reported; the result then keeps the cells read before it. Row
// lines beyond the 50th and cells beyond the 10th are not stored; such rows still count for the
// row-count message.
SchemeRead ReadScheme(TextInput input, MessageSink& sink);
inline SchemeRead ReadScheme(const QString& fileName, MessageSink& sink)
{
    return ReadScheme(TextInput::File(fileName), sink);
}

// Reads the scheme file into the scheme: its grid, and each size that was read.
bool ReadSchemeInto(const QString& fileName, SchemeState& scheme, MessageSink& sink);

// The message of a scheme whose row lines are not as many as its header says; `lastBlRow` is the
// header's value.
QString RowCountMessage(int lastBlRow, qint64 rowsRead);

// A scheme of more row lines than the grid holds, refused before it is read: its header line
// ("#LastBlRow = 55") is checked as the reader checks it, with the reader's messages, and a count
// the reader takes shows the row-count message.
void ReportOverfullScheme(const QString& rowHeader, qint64 rowsRead, MessageSink& sink);

// The trimmed text of the first cell of a row line: between its first and second backslash.
QString FirstCellText(const QString& rowLine);
