#pragma once
// The headless run as the runner of the check of a task file: a variant's correct scheme is run on each of
// its test lines, and the memory it leaves is held against the expected part of the line.

#include "trainer/run/task_check.h"

// Prints a line per test line ("test 2: pass", the values that differ, or why it failed or was not
// checked) and the messages of the runs. Passed when every test line ran to the end without a
// message and gave what it expects; Failed when one did not, or did not end within the steps a
// test line may take; NotChecked when the file's steps ran out (or the check was interrupted)
// before every line could be decided.
VariantOutcome RunVariantTests(const VariantToRun& variant, CheckSink& sink);
