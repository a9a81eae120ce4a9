// Procedure headers and calls: the text as a call block against a procedure "Sum", and as the
// header of a procedure whose formal parameters are put in a fresh store, copied in from the
// caller's store and out again, as a call does.

#include "fuzz/contracts.h"
#include "tests/trainer/statements/statement_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::Text(data, size);
    Trainer t;
    TrainerContext& c = t.context;
    // The call block names a procedure of the table; a fitting header copies its values in and out.
    c.Scheme.ProcTable[1].Name = "Sum";
    c.Scheme.ProcCount = 1;
    AnalyseCall(c, text);
    FUZZ_CHECK(fuzz::Errors(t.sink) <= 2);
    fuzz::CheckList(c.Call.ActualIn, c.Store);
    fuzz::CheckList(c.Call.ActualOut, c.Store);
    t.sink.clear();

    SaveCallerState(c.Store, c.Scheme, c.Call.SavedStore);
    ClearStore(c.Store);
    const ParsedHeader parsed = ParseProcHeader(text, t.sink);
    c.Call.Header = parsed.Header;
    if (parsed.Ok && AllocateFormalParams(c.Call.Header, c.Store, t.sink)) {
        fuzz::CheckStore(c.Store);
        CopyInParams(c.Eval, c.Call);
        fuzz::CheckStore(c.Store);
        DeclareTables(Q("Цел L[1..2]"), c.Store, t.sink);
        CopyOutParams(c.Eval, c.Call);
    }
    FUZZ_CHECK(c.Call.Header.InCount >= 0 && c.Call.Header.InCount <= MaxFormParams);
    FUZZ_CHECK(c.Call.Header.OutCount >= 0 && c.Call.Header.OutCount <= MaxFormParams);
    fuzz::CheckStore(c.Store);
    fuzz::CheckStore(c.Call.SavedStore);
    RestoreCallerState(c.Store, c.Scheme, c.Call.SavedStore);
    fuzz::CheckStore(c.Store);
    return 0;
}
