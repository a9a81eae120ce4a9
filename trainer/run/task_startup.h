#pragma once
// The start-up of an example task, the part that needs no window: flags, controls by task level,
// the test data, the scheme files in the work folder, the scheme read into the grid, the procedure
// table named from the headers, the procedures menu, the problem and the first guidance.

#include "trainer/run/example_tasks.h"
#include "trainer/run/step_executor.h"

#include <QDir>

void StartExampleTask(StepExecutor& executor, TrainerContext& context, const ExampleTask& example,
                      const QDir& workFolder);

// Each procedure of the table takes the name its header gives.
void NameProcedures(SchemeState& scheme, MessageSink& sink);

// The procedures menu from the procedure table.
void RebuildProcMenu(Controls& controls, const SchemeState& scheme);
