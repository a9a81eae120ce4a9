#pragma once
// The task files installed with the programs: a folder of lessons of Шустрилка tasks (figures and
// letters, corridors and rooms of any size, following a wall, jumping walls), each task with its
// reference listing. The windows' file dialogs open in it.

#include <QString>

// Where the installed programs find the folder, relative to the prefix they are installed in.
inline const QString ShippedTasksSubfolder = QStringLiteral("share/school-algorithms/verto_tasks");

// The folder beside the running program's bin/; for a program run from its build folder, the
// folder of the source tree the build was made from; empty when neither exists.
QString ShippedTaskFolder();
