// Arithmetic and logical texts, translated against a store of a few names, evaluated, and their
// conditions rendered. A text gives a tree or exactly one box, and comes back unchanged or with
// one "?" put in within the scanned positions; an evaluation shows one box at most.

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::Text(data, size);
    Exercise(text, false);
    Exercise(text, true);
    return 0;
}
