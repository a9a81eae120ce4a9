#pragma once
// `flowtask check`: the check of a task file printed for the teacher, every message with the file
// and line it came from, then a table of the variants.

#include "trainer/run/task_check.h"

#include <QTextStream>

// Checks `fileName`, printing each message and finding as it comes and then a table of the
// variants to `out`. Table files named by test lines are looked for in the folder "Arrays" beside
// the task file. Messages about the whole file are placed at the file's name alone, the others at
// their line ("task.prb:12").
TaskCheckReport CheckTaskFile(const QString& fileName, QTextStream& out, const VariantRunner& runner = {},
                              const CheckSettings& settings = {});
