#pragma once
// The submenu of "Справка": the three texts about the resource, the executor and the kit, and how
// to work with the program, each shown in an information box.

#include "grid_executor/window/window_dialogs.h"

class QMenu;
class QWidget;

QMenu* MakeHelpMenu(QWidget* parent, WindowDialogs& dialogs);
