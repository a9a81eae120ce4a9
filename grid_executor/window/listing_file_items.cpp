/*
 * Moves the listing between the editor and a text file the user picks. Each function asks for a
 * path, does nothing when the path comes back empty, and shows the failure text of the file
 * routine in an error box.
 */
#include "grid_executor/window/listing_file_items.h"

#include "grid_executor/listing_file.h"

void SaveListingToChosenFile(const Listing& listing, WindowDialogs& dialogs)
{
    const QString path = dialogs.SaveFileName({QStringLiteral("Сохранить алгоритм в файле"),
                                               QStringLiteral("текстовый (*.txt)"), QStringLiteral("txt"),
                                               QStringLiteral("NoName")});
    if (path.isEmpty())
        return;
    const QString failure = WriteListingFile(path, listing.lines);
    if (!failure.isEmpty())
        dialogs.Error(failure);
}

bool LoadListingFromChosenFile(EditorState& editor, WindowDialogs& dialogs)
{
    const QString path = dialogs.OpenFileName({QStringLiteral("Укажите имя открываемого файла"),
                                               QStringLiteral("текстовые (*.txt)"), QStringLiteral("txt"), QString()});
    if (path.isEmpty())
        return false;
    // The file is read before the editor is touched, so a failed read leaves the current listing
    // as it was.
    const ListingRead read = ReadListingFile(path);
    if (!read.failure.isEmpty()) {
        dialogs.Error(read.failure);
        return false;
    }
    LoadListing(editor, read.lines);
    return true;
}
