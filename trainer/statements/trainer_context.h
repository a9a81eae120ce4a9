#pragma once
// The program-wide state of the flowchart trainer in one object: the value store and the caller's
// saved copy, the block grid and its saved copy with the procedure table, the state of a call, the
// results of the last block statement, the test stores and the run flags. The main window creates
// one; a test makes a fresh one.

#include "trainer/expr/eval_context.h"
#include "trainer/expr/item_list.h"
#include "trainer/base/message_sink.h"
#include "trainer/expr/procedures.h"
#include "trainer/expr/value_store.h"
#include "trainer/scheme/scheme_state.h"
#include "trainer/statements/loop_head.h"
#include "trainer/statements/test_line.h"

#include <QString>

// What the block statements leave for the executor, the trace and the guidance texts.
struct StatementResults {
    LoopHead Loop;             // the last loop-head text split
    Real LoopParamValue = 0;   // a for loop's parameter after its start or step
    bool CondValue = false;    // the last condition evaluated
    QString AssignTarget;      // "Z", "B[3]", "M[2,5]"
    Real AssignValue = 0;
    int CurProcNo = 0;         // the called procedure in the procedure table
    ItemList IOList;           // the list of the input or output block being executed
};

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
    EvalContext Eval{Store, Sink};  // evaluation over Store; its ConditionText is the last condition rendered
    SchemeState Scheme;             // grid, saved grid and view, procedure table, last loop kind
    ProcCall Call;                  // header, actual parameters, the caller's saved store, window texts
    StatementResults Results;
    TestStores Tests;
    RunFlags Flags;
};
