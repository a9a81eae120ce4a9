#pragma once
// A trainer context with a recording sink and a few declared names, as the executor would have it
// after passing the declaration blocks of a scheme.

#include "trainer/expr/declarations.h"
#include "trainer/statements/block_statements.h"

#include <QString>

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// цел i, k, X; вещ Y, Z, R; цел B[1..16]; вещ M[1..2,1..3]. i = 3, Y = 1.5, B[k] = 10k.
struct Trainer {
    RecordingSink sink;
    TrainerContext context{sink};

    Trainer()
    {
        DeclareVariables(Q("Цел i, k, X; Вещ Y, Z, R"), context.Store, sink);
        DeclareTables(Q("Цел B[1..16]; Вещ M[1..2,1..3]"), context.Store, sink);
        Var("i").Value = 3;
        Var("Y").Value = 1.5L;
        for (int k = 1; k <= 16; ++k)
            context.Store.Vects[1].Elem[k] = 10 * k;
    }

    VarElem& Var(const char* name)
    {
        return context.Store.Vars[FindVar(context.Store.Vars, context.Store.VarCount, Q(name))];
    }
};
