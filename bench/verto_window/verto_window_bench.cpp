// Commands per second of a run in the real window at the high speed: every step and turn is
// drawn into the field picture and shown, every line is selected in the listing.

#include "grid_executor/listing_file.h"
#include "grid_executor/window/main_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Answers the file dialog with the listing to load; any message is a failure of the benchmark.
class BenchDialogs : public WindowDialogs {
public:
    QString fileName;
    QStringList messages;
    void Information(const QString& text) override { messages << text; }
    void Error(const QString& text) override { messages << text; }
    QString OpenFileName(const FileDialogRequest&) override { return fileName; }
    QString SaveFileName(const FileDialogRequest&) override { return QString(); }
};

constexpr int Laps = 20;
constexpr int CommandsPerLap = 4 * 11 + 4 * 3;  // eleven steps along each side, three turns at each corner

// Round the field along its walls `Laps` times, back at the start heading right.
QStringList lapsListing()
{
    QStringList lines = {"АЛГОРИТМ ПУТЬ_0", "    Дано: Исполнитель в т.А", "    Надо: Воспроизвести образец", "НАЧ"};
    for (int lap = 0; lap < Laps; ++lap)
        lines << "    ДЕЛАЙ круг";
    lines << "КОН" << "ПРОЦЕДУРА круг";
    for (int side = 0; side < 4; ++side)
        lines << "    ПОКА впереди НЕ стена" << "    НЦ" << "        ШАГ" << "    КЦ" << "    ПОВОРОТ" << "    ПОВОРОТ"
              << "    ПОВОРОТ";
    lines << "КОНЕЦ ПРОЦЕДУРЫ";
    return lines;
}

void BM_WindowRunAtHighSpeed(benchmark::State& state)
{
    QTemporaryDir dir;
    BenchDialogs dialogs;
    dialogs.fileName = dir.filePath("laps.txt");
    WriteListingFile(dialogs.fileName, lapsListing());

    TfrmRoPupil window(1024, dialogs);
    window.show();
    QCoreApplication::processEvents();
    window.findChild<QAction*>("NMainBegin")->trigger();
    window.findChild<QAction*>("NMainWork")->trigger();
    window.LoadListingFromFile();
    window.findChild<QAction*>("NMainDebug")->trigger();
    QToolButton* high = window.findChild<QToolButton*>("FixToolButtonResult");

    std::int64_t commands = 0;
    for (auto _ : state) {
        high->click();
        commands += Laps * CommandsPerLap;
    }
    const ExecutorState& exec = window.field().Exec;
    if (!dialogs.messages.isEmpty() || exec.ExecX != 0 || exec.ExecY != 0 || exec.ExecHeading != 0)
        state.SkipWithError("the run did not go round the field");
    state.counters["commands_per_second"] = benchmark::Counter(double(commands), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowRunAtHighSpeed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    UseLayoutFonts();  // as the program does at start-up
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
