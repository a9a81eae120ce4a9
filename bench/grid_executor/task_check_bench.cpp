// The check of one task on 100 fields (a family of rooms of every width and height from 2 to 11)
// with three jumping walls, 8 combinations each: 800 runs of a listing that walks around the room
// along its walls. Both halves are measured: preparing the task (the reference on every field and
// combination, as "vertorun check" and the teacher's window do) and checking a pupil's listing
// against it. Each must stay within one second of CPU.

#include "grid_executor/tasks/listing_check.h"
#include "grid_executor/tasks/task_file.h"

#include <benchmark/benchmark.h>

namespace {

const QString RoomTask = QStringLiteral(
    "# 1 0 0\nОбведите комнату.\nZ\nЦЕЛЬ Б ОБРАЗЕЦ\n"
    "ПРЫГ ВЕРТ 0 0 ГОР 5 5\nПРЫГ ГОР 1 0 ВЕРТ 7 7\nПРЫГ ВЕРТ 3 1 ГОР 9 9\n"
    "ПОЛЕ комната\n    ПУСТЬ W = 2..11\n    ПУСТЬ H = 2..11\n    ВЕРТ W-1 0..H-1\n    ГОР 0..W-1 H-1\nКОНЕЦ ПОЛЯ\n"
    "ЭТАЛОН\nАЛГОРИТМ ПУТЬ_1\nНАЧ\n    ДЕЛАЙ край\n    ДЕЛАЙ край\n    ДЕЛАЙ край\n    ДЕЛАЙ край\nКОН\n"
    "ПРОЦЕДУРА край\n    ПОКА впереди НЕ стена\n    НЦ\n        ШАГ\n    КЦ\n    ПОВОРОТ\n    ПОВОРОТ\n    ПОВОРОТ\n"
    "КОНЕЦ ПРОЦЕДУРЫ\nКОНЕЦ ЭТАЛОНА\nE");

// The pupil's way: a loop of four passes written out, without a procedure.
QStringList PupilListing()
{
    QStringList lines{"АЛГОРИТМ ПУТЬ_1", "    Дано: Исполнитель в т.А", "    Надо: Исполнитель в т.Б", "НАЧ"};
    for (int side = 0; side < 4; ++side)
        lines << "    ПОКА впереди НЕ стена" << "    НЦ" << "        ШАГ" << "    КЦ" << "    ПОВОРОТ" << "    ПОВОРОТ"
              << "    ПОВОРОТ";
    return lines << "КОН";
}

VertoTask Task()
{
    return ParseTask(RoomTask.split(u'\n'), "bench").Task.value_or(VertoTask{});
}

void BM_PrepareTaskOn100FieldsWith3JumpingWalls(benchmark::State& state)
{
    const VertoTask task = Task();
    int runs = 0;
    for (auto _ : state) {
        const TaskPreparation p = PrepareTask(task);
        if (!p.Ready())
            state.SkipWithError(p.Problems.value(0).toStdString().c_str());
        runs = p.Prepared.RunCount();
        benchmark::DoNotOptimize(p.Prepared.Expected.data());
    }
    if (runs != 800)
        state.SkipWithError("the task has not 100 fields of 8 combinations");
    state.counters["runs"] = runs;
}
BENCHMARK(BM_PrepareTaskOn100FieldsWith3JumpingWalls)->Unit(benchmark::kMillisecond);

void BM_CheckListingOn100FieldsWith3JumpingWalls(benchmark::State& state)
{
    const TaskPreparation p = PrepareTask(Task());
    const QStringList listing = PupilListing();
    Verdict verdict;
    for (auto _ : state) {
        verdict = CheckListing(p.Prepared, listing);
        benchmark::DoNotOptimize(verdict.RunsChecked);
    }
    if (!verdict.Passed() || verdict.RunsChecked != 800)
        state.SkipWithError(verdict.Text().toStdString().c_str());
    state.counters["runs"] = verdict.RunsChecked;
}
BENCHMARK(BM_CheckListingOn100FieldsWith3JumpingWalls)->Unit(benchmark::kMillisecond);

}  // namespace
