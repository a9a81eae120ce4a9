#pragma once
// flowrun's engine as the runner of `flowtask check`: a variant's correct scheme is run on each of
// its test lines, and the memory it leaves is held against the expected part of the line.

#include "trainer/tools/task_check.h"

// Prints a line per test line ("test 2: pass" or the values that differ) and the messages of the
// runs; Passed when every test line ran to the end without a message and gave what it expects.
VariantResult RunVariantTests(const VariantToRun& variant, ToolSink& sink);
