/*
 * Builds the context menu from a table that ties the deletions and the empty line to their edit
 * functions, then adds the comment and file items, which only call back to the owner. Listing
 * items carry their ListingAction as data, and the text of the selected line decides which are
 * enabled when the menu opens. The callbacks are called without a check, so the owner must set
 * them before an item is triggered.
 */
#include "grid_executor/window/listing_menu.h"

#include "grid_executor/window/controls.h"

ListingMenu::ListingMenu(EditorState& editor, const TaskSetup& task, WindowDialogs& dialogs, QWidget* parent)
    : QMenu(parent), editor_(editor)
{
    setObjectName(QStringLiteral("ComMenu"));
    const struct {
        const char* name;
        ListingAction kind;
        const QString& caption;
        std::function<void()> edit;
    } edits[] = {
        {"DeleteLineItem", ListingAction::DeleteLine, menu::DeleteLine, [this] { DeleteLine(editor_); }},
        {"DeleteConstructItem", ListingAction::DeleteConstruct, menu::DeleteConstruct, [this] { DeleteConstruct(editor_); }},
        {"DeleteElseItem", ListingAction::DeleteElse, menu::DeleteElse, [this] { DeleteElseBranch(editor_); }},
        {"DeleteProcedureItem", ListingAction::DeleteProcedure, menu::DeleteProcedure,
         [this, &dialogs] { DeleteProcedure(editor_, dialogs); }},
        {"DeleteBodyItem", ListingAction::DeleteBody, menu::DeleteBody, [this, &task] { DeleteBody(editor_, task); }},
        {"InsertEmptyLineItem", ListingAction::InsertEmptyLine, menu::InsertEmptyLine, [this] { InsertEmptyLine(editor_); }},
    };
    const auto item = [this](const char* name, ListingAction kind, const QString& caption, std::function<void()> act) {
        QAction* action = Named(addAction(caption), name);
        // EnableForSelectedLine reads this value back. Separators and file items carry no data and
        // stay enabled.
        action->setData(int(kind));
        connect(action, &QAction::triggered, this, std::move(act));
    };
    for (const auto& edit : edits) {
        if (edit.kind == ListingAction::InsertEmptyLine)
            Named(addSeparator(), "EditItemsSeparator");
        // The edit runs before onEdited, so the window shows a listing that has already changed.
        item(edit.name, edit.kind, edit.caption, [this, act = edit.edit] {
            act();
            onEdited();
        });
    }
    item("InsertCommentItem", ListingAction::InsertComment, menu::InsertComment, [this] { onComment(); });

    // Saving and loading listings stay hidden in this program.
    Named(addSeparator(), "FileItemsSeparator")->setVisible(false);
    const auto fileItem = [this](const char* name, const QString& caption, std::function<void()> act) {
        QAction* action = Named(addAction(caption), name);
        connect(action, &QAction::triggered, this, std::move(act));
        action->setVisible(false);
    };
    fileItem("SaveListingItem", QStringLiteral("Сохранить алгоритм в файле"), [this] { onSaveListing(); });
    fileItem("LoadListingItem", QStringLiteral("Загрузить алгоритм из файла"), [this] { onLoadListing(); });

    // The state is worked out at each opening, because the selection and the listing can change in
    // between.
    connect(this, &QMenu::aboutToShow, this, &ListingMenu::EnableForSelectedLine);
}

void ListingMenu::EnableForSelectedLine()
{
    const Listing& listing = editor_.listing;
    // The selection is used as an index only when it is valid; otherwise an empty text is asked
    // about.
    const QList<ListingAction> disabled =
        DisabledMenuItems(listing.valid(listing.selected) ? listing.lines[listing.selected] : QString());
    for (QAction* action : actions()) {
        const QVariant kind = action->data();
        action->setEnabled(!kind.isValid() || !disabled.contains(ListingAction(kind.toInt())));
    }
}
