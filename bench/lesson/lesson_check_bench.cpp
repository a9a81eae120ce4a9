// The lesson's check on the engine, on a scheme whose loop never ends: the check of one test line
// runs to the step budget (LessonCheckSteps). The time is what a pupil who presses «Проверить» on
// such a scheme waits for each test line of the variant.

#include "trainer/run/lesson_check_adapter.h"

#include <benchmark/benchmark.h>

namespace {

const QByteArray Forever = QString("#LastBlRow = 7\n#LastBlCol = 2\n"
                                   "1\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\\n"
                                   "7\\ Цел X, Y, Z;  Вещ  ;\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\\n"
                                   "3\\ X, Y\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\\n"
                                   "15\\ 1;C1;X < 100\\ 0\\ 1\\\\  19\\ \\ 0\\ 0\\\\\n"
                                   "5\\ Z := X+Y\\ 0\\ 1\\\\  21\\ \\ 0\\ 0\\\\\n"
                                   "16\\ 1;C1;X < 100\\ 0\\ 1\\\\  20\\ \\ 0\\ 0\\\\\n"
                                   "2\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\\n")
                               .toUtf8();

void BM_CheckToTheStepBudget(benchmark::State& state)
{
    const SchemeChecker check = EngineSchemeChecker();
    const QStringList line{"X(цел) = 1; Y(цел) = 2; -> Z(цел) = 3"};
    for (auto _ : state) {
        const SchemeCheck result = check(Forever, line, QDir());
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
