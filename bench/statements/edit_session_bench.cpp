// What one change of the free editor costs: every change lays its scheme out again through the
// insertion rules and reads the grid back. Timed for the sorting example (20 rows, 4 columns) and
// for a scheme at the grid's 50 rows, where an assignment is inserted and taken back again.

#include "trainer/statements/edit_session.h"

#include <benchmark/benchmark.h>

namespace {

// The sorting example: declarations, an input, a for loop, two nested for loops around a branch
// of six assignments, an output.
SchemeProgram SortProgram()
{
    const auto block = [](int kind, const char* text) { return ProgramNode{std::uint8_t(kind), text, {}, {}, {}}; };
    ProgramNode branch = block(BkFork, "B[i] < B[i+1]");
    for (const char* swap : {"X := B[i]", "B[i] := B[i+1]", "B[i+1] := X", "X := Nmb[i]", "Nmb[i] := Nmb[i+1]",
                             "Nmb[i+1] := X"})
        branch.Yes.push_back(block(BkAssign, swap));
    ProgramNode inner = block(BkLoopHead, "3;Cycle3;i;1;16-k;1");
    inner.Body = {branch};
    ProgramNode outer = block(BkLoopHead, "3;Cycle2;k;1;15;1");
    outer.Body = {inner};
    ProgramNode first = block(BkLoopHead, "3;Cycle1;k;1;16;1");
    first.Body = {block(BkAssign, "Nmb[k] := k")};
    SchemeProgram program = EmptyProgram(false);
    program.Blocks = {block(BkVarDecl, "Цел  i, k, X;  Вещ  ;"), block(BkTableDecl, "Цел  B[1..16], Nmb[1..16];"),
                      block(BkInput, "B"), first, outer, block(BkOutput, "B, Nmb")};
    return program;
}

void LayOutTheSortingExample(benchmark::State& state)
{
    const SchemeProgram program = SortProgram();
    RecordingSink sink;
    for (auto _ : state) {
        std::optional<SchemeGrid> grid = LayOutProgram(program, sink);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(LayOutTheSortingExample);

void InsertIntoAFullColumn(benchmark::State& state)
{
    RecordingSink sink;
    TrainerContext context(sink);
    EditSession session(context);
    for (int n = 0; n < 47; ++n)
        session.insertBlock(1, 1, BkAssign, "X := 1");
    for (auto _ : state) {
        session.insertBlock(1, 1, BkAssign, "X := 2");
        session.undo();
    }
    state.counters["rows"] = context.Scheme.LastBlRow + 1;
}
BENCHMARK(InsertIntoAFullColumn);

}  // namespace

BENCHMARK_MAIN();
