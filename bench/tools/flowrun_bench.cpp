// flowrun's engine, with no listener, on the subtractive greatest common divisor of 1,000,000 and
// 1 (the scheme of the worked example): the loop head, the branch, the subtraction and the loop end
// run 999,999 times, about 4 million blocks.

#include "trainer/scheme/text_file.h"
#include "trainer/run/example_tasks.h"
#include "trainer/run/scheme_run.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_SubtractiveGcd(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("gcd.txt");
    if (!WriteTextFile(file, GcdExample().SchemeLines)) {
        state.SkipWithError("the scheme file could not be written");
        return;
    }
    long long blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SchemeRun run;
        const bool ready = run.LoadSchemeFile(file) &&
                           run.SetTestLine("M(цел) = 1000000; N(цел) = 1; -> NOD(цел) = 1", QDir(dir.path()));
        state.ResumeTiming();
        if (!ready || run.Run() != RunEnd::Finished) {
            state.SkipWithError("the scheme did not run to its end");
            return;
        }
        blocks += run.Steps();
    }
    state.counters["blocks_per_second"] = benchmark::Counter(double(blocks), benchmark::Counter::kIsRate);
    state.counters["blocks"] = benchmark::Counter(double(blocks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SubtractiveGcd)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
