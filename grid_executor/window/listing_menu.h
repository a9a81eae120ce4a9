#pragma once
// The listing's context menu `ComMenu`: the deletions, the empty line and the comment, each
// enabled as the line it opens over allows, and the hidden file items that save and load the
// listing. The edits are made here; the window is told to show them.

#include "grid_executor/editor.h"
#include "grid_executor/window/window_dialogs.h"

#include <QMenu>
#include <functional>

class ListingMenu : public QMenu {
public:
    ListingMenu(EditorState& editor, const TaskSetup& task, WindowDialogs& dialogs, QWidget* parent);

    std::function<void()> onEdited;        // a deletion or an empty line changed the listing
    std::function<void()> onComment;       // "Вставить комментарии": the comment panel opens
    std::function<void()> onSaveListing;   // the hidden file items
    std::function<void()> onLoadListing;

    // Each item enabled as the selected line allows.
    void EnableForSelectedLine();

private:
    EditorState& editor_;
};
