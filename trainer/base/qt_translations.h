#pragma once
// Qt's own texts in Russian: the buttons and labels of the file dialogs, the standard buttons of
// message boxes, the context menus of edit fields. The trainer's windows speak Russian whatever the
// machine's locale, so every window program loads them at start-up.

#include <QString>

class QCoreApplication;

// Installs Qt's Russian translation from `folder` (by default the folder of Qt's translations on
// this machine) into the application; false when it is not there, and Qt then speaks English.
bool LoadQtRussian(QCoreApplication& app, const QString& folder = QString());
