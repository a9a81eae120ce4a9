#pragma once
// A list widget brought to show what the model holds.

#include <QStringList>

class QListWidget;

// `rows` in `list`, with row `current` current, without the list telling of it. Rows already
// shown stay (the view keeps its scrolling); other rows replace them all.
void ShowRows(QListWidget* list, const QStringList& rows, int current);
