/*
 * Snapshots sit in one vector with an index at the current state; undo and redo only move that
 * index.
 */
#include "grid_executor/lesson/listing_history.h"

void ListingHistory::Reset(const ListingSnapshot& start)
{
    states_ = {start};
    current_ = 0;
}

void ListingHistory::Record(const ListingSnapshot& state)
{
    if (states_[current_].Lines == state.Lines) {
        // A later return to this state restores its last recorded selection.
        states_[current_].Selected = state.Selected;
        return;
    }
    states_.resize(current_ + 1);
    states_.push_back(state);
    if (states_.size() > Depth)
        states_.erase(states_.begin());
    // Taken after the erase: a 201st state drops the oldest and the index stays 199.
    current_ = states_.size() - 1;
}

const ListingSnapshot& ListingHistory::Undo()
{
    if (CanUndo())
        --current_;
    return states_[current_];
}

const ListingSnapshot& ListingHistory::Redo()
{
    if (CanRedo())
        ++current_;
    return states_[current_];
}
