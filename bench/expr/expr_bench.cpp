// Translate only, evaluate only, and translate-then-evaluate-once for a fixed table of
// expressions, each beside the same expression in muparser. Every row is first checked to give
// the same value in both. The translate-then-evaluate rows time both engines alternately in one
// run and report ours/muparser as the counter ratio_vs_muparser.

#include "trainer/expr/evaluator.h"
#include "trainer/base/message_sink.h"
#include "trainer/expr/translator.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

// One expression in both spellings; the name ends the benchmark names and is the key of its ratio.
struct Row {
    const char* name;
    const char* ours;
    const char* muparser;
};

// The spellings differ only in function names, such as ARCTG and atan. No divisor is zero at the
// values below: in "nested" it is (1.5-4)*(2.5-5)-6 = 0.25, which gives 17.25/0.25 = 69.
const Row Rows[] = {
    {"constant", "2.5", "2.5"},
    {"linear", "X*2+Y", "X*2+Y"},
    {"polynomial", "3.5*X^3-2.25*X^2+X-7", "3.5*X^3-2.25*X^2+X-7"},
    {"rational", "(X+Y)*(X-Y)/(X*X+1)", "(X+Y)*(X-Y)/(X*X+1)"},
    {"trigonometric", "SIN(X)^2+COS(X)^2", "sin(X)^2+cos(X)^2"},
    {"functions", "SQRT(ABS(X-Y))+EXP(-X)*LN(Y+1)", "sqrt(abs(X-Y))+exp(-X)*ln(Y+1)"},
    {"nested", "((X+1)*(Y+2)+(A+3))/((X-4)*(Y-5)-6)", "((X+1)*(Y+2)+(A+3))/((X-4)*(Y-5)-6)"},
    {"long", "X+Y+A+X*Y+Y*A+A*X+X/Y+Y/A+A/X+X*Y*A-ARCTG(Y/X)", "X+Y+A+X*Y+Y*A+A*X+X/Y+Y/A+A/X+X*Y*A-atan(Y/X)"},
};

constexpr double ValueX = 1.5;
constexpr double ValueY = 2.5;
constexpr double ValueA = 3;

// Our engine with the variables X, Y and A.
struct Ours {
    ValueStore store;
    RecordingSink sink;
    // Built from store and sink, so it must stay declared after them: members are initialised in
    // declaration order.
    EvalContext context{store, sink};
    ExprTables tables;

    Ours()
    {
        const std::pair<const char*, double> vars[] = {{"X", ValueX}, {"Y", ValueY}, {"A", ValueA}};
        // The count is raised first and then used as the index, so VarCount is also the index of
        // the last variable.
        for (const auto& [name, value] : vars)
            store.Vars[++store.VarCount] = VarElem{name, TypeReal, value};
        // Taken only once the variables are in the store, since translation looks names up through
        // these tables.
        tables = TablesOf(store);
    }

    ExprTree Translate(const QString& source)
    {
        return TranslateArith(source, tables, sink).Tree;
    }

    // The tree is local, so freeing it is part of the measured cost.
    Real TranslateAndEvaluate(const QString& source)
    {
        ExprTree tree = Translate(source);
        return EvalArith(context, tree.get(), tables).Value;
    }
};

// muparser with the same variables.
struct Theirs {
    mu::Parser parser;
    // The parser keeps the addresses of these members, so a copied or moved object would still
    // read the old ones.
    double x = ValueX, y = ValueY, a = ValueA;

    Theirs()
    {
        parser.DefineVar("X", &x);
        parser.DefineVar("Y", &y);
        parser.DefineVar("A", &a);
    }

    double TranslateAndEvaluate(const std::string& source)
    {
        // Setting the expression drops the parsed form, so the Eval that follows parses again
        // before it calculates.
        parser.SetExpr(source);
        return parser.Eval();
    }
};

// Both engines give the value of the row, or the benchmark is skipped with the reason.
bool SameValue(benchmark::State& state, const Row& row)
{
    Ours ours;
    Theirs theirs;
    const Real value = ours.TranslateAndEvaluate(row.ours);
    // A refusal by our engine is seen as a message in the sink, while muparser throws.
    if (!ours.sink.messages.empty()) {
        state.SkipWithError(("ours refused: " + ours.sink.messages.front().text.toStdString()).c_str());
        return false;
    }
    double expected = 0;
    try {
        expected = theirs.TranslateAndEvaluate(row.muparser);
    } catch (const mu::Parser::exception_type& e) {
        state.SkipWithError(("muparser refused: " + e.GetMsg()).c_str());
        return false;
    }
    // The tolerance is relative above 1 and absolute below it: a value of 69 may differ by
    // 6.9e-11, a value of 0.5 by 1e-12.
    if (std::fabs(double(value) - expected) > 1e-12 * std::max(1.0, std::fabs(expected))) {
        state.SkipWithError("the two engines disagree");
        return false;
    }
    return true;
}

void Translate(benchmark::State& state, const Row& row)
{
    if (!SameValue(state, row))
        return;
    Ours ours;
    const QString source = row.ours;
    for (auto _ : state) {
        ExprTree tree = ours.Translate(source);
        benchmark::DoNotOptimize(tree.get());
    }
}

void Evaluate(benchmark::State& state, const Row& row)
{
    if (!SameValue(state, row))
        return;
    Ours ours;
    // Translated once outside the loop, so only the evaluation is timed.
    const ExprTree tree = ours.Translate(row.ours);
    for (auto _ : state)
        benchmark::DoNotOptimize(EvalArith(ours.context, tree.get(), ours.tables).Value);
}

void MuparserEvaluate(benchmark::State& state, const Row& row)
{
    if (!SameValue(state, row))
        return;
    Theirs theirs;
    // The first evaluation parses the text; the Eval calls in the loop then reuse the parsed form.
    theirs.TranslateAndEvaluate(row.muparser);
    for (auto _ : state)
        benchmark::DoNotOptimize(theirs.parser.Eval());
}

void MuparserTranslateEvaluate(benchmark::State& state, const Row& row)
{
    if (!SameValue(state, row))
        return;
    Theirs theirs;
    const std::string source = row.muparser;
    for (auto _ : state)
        benchmark::DoNotOptimize(theirs.TranslateAndEvaluate(source));
}

// Ours is timed as the benchmark's own time; muparser is timed in between, batch by batch.
void TranslateEvaluate(benchmark::State& state, const Row& row, std::map<std::string, double>& ratios)
{
    if (!SameValue(state, row))
        return;
    using Clock = std::chrono::steady_clock;
    // Sixteen runs per clock reading keep the clock's own cost small, while short alternating
    // batches let a change in machine speed touch both engines alike.
    constexpr int Batch = 16;
    Ours ours;
    Theirs theirs;
    const QString source = row.ours;
    const std::string theirSource = row.muparser;
    Clock::duration oursTotal{}, theirsTotal{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < Batch; ++i)
            benchmark::DoNotOptimize(ours.TranslateAndEvaluate(source));
        const auto middle = Clock::now();
        for (int i = 0; i < Batch; ++i)
            benchmark::DoNotOptimize(theirs.TranslateAndEvaluate(theirSource));
        const auto end = Clock::now();
        oursTotal += middle - start;
        theirsTotal += end - middle;
        // Reports the time of one expression and leaves muparser's half out: a batch of 32
        // microseconds counts as 2.
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count() / Batch);
    }
    // Below 1 our engine is the faster one; 0.5 means it takes half of muparser's time.
    const double ratio = std::chrono::duration<double>(oursTotal) / std::chrono::duration<double>(theirsTotal);
    state.counters["ratio_vs_muparser"] = ratio;
    // The library may call this function several times with growing iteration counts; the last
    // call's ratio replaces the earlier ones. A skipped row leaves no entry.
    ratios[row.name] = ratio;
}

}  // namespace

int main(int argc, char** argv)
{
    std::map<std::string, double> ratios;
    for (const Row& row : Rows) {
        const std::string name = row.name;
        benchmark::RegisterBenchmark(("Translate/" + name).c_str(), Translate, row);
        benchmark::RegisterBenchmark(("Evaluate/" + name).c_str(), Evaluate, row);
        // The map is captured by reference and outlives the runs in main; the row is copied. The
        // minimum counts manual time only, so 0.02 s stands for about 0.32 s of our batches, plus
        // muparser's.
        benchmark::RegisterBenchmark(("TranslateEvaluate/" + name).c_str(),
                                     [&ratios, row](benchmark::State& state) { TranslateEvaluate(state, row, ratios); })
            ->UseManualTime()
            ->MinTime(0.02);
        benchmark::RegisterBenchmark(("MuparserEvaluate/" + name).c_str(), MuparserEvaluate, row);
        benchmark::RegisterBenchmark(("MuparserTranslateEvaluate/" + name).c_str(), MuparserTranslateEvaluate, row)
            ->MinTime(0.1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // A command-line filter can leave out all these rows, and the mean would then divide by zero.
    if (!ratios.empty()) {
        double logSum = 0;
        // The geometric mean is the exponential of the mean logarithm, so ratios of 0.5 and 2
        // balance to 1, where a plain average would give 1.25.
        for (const auto& [name, ratio] : ratios)
            logSum += std::log(ratio);
        std::printf("ratio_vs_muparser geometric mean over %zu rows: %.4f\n", ratios.size(),
                    std::exp(logSum / double(ratios.size())));
    }
    return 0;
}
