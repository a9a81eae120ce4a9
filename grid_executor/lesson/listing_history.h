#pragma once
// Undo and redo for the pupil's listing: the listing as it was after each edit, with its selected
// line. The window records after every edit and puts back what Undo and Redo hand out.

#include <QStringList>
#include <vector>

struct ListingSnapshot {
    QStringList Lines;
    int Selected = 0;
    bool operator==(const ListingSnapshot&) const = default;
};

class ListingHistory {
public:
    // Enough for a lesson's work; the oldest go first.
    static constexpr int Depth = 200;

    // Forgets everything: `start` is the only state (a new task's skeleton).
    void Reset(const ListingSnapshot& start);
    // The listing after an edit; a listing equal to the current one (only the selection moved, or
    // the window showed it again) is not an edit. Whatever was undone cannot be redone after it.
    void Record(const ListingSnapshot& state);

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < states_.size(); }
    // The state before the current one / after it; the current one when there is none.
    const ListingSnapshot& Undo();
    const ListingSnapshot& Redo();

private:
    std::vector<ListingSnapshot> states_{ListingSnapshot{}};
    size_t current_ = 0;
};
