#pragma once
// The listing's hidden file items: "Сохранить алгоритм в файле" writes the listing as plain text
// through the save dialog, "Загрузить алгоритм из файла" replaces it by a file's lines.

#include "grid_executor/editor.h"
#include "grid_executor/window/window_dialogs.h"

// Asks for a file (the name "NoName" offered) and writes the listing into it; a failure is shown.
void SaveListingToChosenFile(const Listing& listing, WindowDialogs& dialogs);
// Asks for a file and loads its lines as the listing. True when the listing was replaced.
bool LoadListingFromChosenFile(EditorState& editor, WindowDialogs& dialogs);
