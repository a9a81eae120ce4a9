#pragma once
// The editing rules of the block grid: a block is inserted at an insertion point (the cell after
// which it goes), rows and columns are opened for it, new flow lines are laid with empty places and
// exit-line pieces, and the grid is tightened again afterwards. Every rule checks the row limit of
// 50 and the column limit of 10 before it changes anything and never writes outside the grid.

#include "trainer/base/message_sink.h"
#include "trainer/scheme/scheme_state.h"

#include <QString>

// The messages of the limits and of a point that hits no block.
QString RowLimitMessage();
QString ColumnLimitMessage();
QString LocateMessage();

// Inserts a block of `kind` after the cell [row, column]: an ordinary block (3..8), a branch (11)
// or a loop (15, whose kind is the scheme's LoopKind); other kinds, a second begin or end among
// them, insert nothing. The grid is tightened afterwards. The first insertion into an empty scheme,
// whatever its kind, lays only the begin and end pair (a procedure's while `inProcedure`). An insertion point that holds no block or empty place of the
// scheme (outside the used rows and columns, blank, a line piece, the end block) is refused with
// the locate message. The row where an ordinary block went comes back (the begin block's for the
// first insertion); after any other insertion, `row` itself.
int InsertBlock(SchemeState& scheme, MessageSink& sink, int kind, int row, int column, bool inProcedure);

// The single rules, exposed for the callers that need them and for tests. They expect an
// insertion point inside the used part of the grid.
int InsertOrdinary(SchemeState& scheme, MessageSink& sink, int kind, int row, int column, bool inProcedure);
void InsertBranch(SchemeState& scheme, MessageSink& sink, int row, int column);
void InsertLoop(SchemeState& scheme, MessageSink& sink, int row, int column);

// How the new rows of InsertRows continue the cells of the row above them.
enum class RowFill {
    Flow = 0,      // every flow line goes on; the bottom connectors move down to the last new row
    Straight = 1,  // only blocks and empty places with a straight or joining connector go on
};

// Opens `count` rows after `row`; false (with the row-limit message) when they do not fit.
bool InsertRows(SchemeState& scheme, MessageSink& sink, int row, int count, RowFill fill);
void DeleteRows(SchemeState& scheme, int firstRow, int count);
void OpenColumn(SchemeState& scheme, int column);
void CloseColumns(SchemeState& scheme, int column);
void PullUp(SchemeState& scheme);
void RemoveEmptyRows(SchemeState& scheme);

