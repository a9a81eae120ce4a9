#pragma once
// A store with a few declared names for the translator and evaluator tests, and helpers that run
// one text through them with a fresh recording sink.

#include "trainer/expr/evaluator.h"
#include "trainer/base/message_sink.h"
#include "trainer/expr/translator.h"
#include "trainer/expr/value_store.h"

#include <QString>
#include <initializer_list>

inline void AddVar(ValueStore& store, const QString& name, std::uint8_t type, Real value)
{
    store.Vars[++store.VarCount] = VarElem{name, type, value};
}

// Scalars X=3, Y=4, A=2, E=1, x=0.5, I=2.5 (цел), ABCDEFGH=8, _E=7 and the undefined U and Z;
// the цел vector B[1..16] (B[k] = 10k except B[2]=2.5, B[3]=3.5, B[4]=3E9, B[5] undefined);
// the вещ vector V[1..3] = 1.5, 2.5, undefined; the вещ matrix M[1..2,1..3] with
// M[i,j] = 10i + j except the undefined M[2,3].
inline ValueStore ExampleStore()
{
    ValueStore store;
    AddVar(store, "X", TypeReal, 3);
    AddVar(store, "Y", TypeReal, 4);
    AddVar(store, "A", TypeInt, 2);
    AddVar(store, "E", TypeInt, 1);
    AddVar(store, "x", TypeReal, 0.5L);
    AddVar(store, "I", TypeInt, 2.5L);
    AddVar(store, "ABCDEFGH", TypeInt, 8);
    AddVar(store, "_E", TypeInt, 7);
    AddVar(store, "U", TypeReal, UndefValue);
    AddVar(store, "Z", TypeReal, 1e25L);

    VectElem& b = store.Vects[++store.VectCount];
    b.Name = "B";
    b.VarType = TypeInt;
    b.Len = 16;
    for (int k = 1; k <= MaxVectLen; ++k)
        b.Elem[k] = 10 * k;
    b.Elem[2] = 2.5L;
    b.Elem[3] = 3.5L;
    b.Elem[4] = 3e9L;
    b.Elem[5] = UndefValue;

    VectElem& v = store.Vects[++store.VectCount];
    v.Name = "V";
    v.VarType = TypeReal;
    v.Len = 3;
    v.Elem[1] = 1.5L;
    v.Elem[2] = 2.5L;
    v.Elem[3] = UndefValue;

    MatrElem& m = store.Matrs[++store.MatrCount];
    m.Name = "M";
    m.VarType = TypeReal;
    m.RowCount = 2;
    m.ColCount = 3;
    for (int i = 1; i <= MaxMatrDim; ++i)
        for (int j = 1; j <= MaxMatrDim; ++j)
            m.Elem[i][j] = 10 * i + j;
    m.Elem[2][3] = UndefValue;
    return store;
}

// One evaluation engine over the example store, as a block statement would use it.
struct ExprEngine {
    ValueStore store = ExampleStore();
    RecordingSink sink;
    EvalContext context{store, sink};

    ArithResult Arith(const QString& text)
    {
        sink.clear();
        return EvaluateText(context, text);
    }

    LogicResult Condition(const QString& text)
    {
        sink.clear();
        return EvaluateCondition(context, text);
    }
};
