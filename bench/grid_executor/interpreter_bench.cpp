// How fast the interpreter goes through lines at high speed when drawing costs nothing: a loop that
// walks the border of the field, and a recursive procedure that walks to a wall and back. Both
// never end by themselves; the view presses the stop button after a fixed number of check points.
// Neither meets a wall, so no collision blinks (10 ms each at high speed) are measured.

#include "grid_executor/interpreter.h"
#include "grid_executor/silent_run_view.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int CheckPointsPerRun = 200000;

class SilentView final : public SilentRunView {
public:
    std::function<void()> pressStop;
    int checkPoints = 0;

    void ProcessEvents() override
    {
        if (++checkPoints == CheckPointsPerRun)
            pressStop();
    }
};

void RunRepeatedly(benchmark::State& state, const QStringList& body, const QStringList& descriptions)
{
    FieldModel field;
    Listing listing;
    BuildSkeleton(listing, field.Task);
    for (qsizetype k = 0; k < body.size(); ++k)
        listing.lines.insert(4 + k, body[k]);
    listing.lines << descriptions;

    SilentView view;
    Interpreter run(field, listing, view, view);
    view.pressStop = [&] { run.RequestStop(); };
    run.SetSpeed(Speed::High);
    for (auto _ : state) {
        view.checkPoints = 0;
        run.RunAlgorithm();
    }
    if (view.checkPoints < CheckPointsPerRun)
        state.SkipWithError("the run ended before the stop button: it met a wall or its end");
    state.counters["lines_per_second"] = benchmark::Counter(double(run.LinesExecuted), benchmark::Counter::kIsRate);
}

void BM_LoopsAlongTheBorder(benchmark::State& state)
{
    RunRepeatedly(state,
                  {"    ПОКА впереди НЕ стена", "    НЦ", "        ШАГ", "    КЦ", "    ПОКА впереди стена", "    НЦ",
                   "        ПОВОРОТ", "        ПОКА впереди НЕ стена", "        НЦ", "            ШАГ", "        КЦ",
                   "    КЦ"},
                  {});
}
BENCHMARK(BM_LoopsAlongTheBorder)->Unit(benchmark::kMillisecond);

void BM_RecursionToTheWallAndBack(benchmark::State& state)
{
    RunRepeatedly(state,
                  {"    ДЕЛАЙ идти", "    ПОКА впереди стена", "    НЦ", "        ПОВОРОТ", "        ПОВОРОТ",
                   "        ДЕЛАЙ идти", "    КЦ"},
                  {"ПРОЦЕДУРА идти", "    ЕСЛИ впереди НЕ стена", "       ТО", "           ШАГ",
                   "           ДЕЛАЙ идти", "    ВСЁ", "КОНЕЦ ПРОЦЕДУРЫ"});
}
BENCHMARK(BM_RecursionToTheWallAndBack)->Unit(benchmark::kMillisecond);

}  // namespace
