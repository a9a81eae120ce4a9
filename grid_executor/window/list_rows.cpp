/*
 * Brings a list widget in line with the given rows, rebuilding its items only when their number or
 * a text differs.
 */
#include "grid_executor/window/list_rows.h"

#include <QListWidget>
#include <QSignalBlocker>

void ShowRows(QListWidget* list, const QStringList& rows, int current)
{
    const QSignalBlocker quiet(list);
    bool same = list->count() == rows.size();
    for (int i = 0; same && i < rows.size(); ++i)
        same = list->item(i)->text() == rows[i];
    if (!same) {
        list->clear();
        list->addItems(rows);
    }
    list->setCurrentRow(current);
}
