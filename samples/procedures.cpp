/*
 * Builds the sample lesson on procedures, in which each task pairs a main scheme with one
 * procedure that it calls. Small builders return the procedure schemes, and WithProcedure joins
 * one of them to a problem text, test lines and a main scheme. MarkFive and MarkFour group these
 * variants into questions, and ProcedureLesson puts both marks under one file name. No scheme is
 * run here: the expected values in the test lines are plain text, so a change to a scheme or its
 * inputs has to be carried into them by hand.
 */
#include "samples/sample_lessons.h"

namespace {

// A procedure's name and the order of its parameters stand as separate text in the problem, in the
// Call blocks of `main` and in the header of `procedure`. Nothing here compares them, so a rename
// has to reach all three.
SampleVariant WithProcedure(QStringList problem, QStringList tests, NodeList main, SchemeProgram procedure)
{
    // Variant already puts the main scheme first in Schemes. Appending afterwards keeps the order
    // of main scheme, then procedure, in which the schemes are later laid out and written.
    SampleVariant variant = Variant(std::move(problem), std::move(tests), std::move(main));
    variant.Schemes.push_back(std::move(procedure));
    return variant;
}

// Two numbers' greater or smaller, by `relation`.
SchemeProgram Choice(const QString& name, const QString& relation)
{
    // With ">" the fork leaves the greater number in M, with "<" the smaller. Equal numbers take
    // the No branch, which gives the same value as the Yes branch would.
    return ProcedureScheme(name + "(Вход: Цел A, B; Выход: Цел M)",
                           {If("A " + relation + " B", {Set("M := A")}, {Set("M := B")})});
}

SchemeProgram Factorial()
{
    // For N = 5 the product F goes through 1, 2, 6, 24 and 120. For N = 0 there is nothing to
    // multiply and F keeps its starting 1; the test with N = 0 and the one with N = K = 4, where N
    // - K is 0, both count on that.
    return ProcedureScheme("Fact(Вход: Цел N; Выход: Цел F)",
                           {Vars("I", ""), Set("F := 1"), For("C1", "I", "1", "N", {Set("F := F*I")})});
}

SchemeProgram Power(const QString& name, const QString& expression)
{
    // The scheme declares no variables of its own, so `expression` has to be written in the
    // parameter A. For A = -3, "A*A" gives 9 and "A*A*A" gives -27.
    return ProcedureScheme(name + "(Вход: Цел A; Выход: Цел B)", {Set("B := " + expression)});
}

SchemeProgram Gcd()
{
    // Takes the smaller number from the greater until both are equal. From 12 and 18, B becomes 6,
    // then A becomes 6, and D is 6. Both numbers must be above zero: with A = 0 and B = 5 the
    // subtraction changes nothing and the loop would not end.
    return ProcedureScheme("Nod(Вход: Цел A, B; Выход: Цел D)",
                           {While("C1", "A <> B", {If("A > B", {Set("A := A - B")}, {Set("B := B - A")})}),
                            Set("D := A")});
}

SchemeProgram Rectangle(const QString& name, const QString& expression)
{
    // A, B and P are real, so a caller declares its variables in the second list of Vars. For
    // sides 1.5 and 2, "2*(A+B)" gives 7 and "A*B" gives 3.
    return ProcedureScheme(name + "(Вход: Вещ A, B; Выход: Вещ P)", {Set("P := " + expression)});
}

SampleVariant OfThree(const QString& name, const QString& relation, const QString& what, QStringList tests)
{
    // The first call puts the choice from X and Y into T, the second the choice from T and Z into
    // M: for 1, 5, 3 with ">" T is 5 and M is 5. `name` goes into the problem, both calls and the
    // procedure, so these agree. The tests passed in place the answer in Y, X and Z in turn, so a
    // scheme that ignores one of the numbers fails a line.
    return WithProcedure({"Составьте процедуру " + name + "(Вход: Цел A, B; Выход: Цел M),",
                          "которая находит " + what + " из двух чисел, и с её помощью найдите",
                          what + " M из трёх целых X, Y и Z."},
                         std::move(tests),
                         {Vars("X, Y, Z, T, M", ""), Input("X, Y, Z"),
                          Call(name + "(Вход: Цел X, Y; Выход: Цел T)"), Call(name + "(Вход: Цел T, Z; Выход: Цел M)"),
                          Output("M")},
                         Choice(name, relation));
}

// The nested braces stand, from the outside in, for the list of questions, one question and its
// list of variants. The 3 after the time equals the number of questions, so this mark needs all of
// them.
SampleMark MarkFive()
{
    // For N = 5 and K = 2 the calls give A = 120, B = 2 and C = 6, and C := A/(B*C) reads the old
    // C before replacing it with 10. The least common multiple reads X and Y after Nod, whose
    // scheme changes its own A and B: the expected 12 for 4 and 6, as 4*6/2, holds only if the
    // caller's X and Y keep their values.
    return {5, "10:00", 3,
            {{{OfThree("Max2", ">", "наибольшее",
                       {"X(цел) = 1; Y(цел) = 5; Z(цел) = 3; -> M(цел) = 5",
                        "X(цел) = 9; Y(цел) = 2; Z(цел) = 4; -> M(цел) = 9",
                        "X(цел) = 1; Y(цел) = 2; Z(цел) = 8; -> M(цел) = 8"}),
               OfThree("Min2", "<", "наименьшее",
                       {"X(цел) = 4; Y(цел) = 1; Z(цел) = 3; -> M(цел) = 1",
                        "X(цел) = 2; Y(цел) = 9; Z(цел) = 4; -> M(цел) = 2",
                        "X(цел) = 8; Y(цел) = 2; Z(цел) = -1; -> M(цел) = -1"})}},
             {{WithProcedure({"Составьте процедуру Fact(Вход: Цел N; Выход: Цел F), которая находит N!,",
                              "и с её помощью найдите число сочетаний C = N! / (K! * (N-K)!)."},
                             {"N(цел) = 5; K(цел) = 2; -> C(цел) = 10", "N(цел) = 4; K(цел) = 4; -> C(цел) = 1"},
                             {Vars("N, K, D, A, B, C", ""), Input("N, K"), Set("D := N - K"),
                              Call("Fact(Вход: Цел N; Выход: Цел A)"), Call("Fact(Вход: Цел K; Выход: Цел B)"),
                              Call("Fact(Вход: Цел D; Выход: Цел C)"), Set("C := A/(B*C)"), Output("C")},
                             Factorial()),
               WithProcedure({"Составьте процедуру Sq(Вход: Цел A; Выход: Цел B), которая находит A*A,",
                              "и с её помощью найдите сумму квадратов Z = X*X + Y*Y."},
                             {"X(цел) = 3; Y(цел) = 4; -> Z(цел) = 25", "X(цел) = -1; Y(цел) = 2; -> Z(цел) = 5"},
                             {Vars("X, Y, Z, P, Q", ""), Input("X, Y"), Call("Sq(Вход: Цел X; Выход: Цел P)"),
                              Call("Sq(Вход: Цел Y; Выход: Цел Q)"), Set("Z := P + Q"), Output("Z")},
                             Power("Sq", "A*A"))}},
             {{WithProcedure({"Составьте процедуру Nod(Вход: Цел A, B; Выход: Цел D), которая находит",
                              "наибольший общий делитель двух натуральных чисел, и с её помощью",
                              "найдите наибольший общий делитель D трёх натуральных X, Y и Z."},
                             {"X(цел) = 12; Y(цел) = 18; Z(цел) = 30; -> D(цел) = 6",
                              "X(цел) = 7; Y(цел) = 14; Z(цел) = 21; -> D(цел) = 7"},
                             {Vars("X, Y, Z, T, D", ""), Input("X, Y, Z"), Call("Nod(Вход: Цел X, Y; Выход: Цел T)"),
                              Call("Nod(Вход: Цел T, Z; Выход: Цел D)"), Output("D")},
                             Gcd()),
               WithProcedure({"Составьте процедуру Nod(Вход: Цел A, B; Выход: Цел D), которая находит",
                              "наибольший общий делитель двух натуральных чисел, и с её помощью",
                              "найдите наименьшее общее кратное K натуральных X и Y: K = X*Y / D."},
                             {"X(цел) = 4; Y(цел) = 6; -> K(цел) = 12", "X(цел) = 3; Y(цел) = 5; -> K(цел) = 15"},
                             {Vars("X, Y, D, K", ""), Input("X, Y"), Call("Nod(Вход: Цел X, Y; Выход: Цел D)"),
                              Set("K := X*Y/D"), Output("K")},
                             Gcd())}}}};
}

// Here two of the three questions are enough, and each main scheme makes a single call between its
// input and output, where those for mark 5 call more than once or go on to compute with the
// result.
SampleMark MarkFour()
{
    // A call names the caller's own variables in the places of the header's parameters, so Area's
    // result P arrives in S. SumN adds 1 to N from S = 0, giving 15 for N = 5 and 55 for N = 10.
    return {4, "8:00", 2,
            {{{WithProcedure({"Составьте процедуру Sq(Вход: Цел A; Выход: Цел B), которая находит A*A,",
                              "и с её помощью найдите квадрат Y целого X."},
                             {"X(цел) = 5; -> Y(цел) = 25", "X(цел) = -3; -> Y(цел) = 9"},
                             {Vars("X, Y", ""), Input("X"), Call("Sq(Вход: Цел X; Выход: Цел Y)"), Output("Y")},
                             Power("Sq", "A*A")),
               WithProcedure({"Составьте процедуру Cube(Вход: Цел A; Выход: Цел B), которая находит A*A*A,",
                              "и с её помощью найдите куб Y целого X."},
                             {"X(цел) = 2; -> Y(цел) = 8", "X(цел) = -3; -> Y(цел) = -27"},
                             {Vars("X, Y", ""), Input("X"), Call("Cube(Вход: Цел X; Выход: Цел Y)"), Output("Y")},
                             Power("Cube", "A*A*A"))}},
             {{WithProcedure({"Составьте процедуру Per(Вход: Вещ A, B; Выход: Вещ P), которая находит",
                              "периметр прямоугольника со сторонами A и B, и с её помощью",
                              "найдите периметр P прямоугольника со сторонами X и Y."},
                             {"X(вещ) = 3; Y(вещ) = 4; -> P(вещ) = 14", "X(вещ) = 1.5; Y(вещ) = 2; -> P(вещ) = 7"},
                             {Vars("", "X, Y, P"), Input("X, Y"), Call("Per(Вход: Вещ X, Y; Выход: Вещ P)"),
                              Output("P")},
                             Rectangle("Per", "2*(A+B)")),
               WithProcedure({"Составьте процедуру Area(Вход: Вещ A, B; Выход: Вещ P), которая находит",
                              "площадь прямоугольника со сторонами A и B, и с её помощью",
                              "найдите площадь S прямоугольника со сторонами X и Y."},
                             {"X(вещ) = 3; Y(вещ) = 4; -> S(вещ) = 12", "X(вещ) = 1.5; Y(вещ) = 2; -> S(вещ) = 3"},
                             {Vars("", "X, Y, S"), Input("X, Y"), Call("Area(Вход: Вещ X, Y; Выход: Вещ S)"),
                              Output("S")},
                             Rectangle("Area", "A*B"))}},
             {{WithProcedure({"Составьте процедуру SumN(Вход: Цел N; Выход: Цел S), которая находит",
                              "сумму 1 + 2 + ... + N, и с её помощью найдите такую сумму S для данного N."},
                             {"N(цел) = 5; -> S(цел) = 15", "N(цел) = 10; -> S(цел) = 55"},
                             {Vars("N, S", ""), Input("N"), Call("SumN(Вход: Цел N; Выход: Цел S)"), Output("S")},
                             ProcedureScheme("SumN(Вход: Цел N; Выход: Цел S)",
                                             {Vars("I", ""), Set("S := 0"),
                                              For("C1", "I", "1", "N", {Set("S := S + I")})})),
               WithProcedure({"Составьте процедуру Fact(Вход: Цел N; Выход: Цел F), которая находит",
                              "N! = 1 * 2 * ... * N, и с её помощью найдите F = N! для данного N."},
                             {"N(цел) = 5; -> F(цел) = 120", "N(цел) = 0; -> F(цел) = 1"},
                             {Vars("N, F", ""), Input("N"), Call("Fact(Вход: Цел N; Выход: Цел F)"), Output("F")},
                             Factorial())}}}};
}

}  // namespace

SampleLesson ProcedureLesson()
{
    // Marks are written in the order of this list, so the block of mark 5 precedes that of mark 4
    // in the file.
    return {"7_procedures.prb", SamplePreface("процедуры"), {MarkFive(), MarkFour()}};
}
