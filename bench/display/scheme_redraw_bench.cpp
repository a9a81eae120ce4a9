// Redrawing the whole bubble-sort scheme as a step does: only the rows in view are drawn, into a
// field of the size a 1024 by 768 window gives, at the zoom given as the argument (100: the cell
// pictures copied; otherwise every cell drawn anew at its size). Reports redraw_ms, the mean time
// of one redraw.

#include "example_schemes.h"
#include "trainer/display/scheme_painter.h"
#include "trainer/display/trainer_fonts.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

void BM_DrawWholeSortScheme(benchmark::State& state)
{
    RecordingSink sink;
    SchemeState scheme = LoadExampleScheme(QStringLiteral(SCHEME_DATA_DIR "/sort_example.txt"), sink);
    if (scheme.LastBlRow != 20 || !sink.messages.empty()) {
        state.SkipWithError("the example scheme cannot be read");
        return;
    }
    SchemePainter painter;
    painter.BitmapsCreate(QSize(1024, 768));
    painter.setCellSet(CellSet::Full);
    painter.setZoom(int(state.range(0)));
    scheme.CurRow = 10;
    scheme.CurCol = 1;
    scheme.ScrollY = 280;  // the inner loop in view
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        painter.DrawWholeSchemeH(scheme);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(painter.schemeBitmap().constBits());
    }
    state.counters["redraw_ms"] = totalMs / double(state.iterations());
}
BENCHMARK(BM_DrawWholeSortScheme)->Arg(NormalZoom)->Arg(MinZoom)->Arg(200)->Arg(MaxZoom)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    UseTrainerFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
