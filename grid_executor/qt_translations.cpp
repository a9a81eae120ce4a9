/*
 * Installs Qt's own Russian texts into the application, read from the given folder or, when that
 * is empty, from Qt's translations path.
 */
#include "grid_executor/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadQtRussian(QCoreApplication& app, const QString& folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(&app);  // lives as long as the application
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), from)) {
        // Without this, each failed call would leave an unused translator until the application
        // ends.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
