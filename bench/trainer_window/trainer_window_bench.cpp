// One step of the executor in the real main window: the advance, the block, the trace and the
// redraw of the whole scheme, in the bubble-sort example; and the memory a long run leaves behind.

#include "../resident_memory.h"
#include "confirming_services.h"
#include "trainer/shell/help_form.h"
#include "trainer/run/example_tasks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <chrono>

namespace {


struct Program {
    RecordingSink sink;
    ConfirmingServices services;
    THelpFormBS form;

    explicit Program(const ExampleTask& task) : form(task, {1024, 768}, sink, services)
    {
        form.show();
        QCoreApplication::processEvents();
        form.StartOpt->trigger();
        form.Executor().RunProgram();
    }

    void Step()
    {
        if (!form.Context().Flags.RunActive)
            form.Executor().RunProgram();
        form.Executor().NextBlockCommand();
        QCoreApplication::processEvents();  // the paint boxes copy their pictures
    }
};

void BM_StepInTheSortExample(benchmark::State& state)
{
    Program program(SortExample());
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        program.Step();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["step_ms"] = totalMs / double(state.iterations());
    if (!program.sink.messages.empty())
        state.SkipWithError("the example reported a fault");
}
BENCHMARK(BM_StepInTheSortExample)->Unit(benchmark::kMillisecond);

// A while loop that never ends: a head, two assignments and an end, stepped over and over.
ExampleTask EndlessLoop()
{
    ExampleTask task = GcdExample();
    task.TestLine = QString::fromUtf8("X(цел) = 0; -> X(цел) = 0");
    task.SchemeLines = QStringList{
        "#LastBlRow = 7", "#LastBlCol = 1", "1\\ \\ 0\\ 0\\\\", QString::fromUtf8("7\\ Цел X, Y;\\ 0\\ 0\\\\"),
        "5\\ X := 0\\ 0\\ 0\\\\", "15\\ 1;C;X >= 0\\ 0\\ 1\\\\", "5\\ X := X + 1\\ 0\\ 1\\\\",
        "16\\ 1;C;X >= 0\\ 0\\ 1\\\\", "2\\ \\ 0\\ 0\\\\", "!"};
    return task;
}

void BM_MemoryOverALongRun(benchmark::State& state)
{
    Program program(EndlessLoop());
    const int steps = int(state.range(0));
    for (int i = 0; i < 1000; ++i)  // caches, fonts and pictures settle first
        program.Step();
    long growth = 0;
    for (auto _ : state) {
        const long before = ResidentKb();
        for (int i = 0; i < steps; ++i)
            program.Step();
        growth = ResidentKb() - before;
    }
    state.counters["rss_growth_kb"] = double(growth);
    state.counters["steps"] = steps;
}
BENCHMARK(BM_MemoryOverALongRun)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
