#pragma once
// The start-up of a task, the part that needs no window: flags, controls by task level, the test
// data, the scheme files in the work folder, the scheme read into the grid, the procedure table
// named from the headers and the procedures menu; for an example task also the problem and the first
// guidance.

#include "trainer/run/example_tasks.h"
#include "trainer/run/step_executor.h"

#include <QDir>

// Sets up the task of a build in its work folder; false when its test line could not be read (its
// message has been shown).
bool SetUpTask(StepExecutor& executor, TrainerContext& context, const ExampleTask& task, const QDir& workFolder);

// The example builds' start-up: the task set up, then its problem and the guidance to begin.
void StartExampleTask(StepExecutor& executor, TrainerContext& context, const ExampleTask& example,
                      const QDir& workFolder);

// Each procedure of the table takes the name its header gives.
void NameProcedures(SchemeState& scheme, MessageSink& sink);
