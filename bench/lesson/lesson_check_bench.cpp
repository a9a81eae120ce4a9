// The lesson's check on the engine, on a scheme whose loop never ends: the check of one test line
// runs to the step budget (LessonCheckSteps). The time is what a pupil who presses «Проверить» on
// such a scheme waits for each test line of the variant.

#include "tests/trainer/run/pupil_schemes.h"
#include "trainer/run/lesson_engine_check.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CheckToTheStepBudget(benchmark::State& state)
{
    const SchemeChecker check = EngineSchemeChecker();
    const QStringList line{"X(цел) = 1; Y(цел) = 2; -> Z(цел) = 3"};
    for (auto _ : state) {
        const SchemeCheck result = check(EndlessLoop(), line, QDir());
        if (result.Lines.size() != 1 || result.Lines[0].Verdict != LineVerdict::StepLimit) {
            state.SkipWithError("the check did not stop at the step budget");
            return;
        }
    }
    state.counters["steps"] = double(LessonCheckSteps);
}
BENCHMARK(BM_CheckToTheStepBudget)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
