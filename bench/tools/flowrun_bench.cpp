// flowrun's engine, with no listener, on the subtractive greatest common divisor of 1,000,000 and
// 1: the loop head, the branch and the subtraction run 999,999 times, about 3 million blocks.

#include "trainer/scheme/text_file.h"
#include "trainer/tools/scheme_run.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QStringList GcdScheme{
    "#LastBlRow = 10",
    "#LastBlCol = 3",
    "1\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
    "7\\ Цел  M, N, NOD;  Вещ  ;\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
    "3\\ M, N\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
    "15\\ 1;C1;M <> N\\ 0\\ 1\\\\  13\\ \\ 0\\ 0\\\\  19\\ \\ 0\\ 0\\\\",
    "11\\ M > N\\ 0\\ 1\\\\  12\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
    "5\\ M := M - N\\ 1\\ 1\\\\  5\\ N := N - M\\ 2\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
    "16\\ 1;C1;M <> N\\ 0\\ 1\\\\  14\\ \\ 0\\ 0\\\\  20\\ \\ 0\\ 0\\\\",
    "5\\ NOD := M\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
    "4\\ NOD\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
    "2\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
    "!",
};

void BM_SubtractiveGcd(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("gcd.txt");
    if (!WriteTextFile(file, GcdScheme)) {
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
