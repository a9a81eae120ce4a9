// Procedure headers and calls, the formal parameters in the procedure's store, and the values
// passed in and out, with the worked example «Sum(Вход: Цел N; Вещ B[1..N]; Выход: Вещ S)».

#include "trainer/expr/declarations.h"
#include "trainer/expr/procedures.h"
#include "trainer/scheme/scheme_state.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// N is declared before B because the size of B refers to it.
const char* const SumHeader = "Sum(Вход: Цел N; Вещ B[1..N]; Выход: Вещ S)";

// The header read from `text`, as far as it could be; whether it passed.
bool Parsed(const QString& text, ProcHeader& header, MessageSink& sink)
{
    const ParsedHeader parsed = ParseProcHeader(text, sink);
    // The header is handed over on failure too, so a test can check what a refused text leaves in
    // it.
    header = parsed.Header;
    return parsed.Ok;
}

// Each part is the raw text after its word, with spaces and the trailing separator kept; a missing
// word gives an empty part.
TEST(SplitInOut, EitherWordMayBeMissing)
{
    EXPECT_EQ(SplitInOut(Q("Вход: Цел N; Выход: Вещ S")).In, Q(" Цел N; "));
    EXPECT_EQ(SplitInOut(Q("Вход: Цел N; Выход: Вещ S")).Out, Q(" Вещ S"));
    EXPECT_EQ(SplitInOut(Q("Выход: Вещ S")).In, "");
    EXPECT_EQ(SplitInOut(Q("Вход: Цел N")).Out, "");
}

// Parameters are numbered from 1 in each part. The size of B stays the text "N", because N has no
// value until a call. N also enters the list of size variables, while S, absent from the input
// part, has its InOutFlag at 0.
TEST(ParseProcHeader, TheWorkedHeader)
{
    ProcHeader header;
    RecordingSink sink;
    ASSERT_TRUE(Parsed(Q(SumHeader), header, sink));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(header.ProcName, "Sum");
    ASSERT_EQ(header.InCount, 2);
    ASSERT_EQ(header.OutCount, 1);
    EXPECT_EQ(header.InParams[1].Name, "N");
    EXPECT_EQ(header.InParams[1].ArrKind, ParamScalar);
    EXPECT_EQ(header.InParams[1].VarType, TypeInt);
    EXPECT_EQ(header.InParams[2].Name, "B");
    EXPECT_EQ(header.InParams[2].ArrKind, KindVector);
    EXPECT_EQ(header.InParams[2].VarType, TypeReal);
    EXPECT_EQ(header.InParams[2].SizeText1, "N");
    EXPECT_EQ(header.OutParams[1].Name, "S");
    EXPECT_EQ(header.OutParams[1].InOutFlag, 0);
    ASSERT_EQ(header.SizeVarCount, 1);
    EXPECT_EQ(header.SizeVars[1].Name, "N");
}

// Tables may follow scalars under the same type word, and a further table may follow a semicolon
// without a new one, which makes K, L, C, D, E, F six inputs. A size may be an expression, kept
// with its brackets as "(L+1)". The output K repeats an input, so its flag is 1.
TEST(ParseProcHeader, ScalarsThenTablesInEachPart)
{
    ProcHeader header;
    RecordingSink sink;
    ASSERT_TRUE(Parsed(Q("P(Вход: Цел K, L; C[1..K], D[1..2,1..(L+1)]; Вещ E[1..3]; F[1..K]; "
                         "Выход: Цел K)"),
                       header, sink))
        << sink.single().toStdString();
    ASSERT_EQ(header.InCount, 6);
    EXPECT_EQ(header.InParams[4].Name, "D");
    EXPECT_EQ(header.InParams[4].ArrKind, KindMatrix);
    EXPECT_EQ(header.InParams[4].SizeText2, "(L+1)");
    EXPECT_EQ(header.InParams[6].Name, "F");
    EXPECT_EQ(header.OutParams[1].InOutFlag, 1);
}

struct HeaderFault {
    const char* text;
    const char* message;  // the last box
};

class ParseProcHeaderFaults : public testing::TestWithParam<HeaderFault> {};

TEST_P(ParseProcHeaderFaults, ReportsAndFails)
{
    ProcHeader header;
    RecordingSink sink;
    EXPECT_FALSE(Parsed(Q(GetParam().text), header, sink));
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.back().text, Q(GetParam().message));
    // A refused header must still keep its counts within the arrays, also after the text with 21
    // parameters.
    EXPECT_LE(header.InCount, MaxFormParams);
    EXPECT_LE(header.OutCount, MaxFormParams);
}

// A size may use only an integer scalar declared earlier: the undeclared K and the real X are
// refused with the same box. The lower bound has to be 1, so [0..3] is refused, and a name may be
// used once among the inputs, whether for a scalar or a table.
INSTANTIATE_TEST_SUITE_P(Headers, ParseProcHeaderFaults, testing::Values(
    HeaderFault{"P(Вход: Цел A, A)", "Ошибка !\r\rИмя A уже использовано\rдля описания формального параметра."},
    HeaderFault{"P(Вход: Цел K; Вещ B[1..K], K[1..2])",
                "Ошибка !\r\rИмя K уже использовано\rдля описания формального параметра."},
    HeaderFault{"P(Вход: Вещ B[1..K])", "Ошибка в записи размерности массива!"},
    HeaderFault{"P(Вход: Вещ X; B[1..X])", "Ошибка в записи размерности массива!"},
    HeaderFault{"P(Вход: Вещ B[0..3])", "Ошибка в записи размерности массива!"},
    HeaderFault{"P(Вход: Вещ B[1..3] C[1..3])", "Ошибка в записи разделителя массивов!"},
    HeaderFault{"P(Вход: Вещ B[1..3], C", "Ошибка в записи заголовка процедуры!\r\rОтсутствует закрывающая скобка \")\"."},
    HeaderFault{"P(Вход: Вещ B[1..3], C)", "Ошибка !\r\rСтрока Cне является\rописанием массива."},
    HeaderFault{"Сумма(Вход: Цел N)", "Ошибка!\r\rСтрока  Сумма  не является\rименем процедуры (русская буква С)."},
    HeaderFault{"P(Вход: Цел A1,A2,A3,A4,A5,A6,A7,A8,A9,A10,A11,A12,A13,A14,A15,A16,A17,A18,A19,A20,A21)",
                "Ошибка:  слишком много параметров!\r\rЧисло параметров должно быть\rв пределах от  1  до  20."}));

// The size text goes through the expression translator, which reports the unknown K itself; the
// header parser then adds its own box, hence two.
TEST(ParseProcHeader, UndeclaredSizeVariableShowsTheTranslatorsBoxFirst)
{
    ProcHeader header;
    RecordingSink sink;
    EXPECT_FALSE(Parsed(Q("P(Вход: Вещ B[1..K])"), header, sink));
    EXPECT_EQ(sink.messages.size(), 2u);
    // Empty text counts as a valid header and gives an empty name, so nothing of the refused
    // header P remains.
    EXPECT_TRUE(Parsed("", header, sink));
    EXPECT_TRUE(header.ProcName.isEmpty());
}

// The type words split each part into an integer and a real list, trimmed of separators and
// spaces. A missing type gives an empty list, as with the integer outputs here.
TEST(ParseCallText, NameAndFourLists)
{
    RecordingSink sink;
    const CallText call = ParseCallText(Q(" Sum(Вход: Цел 16; Вещ A; Выход: Вещ T) "), sink);
    ASSERT_TRUE(call.Ok);
    EXPECT_EQ(call.Name, "Sum");
    EXPECT_EQ(call.InIntList, "16");
    EXPECT_EQ(call.InRealList, "A");
    EXPECT_EQ(call.OutIntList, "");
    EXPECT_EQ(call.OutRealList, "T");
    EXPECT_FALSE(ParseCallText(Q("Sum(Вход: Цел 16"), sink).Ok);
    EXPECT_EQ(sink.single(), Q("Ошибка в записи вызова процедуры!\r\rОтсутствует закрывающая скобка \")\"."));
    // An empty call text is accepted, like an empty header.
    EXPECT_TRUE(ParseCallText("", sink).Ok);
}

// A caller with the вещ vector A[1..16] (A[k] = k), the вещ variable T, the цел variable I = 3
// and the цел vector C[1..16]; one call of a procedure from its header to its end.
struct Call {
    ValueStore store;
    SchemeState scheme;
    RecordingSink sink;
    // Built from store and sink, so it must be declared after them. It keeps working on this same
    // store object while Enter and Leave exchange the contents between caller and procedure.
    EvalContext context{store, sink};
    ProcCall call;

    Call()
    {
        // EXPECT is used because a googletest ASSERT returns from the function and cannot stand in
        // a constructor. The order of declaration fixes the numbers used below: I, N, T, X are
        // variables 1 to 4, C, A, A10 are vectors 1 to 3, and M is matrix 1.
        EXPECT_TRUE(DeclareVariables(Q("Цел I, N; Вещ T, X"), store, sink));
        EXPECT_TRUE(DeclareTables(Q("Цел C[1..16]; Вещ A[1..16], A10[1..10], M[1..2,1..3]"), store, sink));
        // Only I, A and A10 get values. N, T, X, C and M stay undefined, and the cases about
        // undefined input rely on that.
        store.Vars[1].Value = 3;
        for (int k = 1; k <= 16; ++k)
            store.Vects[2].Elem[k] = k;
        for (int k = 1; k <= 10; ++k)
            store.Vects[3].Elem[k] = k;
        // These values differ from the ones Enter sets, so a test can tell whether the caller's
        // scheme came back.
        scheme.LastBlRow = 7;
        scheme.CurRow = 3;
        scheme.Blocks(1, 1).Text = "caller";
    }

    // The call block and the procedure's start; false at the first step that fails.
    bool Enter(const char* header, const char* inputs, const char* outputs)
    {
        sink.clear();
        // The actual parameters are read while the store still holds the caller's names; after
        // ClearStore neither list could be resolved. Constants are allowed among the inputs only,
        // since an output needs a place to receive its value.
        ParsedList in = ParseItemList(Q(inputs), true, store, sink);
        if (!in.Ok)
            return false;
        ParsedList out = ParseItemList(Q(outputs), false, store, sink);
        if (!out.Ok)
            return false;
        call.ActualIn = std::move(in.Items);
        call.ActualOut = std::move(out.Items);
        // Saving must come before clearing, as from here on the caller's values exist only in
        // SavedStore.
        SaveCallerState(store, scheme, call.SavedStore);
        ClearStore(store);
        scheme.Blocks(1, 1).Text = "procedure";
        scheme.LastBlRow = 2;
        // The steps depend on each other and stop at the first failure: the header gives the names
        // and sizes, allocation creates their entries, and copying fills them from the saved
        // caller.
        return Parsed(Q(header), call.Header, sink) && AllocateFormalParams(call.Header, store, sink) &&
               CopyInParams(context, call);
    }

    bool Leave()
    {
        // Results are copied while the store still holds the procedure's values. They have to go
        // into the saved store, because the next line overwrites the current one with it.
        const bool copied = CopyOutParams(context, call);
        // The caller is restored even when copying failed, so the store and the scheme are never
        // left in the procedure's state.
        RestoreCallerState(store, scheme, call.SavedStore);
        return copied;
    }
};

// Follows one call through. Enter places N and S as variables 1 and 2 and B as vector 1, with a
// length taken from N = 16 and the elements of A copied in. Leave carries S back into T, the
// caller's variable 3.
TEST(ProcedureCall, SumReceivesTheVectorAndReturnsTheTotal)
{
    Call c;
    ASSERT_TRUE(c.Enter(SumHeader, "16, A", "T")) << c.sink.single().toStdString();
    EXPECT_TRUE(c.sink.messages.empty());
    // A reference to the one store, so it shows the caller's values again after Leave.
    ValueStore& own = c.store;
    EXPECT_EQ(own.ParVarCount, 2);
    EXPECT_EQ(own.Vars[1].Name, "N");
    EXPECT_EQ(own.Vars[1].Value, 16);
    EXPECT_EQ(own.Vars[2].Name, "S");
    EXPECT_EQ(own.Vects[1].Name, "B");
    EXPECT_EQ(own.Vects[1].Len, 16);
    EXPECT_EQ(own.Vects[1].Elem[16], 16);
    EXPECT_EQ(c.call.Texts.FormalText[2], Q("B[N](вещ)"));
    EXPECT_EQ(c.call.Texts.ActualText[1], "16");
    EXPECT_EQ(c.call.Texts.ActualText[2], "A[16]");
    // A table has no single value to show, so its entry stays undefined.
    EXPECT_EQ(c.call.Texts.ParamValue[2], UndefValue);

    // The procedure declares a local, which follows the formal parameters, and computes S.
    ASSERT_TRUE(DeclareVariables(Q("Цел k"), own, c.sink));
    // Formal parameters take the first places, so the local k comes third, after N and S.
    EXPECT_EQ(own.Vars[3].Name, "k");
    // 136 is 1 + 2 + ... + 16, the total the procedure would reach for A.
    own.Vars[2].Value = 136;

    ASSERT_TRUE(c.Leave());
    EXPECT_EQ(c.store.Vars[3].Name, "T");
    EXPECT_EQ(c.store.Vars[3].Value, 136);
    // The caller has no formal parameters of its own, and its four variables are back in place of
    // the procedure's three.
    EXPECT_EQ(c.store.ParVarCount, 0);
    EXPECT_EQ(c.store.VarCount, 4);
    EXPECT_EQ(c.scheme.Blocks(1, 1).Text, "caller");
    EXPECT_EQ(c.scheme.LastBlRow, 7);
    EXPECT_EQ(c.scheme.CurRow, 3);
    // Copying out refills the texts from entry 1, which described the input N until now.
    EXPECT_EQ(c.call.Texts.FormalText[1], Q("S(вещ)"));
    EXPECT_EQ(c.call.Texts.ParamValue[1], 136);
}

// A local table may not take a formal table parameter's name: the second B would be unreachable.
TEST(ProcedureCall, ALocalTableNamedLikeAFormalTableIsRefused)
{
    // The formal names are the input vector B and the output matrix M. The second case takes the
    // matrix's name for a vector, so the check has to cover both kinds of table.
    for (const char* declaration : {"Цел B[1..3]", "Вещ M[1..3]", "Цел K[1..2]; Вещ M[1..2,1..2]"}) {
        SCOPED_TRACE(declaration);
        Call p;
        ASSERT_TRUE(p.Enter("P(Вход: Цел N; Вещ B[1..N]; Выход: Вещ M[1..2,1..3])", "16, A", "M")) << p.sink.single().toStdString();
        p.sink.clear();
        EXPECT_FALSE(DeclareTables(Q(declaration), p.store, p.sink));
        const QString name = QString(Q(declaration).contains("B[") ? "B" : "M");
        EXPECT_EQ(p.sink.single(), "Ошибка !\r\rИмя " + name + Q(" уже использовано\rдля описания таблицы."));
        EXPECT_EQ(FindVect(p.store.Vects, p.store.VectCount, u"B"), 1);
        // In the third case K is valid and stands before the fault, so it stays in the store and
        // adds one table to the formal ones.
        EXPECT_EQ(p.store.VectCount + p.store.MatrCount, p.store.ParVectCount + p.store.ParMatrCount +
                                                             (Q(declaration).contains("K[") ? 1 : 0));
    }
}

TEST(ProcedureCall, UnequalVectorLengthsAreRefused)
{
    Call c;
    EXPECT_FALSE(c.Enter(SumHeader, "16, A10", "T"));
    EXPECT_EQ(c.sink.single(), Q("Ошибка !\r\rНе совпадают длины формального\rи фактического параметров-векторов."));
}

// Halves go to the even neighbour: 2.5 arrives as 2, 3.5 as 4 and -0.5 as 0. The text shown for
// the parameter is the rounded number, not the constant as written.
TEST(ProcedureCall, ConstantsToAnIntegerParameterAreRoundedToEven)
{
    for (const auto& [constant, arrives] : {std::pair{"2.5", 2.0L}, {"3.5", 4.0L}, {"-0.5", 0.0L}}) {
        SCOPED_TRACE(constant);
        Call c;
        ASSERT_TRUE(c.Enter("P(Вход: Цел K)", constant, ""));
        EXPECT_EQ(c.store.Vars[1].Value, arrives);
        EXPECT_EQ(c.call.Texts.ActualText[1], QString::number(int(arrives)));
    }
    // A real parameter takes the same constant without rounding.
    Call c;
    ASSERT_TRUE(c.Enter("P(Вход: Вещ R)", "2.5", ""));
    EXPECT_EQ(c.store.Vars[1].Value, 2.5L);
    EXPECT_EQ(c.call.Texts.ActualText[1], "2.5");
}

TEST(ProcedureCall, AnInputAndOutputParameterSharesOneEntry)
{
    Call c;
    ASSERT_TRUE(c.Enter("P(Вход: Цел N; Выход: Цел N)", "I", "N"));
    EXPECT_EQ(c.store.VarCount, 1);
    EXPECT_EQ(c.store.Vars[1].Value, 3);
    EXPECT_EQ(c.call.Header.OutParams[1].LocalIndex, 1);
    EXPECT_EQ(c.call.Header.OutParams[1].InOutFlag, 1);  // still shared when placed again
    c.store.Vars[1].Value = 9;
    ASSERT_TRUE(c.Leave());
    EXPECT_EQ(c.store.Vars[2].Name, "N");
    EXPECT_EQ(c.store.Vars[2].Value, 9);
}

// An index out of range shows its box but does not stop the call, unlike the faults in
// ProcedureCallFaults: Enter succeeds, E stays undefined and F still receives 3.
TEST(ProcedureCall, AnElementOutOfRangeIsSkippedAndTheNextParameterCopied)
{
    Call c;
    EXPECT_TRUE(c.Enter("P(Вход: Цел E, F)", "C[17], I", ""));
    EXPECT_EQ(c.sink.single(), Q("Ошибка !\r\rЗначение индекса массива = 17\rвне допустимых пределов [1..16]."));
    EXPECT_EQ(c.store.Vars[1].Value, UndefValue);
    EXPECT_EQ(c.store.Vars[2].Value, 3);
}

// Index texts are evaluated with the caller's variables, though the store already holds the
// procedure's. With I = 3, A[I+1] reads A[4] = 4, and the output A[I] is written to A[3].
TEST(ProcedureCall, ElementsInAndOutAtTheCallersIndices)
{
    Call c;
    ASSERT_TRUE(c.Enter("P(Вход: Вещ V; Выход: Вещ W)", "A[I+1]", "A[I]"));
    EXPECT_EQ(c.store.Vars[1].Value, 4);
    // The text shows the evaluated index, not the expression.
    EXPECT_EQ(c.call.Texts.ActualText[1], "A[4]");
    c.store.Vars[2].Value = 0.25L;
    ASSERT_TRUE(c.Leave());
    EXPECT_EQ(c.store.Vects[2].Elem[3], 0.25L);
}

// A header, the two actual lists and the one box expected when the call cannot start.
struct CopyFault {
    const char* header;
    const char* inputs;
    const char* outputs;
    const char* message;
};

class ProcedureCallFaults : public testing::TestWithParam<CopyFault> {};

TEST_P(ProcedureCallFaults, OneBoxAndTheCopyStops)
{
    const CopyFault& f = GetParam();
    Call c;
    EXPECT_FALSE(c.Enter(f.header, f.inputs, f.outputs));
    // Comparing through single() checks that the failing step is the only one to report.
    EXPECT_EQ(c.sink.single(), Q(f.message));
}

// Some cases fail when the formal tables are placed: 21 elements, length 0, 11 rows, 12 columns or
// a fifth vector. The others fail when the inputs are matched: their number, type, dimensions,
// sizes, and whether they have a value. The undefined cases use X, M and C, which the constructor
// of Call leaves unset.
INSTANTIATE_TEST_SUITE_P(Calls, ProcedureCallFaults, testing::Values(
    CopyFault{"P(Вход: Цел N, K)", "1, 2, 3", "",
              "Ошибка !\r\rНе совпадает число входных формальных\rи фактических параметров процедуры."},
    CopyFault{"P(Вход: Цел K)", "T", "", "Ошибка !\r\rНе совпадают типы формального и\rфактического параметров."},
    CopyFault{"P(Вход: Вещ K)", "A", "",
              "Ошибка !\r\rНе совпадаeт число измерений формального\rи фактического параметров."},
    CopyFault{"P(Вход: Вещ V[1..2,1..3])", "A", "",
              "Ошибка !\r\rНе совпадаeт число измерений формального\rи фактического параметров."},
    CopyFault{"P(Вход: Вещ K)", "X", "", "Ошибка !\r\rНе определено значение входного\rпараметра процедуры K."},
    CopyFault{"P(Вход: Вещ V[1..2,1..3])", "M", "",
              "Ошибка !\r\rНе определено значение входного параметра\rпроцедуры - элемента матрицы V[1,1]."},
    CopyFault{"P(Вход: Вещ V[1..3,1..3])", "M", "",
              "Ошибка !\r\rНе совпадает число строк формального\rи фактического параметров-матриц."},
    CopyFault{"P(Вход: Вещ V[1..2,1..4])", "M", "",
              "Ошибка !\r\rНе совпадает число столбцов формального\rи фактического параметров-матриц."},
    CopyFault{"P(Вход: Цел C[1..16])", "C", "",
              "Ошибка !\r\rНе определено значение входного параметра\rпроцедуры - элемента вектора C[1]."},
    CopyFault{"P(Вход: Цел C[1..21])", "C", "",
              "Ошибка !\r\rДлина массива = 21 превышает\rпредельно допустимое значение Max = 20."},
    CopyFault{"P(Вход: Цел C[1..0])", "C", "", "Ошибка !\r\rДлина массива = 0 меньше\rдопустимого значения Min = 1."},
    CopyFault{"P(Вход: Вещ V[1..11,1..3])", "M", "",
              "Ошибка !\r\rЧисло строк матрицы = 11 превышает\rпредельно допустимое значение Max = 10."},
    CopyFault{"P(Вход: Вещ V[1..2,1..12])", "M", "",
              "Ошибка !\r\rЧисло столбцов матрицы = 12 превышает\rпредельно допустимое значение Max = 10."},
    CopyFault{"P(Вход: Цел A, B, C, D, E; Вещ F[1..1], G[1..1], H[1..1], J[1..1], K[1..1])",
              "1,2,3,4,5,A,A,A,A,A", "",
              "Ошибка:  слишком много массивов!\r\rЧисло массивов должно быть\rв пределах от  1  до  4."}));

// Enter succeeds because the sizes of an output matrix are not compared until copying out. There
// the 3 rows of R meet the 2 rows of M, while the 3 columns agree.
TEST(ProcedureCall, OutputMatrixOfOtherRowCountNamesBoth)
{
    Call c;
    ASSERT_TRUE(c.Enter("P(Выход: Вещ R[1..3,1..3])", "", "M"));
    EXPECT_FALSE(c.Leave());
    EXPECT_EQ(c.sink.single(), Q("Ошибка !\r\rНе совпадает число строк формального (R)\rи фактического (M) "
                                 "параметров-матриц:\rN_форм = 3\rN_факт = 2"));
}

// The store's prefix a header gives: the names of the variables, vectors and matrices in order. The
// executor places a procedure's parameters twice, when its scheme opens and at the call, so each
// header is placed twice and must give the same prefix without a message.
struct PrefixCase {
    const char* header;
    QStringList vars, vects, matrs;
};

// Without this googletest would print the raw bytes of the struct as the parameter. It finds the
// function by the type's namespace, so both must stay in the same one.
void PrintTo(const PrefixCase& c, std::ostream* out) { *out << c.header; }

class FormalPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(FormalPrefix, PlacedTwiceGivesTheSamePrefix)
{
    const PrefixCase& p = GetParam();
    ValueStore store;
    RecordingSink sink;
    ProcHeader header;
    ASSERT_TRUE(Parsed(Q(p.header), header, sink)) << sink.single().toStdString();
    // The same header object is used in both rounds, so the second one starts with the LocalIndex
    // and InOutFlag values the first left behind.
    for (int placing = 1; placing <= 2; ++placing) {
        SCOPED_TRACE(placing);
        // The second placing must replace the first; if it appended, each name would appear twice
        // or be refused as a duplicate.
        ASSERT_TRUE(AllocateFormalParams(header, store, sink)) << sink.single().toStdString();
        EXPECT_TRUE(sink.messages.empty());
        QStringList vars, vects, matrs;
        for (int v = 1; v <= store.VarCount; ++v)
            vars << store.Vars[v].Name;
        for (int v = 1; v <= store.VectCount; ++v)
            vects << store.Vects[v].Name;
        for (int m = 1; m <= store.MatrCount; ++m)
            matrs << store.Matrs[m].Name;
        EXPECT_EQ(vars, p.vars);
        EXPECT_EQ(vects, p.vects);
        EXPECT_EQ(matrs, p.matrs);
        // Nothing local is declared here, so every variable in the store is a formal one.
        EXPECT_EQ(store.ParVarCount, store.VarCount);
        // Every output parameter names the entry that holds it.
        for (int o = 1; o <= header.OutCount; ++o) {
            // LocalIndex counts within the table of the parameter's own kind, so the kind has to
            // be looked at before the index can be used.
            const FormParam& out = header.OutParams[o];
            const QString held = out.ArrKind == ParamScalar ? store.Vars[out.LocalIndex].Name
                                 : out.ArrKind == KindVector ? store.Vects[out.LocalIndex].Name
                                                             : store.Matrs[out.LocalIndex].Name;
            EXPECT_EQ(held, out.Name);
        }
    }
}

// Outputs follow the inputs, and an output that repeats an input adds no entry: inputs K, N and
// outputs R, N, S give K, N, R, S. The same holds for tables, so in the last case only M is new.
INSTANTIATE_TEST_SUITE_P(Headers, FormalPrefix, testing::Values(
    PrefixCase{SumHeader, {"N", "S"}, {"B"}, {}},
    PrefixCase{"P(Вход: Цел N; Выход: Цел N)", {"N"}, {}, {}},
    PrefixCase{"P(Вход: Цел N; Выход: Цел N, K, L)", {"N", "K", "L"}, {}, {}},
    PrefixCase{"P(Вход: Цел K, N; Выход: Цел R, N; Вещ S)", {"K", "N", "R", "S"}, {}, {}},
    PrefixCase{"P(Вход: Цел N; Вещ B[1..N]; Выход: Цел N; Вещ B[1..N], M[1..2,1..2])", {"N"}, {"B"}, {"M"}}));

// The first header places A, B and V, and the local L follows as variable 3. Placing the shorter
// header drops all three, puts Z first and moves L down to 2.
TEST(AllocateFormalParams, ReplacesThePreviousParametersAndKeepsLocals)
{
    ValueStore store;
    RecordingSink sink;
    ProcHeader header;
    ASSERT_TRUE(Parsed(Q("P(Вход: Цел A, B; Вещ V[1..2])"), header, sink));
    ASSERT_TRUE(AllocateFormalParams(header, store, sink));
    ASSERT_TRUE(DeclareVariables(Q("Вещ L"), store, sink));
    ASSERT_TRUE(Parsed(Q("P(Вход: Цел Z)"), header, sink));
    ASSERT_TRUE(AllocateFormalParams(header, store, sink));
    EXPECT_EQ(store.ParVarCount, 1);
    EXPECT_EQ(store.ParVectCount, 0);
    EXPECT_EQ(store.VarCount, 2);
    EXPECT_EQ(store.Vars[1].Name, "Z");
    EXPECT_EQ(store.Vars[2].Name, "L");
    EXPECT_EQ(store.VectCount, 0);

    // The kept local L now collides with a formal parameter of the same name, so the placing is
    // refused instead of hiding one of them.
    ASSERT_TRUE(Parsed(Q("P(Вход: Цел L)"), header, sink));
    EXPECT_FALSE(AllocateFormalParams(header, store, sink));
    EXPECT_EQ(sink.single(), Q("Ошибка !\r\rИмя формального параметра L уже\rиспользовано для описания переменной."));
}

}  // namespace
