// `flowtask check` on the worst task file it accepts: 500 variants (as many as it reads), each with
// three test lines on a correct scheme that never ends. Every run takes its steps up to a bound, so
// the check is bounded by the steps for the whole file; the rest of the variants are read but not
// run. With padding the file is as large as a checked file may be (1 MiB) and its variants lie at its
// end, so that reading each variant from the file's beginning costs the most.

#include "task_files.h"

#include "trainer/tools/task_check.h"
#include "trainer/run/variant_runner.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_CheckEndlessFile(benchmark::State& state)
{
    const bool padded = state.range(0) != 0;
    QTemporaryDir dir;
    const QString file = dir.filePath("endless.prb");
    const QStringList variant = VariantLines({OneTest(), OneTest(), OneTest()}, EndlessScheme());
    QStringList lines = BlockLines(5, std::vector<QStringList>(MaxCheckedVariants, variant));
    if (padded) {
        const QString note = "Пояснение для учителя: эта строка лежит вне блоков и пропускается.";
        const qint64 lineBytes = note.size() + 2;  // one byte a character in Windows-1251, and CR LF
        qint64 bytes = 0;
        for (const QString& line : lines)
            bytes += line.size() + 2;
        lines = QStringList(int((MaxCheckedFileBytes - bytes) / lineBytes), note) + lines;
    }
    if (!WriteTextFile(file, lines)) {
        state.SkipWithError("the task file could not be written");
        return;
    }
    for (auto _ : state) {
        QString report;
        QTextStream out(&report);
        const TaskCheckReport checked = CheckTaskFile(file, out, RunVariantTests);
        if (checked.Variants.size() != std::size_t(MaxCheckedVariants) ||
            checked.Variants.back().Result != VariantResult::NotChecked) {
            state.SkipWithError("the check did not read every variant, or ran the last");
            return;
        }
    }
    state.counters["file_bytes"] = double(QFileInfo(file).size());
    state.counters["variants"] = MaxCheckedVariants;
}
BENCHMARK(BM_CheckEndlessFile)->ArgName("padded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
