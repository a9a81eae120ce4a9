#pragma once
// The state of expression evaluation that lives from one evaluation to the next, and the
// run-time error box.

#include "trainer/base/message_sink.h"
#include "trainer/expr/translation_cache.h"
#include "trainer/expr/value_store.h"

#include <QString>
#include <cstdint>

enum class RunTimeKind {
    DivisionByZero = 1,
    Overflow = 2,
    LogOfNegative = 3,
    SqrtOfNegative = 4,
    RealPowerOfNegative = 5,
    FactorialOfNegative = 6,
    BadArcSin = 7,
    BadArcCos = 8,
    BadArcCosh = 9,
    BadArcTanh = 10,
    BadTrunc = 11,
    BadDiv = 12,
};

struct EvalContext {
    EvalContext(ValueStore& store, MessageSink& sink) : Store(store), Sink(sink) {}

    ValueStore& Store;  // the tables EvaluateText and EvaluateCondition work with
    MessageSink& Sink;
    // Set by the first run-time error of an evaluation; every node then yields 0 (or false).
    bool RunErrorFlag = false;
    // The generator's state: never seeded, so every run gives the same sequence.
    std::uint32_t RandState = 0;
    // Clear for a run that nobody watches (a benchmark, a check): conditions are then not rendered.
    bool RenderConditions = true;
    // The texts evaluated so far, translated.
    TranslationCache Translations;

    // Shows `text` as an error box and marks the evaluation as failed.
    void Fail(const QString& text)
    {
        Sink.error(text);
        RunErrorFlag = true;
    }
};

// The run-time error box; the point x is named when it is a defined value.
void RunTimeError(EvalContext& context, RunTimeKind kind, Real x = UndefValue);

// Reports the run-time error and gives the value a failed node yields.
inline Real Fault(EvalContext& context, RunTimeKind kind, Real x = UndefValue)
{
    RunTimeError(context, kind, x);
    return 0;
}
