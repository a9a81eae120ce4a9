#include "grid_executor/lesson/listing_history.h"

#include <gtest/gtest.h>

namespace {
ListingSnapshot State(const QStringList& lines, int selected = 0) { return {lines, selected}; }
}  // namespace

// Edits go back and forth; a new edit after an undo drops what was undone; a showing of the same
// lines only moves the selection; the depth is bounded, the oldest state going first.
TEST(ListingHistory, UndoesAndRedoesEditsInTurn)
{
    ListingHistory history;
    history.Reset(State({"НАЧ", "КОН"}, 1));
    EXPECT_FALSE(history.CanUndo());
    history.Record(State({"НАЧ", "ШАГ", "КОН"}, 2));
    history.Record(State({"НАЧ", "ШАГ", "КОН"}, 0));  // the selection moved: no edit
    history.Record(State({"НАЧ", "ШАГ", "ШАГ", "КОН"}, 3));
    EXPECT_EQ(history.Undo(), State({"НАЧ", "ШАГ", "КОН"}, 0));
    EXPECT_EQ(history.Undo(), State({"НАЧ", "КОН"}, 1));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Undo(), State({"НАЧ", "КОН"}, 1));
    EXPECT_EQ(history.Redo(), State({"НАЧ", "ШАГ", "КОН"}, 0));
    history.Record(State({"НАЧ", "ПОВОРОТ", "КОН"}, 2));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo(), State({"НАЧ", "ШАГ", "КОН"}, 0));

    history.Reset(State({"0"}));
    for (int i = 1; i <= ListingHistory::Depth + 5; ++i)
        history.Record(State({QString::number(i)}));
    int undone = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, ListingHistory::Depth - 1);
    EXPECT_EQ(history.Undo(), State({"6"}));
}
