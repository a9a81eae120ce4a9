// Arithmetic and logical texts, translated against a store of a few names, evaluated, and their
// conditions rendered. A text gives a tree or exactly one box, and comes back unchanged or with
// one "?" put in within the scanned positions; an evaluation shows one box at most. A text
// evaluated again gives what it gave the first time.

#include "fuzz/contracts.h"
#include "tests/trainer/expr/expr_fixture.h"

namespace {

void CheckHandedBack(const QString& input, const QString& output, bool failed)
{
    if (!failed) {
        FUZZ_CHECK(output == input || (input.isEmpty() && output == "0"));
        return;
    }
    FUZZ_CHECK(output.size() == input.size() + 1);
    qsizetype at = 0;
    while (at < input.size() && output[at] == input[at])
        ++at;
    FUZZ_CHECK(output[at] == u'?');
    FUZZ_CHECK(output.mid(at + 1) == input.mid(at));
    // A marker put into a run of "?" of the text itself could have gone in at the run's start.
    while (at > 0 && input[at - 1] == u'?')
        --at;
    FUZZ_CHECK(at <= MaxFormulaPos);
}

void Exercise(const QString& input, bool logical)
{
    ExprEngine engine;
    const ExprTables tables = TablesOf(engine.store);
    const Translation translation = logical ? TranslateLogic(input, tables, engine.sink)
                                            : TranslateArith(input, tables, engine.sink);
    const ExprTree& tree = translation.Tree;
    const bool failed = !translation.Ok();
    FUZZ_CHECK(engine.sink.messages.size() == (failed ? 1u : 0u));
    FUZZ_CHECK((tree == nullptr) == (failed || (logical && input.isEmpty())));
    CheckHandedBack(input, translation.Text, failed);
    if (failed || !tree)
        return;

    const bool evalFailed = logical ? EvalLogic(engine.context, tree.get(), tables).Failed()
                                    : EvalArith(engine.context, tree.get(), tables).Failed();
    FUZZ_CHECK(engine.sink.messages.size() == (evalFailed ? 1u : 0u));
    if (logical && !evalFailed)
        RenderCondition(engine.context, tree.get(), tables);
    fuzz::CheckStore(engine.store);
}

struct Outcome {
    Real Value = 0;
    bool Truth = false;
    EvalFault Fault = EvalFault::None;
    QString Rendered;
    std::size_t Boxes = 0;
    bool operator==(const Outcome& other) const
    {
        const bool sameValue = Value == other.Value || (Value != Value && other.Value != other.Value);
        return sameValue && Truth == other.Truth && Fault == other.Fault && Rendered == other.Rendered &&
               Boxes == other.Boxes;
    }
};

// One evaluation of the text against `tables` through the context's kept translations; the
// generator starts afresh each time so that RND gives the same.
Outcome Evaluate(EvalContext& context, RecordingSink& sink, const QString& text, const ExprTables& tables,
                 bool logical)
{
    sink.clear();
    context.RandState = 0;
    Outcome outcome;
    if (logical) {
        // A condition is only evaluated against the store's own tables.
        const LogicResult result = EvaluateCondition(context, text);
        outcome.Truth = result.Truth;
        outcome.Fault = result.Fault;
        outcome.Rendered = result.Rendered;
    } else {
        const ArithResult result = EvaluateText(context, text, tables);
        outcome.Value = result.Value;
        outcome.Fault = result.Fault;
    }
    outcome.Boxes = sink.messages.size();
    return outcome;
}

// The example store with its variables in reverse order and a vector V that is a variable: the
// same names mean other entries.
ValueStore ReorderedStore()
{
    const ValueStore example = ExampleStore();
    ValueStore store = example;
    store.VarCount = 0;
    for (int k = example.VarCount; k >= 1; --k)
        store.Vars[++store.VarCount] = example.Vars[k];
    store.Vars[++store.VarCount] = VarElem{"V", TypeReal, 6.5L};
    store.VectCount = 1;  // B only
    return store;
}

// A text evaluated again through its kept translation gives what a fresh translation gives, and
// so does the same text against tables where its names mean other entries.
void CheckReuse(const QString& input, bool logical)
{
    ExprEngine kept;
    ValueStore reordered = ReorderedStore();
    const ExprTables reorderedTables = TablesOf(reordered);
    const Outcome first = Evaluate(kept.context, kept.sink, input, TablesOf(kept.store), logical);
    FUZZ_CHECK(Evaluate(kept.context, kept.sink, input, TablesOf(kept.store), logical) == first);
    if (!logical) {
        ExprEngine fresh;
        FUZZ_CHECK(Evaluate(kept.context, kept.sink, input, reorderedTables, false) ==
                   Evaluate(fresh.context, fresh.sink, input, reorderedTables, false));
        FUZZ_CHECK(Evaluate(kept.context, kept.sink, input, TablesOf(kept.store), false) == first);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::Text(data, size);
    Exercise(text, false);
    Exercise(text, true);
    CheckReuse(text, false);
    CheckReuse(text, true);
    return 0;
}
