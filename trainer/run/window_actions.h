#pragma once
// What the main window's menu items do, apart from drawing: " Начать " of the example builds, a
// procedure opened from the procedures menu, and " Выход ", which returns from a procedure's scheme
// or closes the window.

#include "trainer/run/step_executor.h"

void StartOptClick(StepExecutor& executor, ExecutorView& view);

// Opens the scheme of procedure `number` for viewing and running; false when there is none.
bool OpenProcedure(StepExecutor& executor, int number);

enum class ReturnResult { Returned, CloseWindow };

// While a procedure's scheme is open: writes it back to its file, takes its name from its header,
// and returns to the main algorithm with nothing selected or current.
ReturnResult ReturnOptClick(StepExecutor& executor, TrainerContext& context, ExecutorView& view);
