#pragma once
// The program-wide state of the flowchart trainer in one object: the value store and the caller's
// saved copy, the block grid and its saved copy with the procedure table, the state of a call, the
// test stores and the run flags. The main window creates one; a test makes a fresh one.

#include "trainer/expr/eval_context.h"
#include "trainer/expr/item_list.h"
#include "trainer/base/message_sink.h"
#include "trainer/expr/procedures.h"
#include "trainer/expr/value_store.h"
#include "trainer/scheme/scheme_state.h"
#include "trainer/statements/test_line.h"

#include <QString>

struct RunFlags {
    bool RunActive = false;
    bool ToEndActive = false;
    bool AbortRequested = false;
    bool InProcedure = false;
    bool DemoMode = false;
    bool ExampleMode = false;
    bool DemoInput = false;
    bool ControlTest = false;
};

struct TrainerContext {
    explicit TrainerContext(MessageSink& sink) : Sink(sink) {}
    TrainerContext(const TrainerContext&) = delete;
    TrainerContext& operator=(const TrainerContext&) = delete;

    MessageSink& Sink;
    ValueStore Store;
    EvalContext Eval{Store, Sink};  // evaluation over Store
    SchemeState Scheme;             // grid, saved grid and view, procedure table, last loop kind
    ProcCall Call;                  // header, actual parameters, the caller's saved store, window texts
    TestStores Tests;
    RunFlags Flags;
};
