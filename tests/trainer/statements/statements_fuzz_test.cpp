// Mutated example texts and random texts through every parser of names, declarations, lists,
// headers, calls, assignments, loop heads and test lines, with a fixed seed: whatever the text,
// counts stay within their capacities, entries stay consistent, and each call shows at most two
// error boxes (a routine's own and the one its caller adds).

#include "statement_fixture.h"
#include "../expr/store_contracts.h"

#include "trainer/expr/names.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// RunAll gives each of these to every parser, not only to the one it is written for. Names such as
// B, M, i and Y match the fixture's store, so that lookups and copies can succeed.
const char* const Examples[] = {
    "Цел X;  Вещ  Y, Z;",
    "Цел  B[1..16], Nmb[1..16];",
    "Вещ M[1..5,1..5]; Цел A[1..3]",
    "X, B[I+1], M[1,J], C",
    "5, X, B[i], M[i,k]",
    "Sum(Вход: Цел N; Вещ B[1..N]; Выход: Вещ S)",
    "Sum(Вход: Цел 16; Вещ A; Выход: Вещ Total)",
    "P(Вход: Цел N, K; C[1..N], D[1..N,1..K]; Выход: Цел N)",
    // Both a header and a call that fits the trainer's store, so that values are copied in and out.
    "Sum(Вход: Цел i; Вещ Y; Выход: Вещ Z)",
    "Sum(Вход: Цел i, 2.5; Вещ M[1,i-1]; Выход: Цел i; Вещ M)",
    "B[i+1] := X",
    "Z := X+Y",
    "3;Cycle1;k;1;16;1",
    "1;C1;M <> N",
    "X(цел) = -2; Y(вещ) = 5.5; -> Z(вещ) = 3.5",
    "M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;",
    "$B(цел)[16] = B16.arr; -> X(цел) = 1",
    "$M(вещ)[2,2] = M22.arr -> X(цел) = 1",
};

const char16_t* const Pieces[] = {
    u"Цел ", u"Вещ ", u"Вход:", u"Выход:", u"X", u"Y", u"B", u"M", u"k", u"i", u"N", u"[", u"]", u"(", u")",
    u",", u";", u":=", u" := ", u"=", u"->", u"$", u"1..", u"..", u"0", u"1", u"16", u"21", u"2.5", u"-",
    u"+", u"/", u"E", u" ", u"(цел)", u"(вещ)", u"Ж", u"\t", u"\u0000", u"\uFFFF", u"../", u"/", u"\\",
    u"B16.arr", u"ABCDEFGHIJK", u"A1,A2,A3,A4,A5,A6,A7,A8,A9,A10,A11,", u"1,2,3,4,5,6,7,8,9,10,11,"};

// Joins pieces drawn with repetition. The count is in pieces, not characters, and 0 gives an empty
// text.
QString RandomPieces(std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> pick(0, int(std::size(Pieces)) - 1);
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::fromUtf16(Pieces[pick(random)]);
    return text;
}

// One random edit: a character removed, doubled or replaced, or a piece put in.
QString Mutated(std::mt19937& random, QString text)
{
    // Both bounds belong to the range, so a text gets one to four edits. Each works on the result
    // of the one before, which is why the position is drawn anew from the current length.
    const int edits = std::uniform_int_distribution<int>(1, 4)(random);
    for (int e = 0; e < edits; ++e) {
        // An empty text would make the range 0 to -1, which the distribution does not allow.
        const int at = text.isEmpty() ? 0 : std::uniform_int_distribution<int>(0, int(text.size()) - 1)(random);
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0: text.remove(at, 1); break;
        case 1: text.insert(at, text.isEmpty() ? QChar('x') : text[at]); break;
        case 2:
            if (!text.isEmpty())
                text[at] = RandomPieces(random, 1).front();
            break;
        default: text.insert(at, RandomPieces(random, 1)); break;
        }
    }
    return text;
}

int ErrorCount(const RecordingSink& sink)
{
    int errors = 0;
    for (const RecordedMessage& m : sink.messages)
        errors += m.kind == MessageKind::Error;
    return errors;
}

// A null fault means consistent; otherwise the assertion prints the fault's text. ASSERT leaves
// only this helper, so the caller goes on after a failure.
void ExpectConsistent(const StoreTables& s) { ASSERT_STREQ(StoreFault(s), nullptr); }
void ExpectConsistent(const ValueStore& s) { ASSERT_STREQ(StoreFault(s), nullptr); }

void ExpectConsistent(const ItemList& list, const StoreTables& store) { ASSERT_STREQ(ListFault(list, store), nullptr); }

// Every parser over one text, on a fresh trainer; the store must stay consistent after each.
void RunAll(const QString& text)
{
    Trainer t;
    TrainerContext& c = t.context;
    // Clearing the sink last makes the limit of two apply to each call and not to the sum of the
    // calls so far.
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_LE(ErrorCount(t.sink), 2) << text.toStdString();
        ExpectConsistent(c.Store);
        t.sink.clear();
    };
    QString copy = text;
    CheckNameList(copy, t.sink);
    check("names");
    DeclareTables(text, c.Store, t.sink);
    check("tables");
    DeclareVariables(text, c.Store, t.sink);
    check("variables");
    const std::optional<ItemList> items = AnalyseIOList(c, text);
    if (items)
        ExpectConsistent(*items, c.Store);
    check("list");
    ExecuteAssignment(c, text);
    check("assignment");
    const LoopHead head = ParseLoopHead(c, text);
    // The head is stepped without asking whether it parsed, so StepForLoop must also cope with
    // what a bad text leaves in it.
    StepForLoop(c, head, BkLoopEnd, head.LoopName);
    check("loop");
    EvaluateForkCondition(c, text);
    check("condition");

    c.Scheme.ProcTable[1].Name = "Sum";
    c.Scheme.ProcCount = 1;
    AnalyseCall(c, text);
    ExpectConsistent(c.Call.ActualIn, c.Store);
    ExpectConsistent(c.Call.ActualOut, c.Store);
    check("call");
    for (int i = 1; items && i <= items->List.Count; ++i)
        FormatOutputItem(c, items->List.Items[i]);
    t.sink.clear();

    // The same text now plays the procedure's header. The order is that of a call: the caller's
    // store is saved and emptied, formals are allocated, values go in, a local table is declared,
    // values go out, and the caller's store comes back.
    SaveCallerState(c.Store, c.Scheme, c.Call.SavedStore);
    ClearStore(c.Store);
    const ParsedHeader parsed = ParseProcHeader(text, t.sink);
    // Stored even when the parse failed, so that the count limits below are also checked for a
    // refused header.
    c.Call.Header = parsed.Header;
    if (parsed.Ok && AllocateFormalParams(c.Call.Header, c.Store, t.sink)) {
        ExpectConsistent(c.Store);
        CopyInParams(c.Eval, c.Call);
        ExpectConsistent(c.Store);
        DeclareTables(Q("Цел L[1..2]"), c.Store, t.sink);
        CopyOutParams(c.Eval, c.Call);
    }
    ASSERT_LE(c.Call.Header.InCount, MaxFormParams);
    ASSERT_LE(c.Call.Header.OutCount, MaxFormParams);
    ExpectConsistent(c.Store);
    ExpectConsistent(c.Call.SavedStore);
    RestoreCallerState(c.Store, c.Scheme, c.Call.SavedStore);
    ExpectConsistent(c.Store);
    t.sink.clear();

    // Test lines fill stores of their own in c.Tests, which check() does not look at, hence the
    // separate checks.
    ParseTestLine(text, QDir(TEST_DATA_DIR), c.Tests, t.sink);
    EXPECT_LE(ErrorCount(t.sink), 2) << text.toStdString();
    ExpectConsistent(c.Tests.In.Values);
    ExpectConsistent(c.Tests.Out.Values);
}

TEST(StatementsFuzz, MutatedExamples)
{
    // The fixed seed repeats the same texts in each run with the same standard library: 150 rounds
    // of 18 examples, 2700 texts.
    std::mt19937 random(20240611);
    for (int round = 0; round < 150; ++round)
        for (const char* example : Examples)
            RunAll(Mutated(random, Q(example)));
}

TEST(StatementsFuzz, RandomAndHostileTexts)
{
    std::mt19937 random(7);
    for (int round = 0; round < 800; ++round)
        RunAll(RandomPieces(random, std::uniform_int_distribution<int>(0, 30)(random)));
    // The call to arg fills both places of %1, so k = 0 gives $V0 and X0. Sixty vectors and sixty
    // scalars exceed the 4 vectors and 50 variables that the stores hold.
    QString many;
    for (int k = 0; k < 60; ++k)
        many += QString("$V%1(цел)[16] = B16.arr; X%1(цел) = 1; ").arg(k);
    for (const QString& text : {QString(20000, '['), QString(20000, ';'), QString(5000, ',') + "->",
                                Q("Цел ") + QString(3000, 'X'), many + "-> Z(цел) = 1", Q("Sum(Вход: ") + many + ")"})
        RunAll(text);
}

}  // namespace
