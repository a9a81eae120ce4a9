/*
 * Looks on disk for the task folder at each call, testing the installed path before the source
 * tree, and caches nothing between calls.
 */
#include "grid_executor/tasks/shipped_tasks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ShippedTaskFolder()
{
    const QString installed =
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).filePath(ShippedTasksSubfolder);
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    const QString source = QStringLiteral(VERTO_TASKS_SOURCE_DIR);
    return QFileInfo(source).isDir() ? source : QString();
}
