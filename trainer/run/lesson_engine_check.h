#pragma once
// The lesson's check (lesson_check.h) on the trainer's headless run of a scheme: each test line run
// on a fresh engine, without windows and within a number of steps.

#include "trainer/run/lesson_check.h"

// Pupils' schemes for lesson tasks are small; a scheme still running after this many steps is
// taken to loop forever. A budget met costs the pupil about half a second per test line
// (bench/lesson).
constexpr long long LessonCheckSteps = 2'000'000;

// A checker that runs each test line on a fresh engine, at most `maxSteps` steps each.
SchemeChecker EngineSchemeChecker(long long maxSteps = LessonCheckSteps);
