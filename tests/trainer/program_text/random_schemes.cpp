/*
 * Builds a random scheme from a seed, with its input values and a test line. The generator draws
 * table sizes and procedure kinds first, then writes the procedures and last the main program,
 * whose calls depend on both. A Scope handed down the recursion says which names may be read,
 * changed or used for loops. The choices are bounded so that loops end, indexes stay inside their
 * tables and divisors are not zero. All draws come from one engine, so adding or moving a draw
 * changes the schemes that existing seeds give.
 */
#include "random_schemes.h"

#include "trainer/scheme/block_grid.h"

#include <random>

namespace {

// The names a scheme's expressions may read, and its tables with their sizes.
struct Scope {
    QStringList Scalars;      // all defined before the random blocks begin
    QStringList Targets;      // scalars that random assignments may change
    // Loops and Counters are kept out of Scalars and Targets, so random expressions do not read
    // them and random assignments cannot keep a loop from ending.
    QStringList Loops;        // for-loop parameters, one per nesting depth
    QStringList Counters;     // while and until counters, one per nesting depth
    // Left empty in procedures, which turns off table elements there and, through Statement, calls
    // as well: a procedure cannot call itself or another one.
    QString Vector;           // цел vector of length Length, or empty
    QString RealVector;       // вещ vector of length Length
    QString Matrix;           // вещ matrix Rows × Columns
    QString WholeMatrix;      // цел matrix Rows × Columns
    int Length = 0;
    int Rows = 0;
    int Columns = 0;
    // In some procedures this is a literal such as 2 instead of a name; ForLoop just pastes it
    // into the loop's text.
    QString Bound;            // a цел scalar never changed, for loop ends
};

// Kind, 0 to 3, picks both the header in MakeProcedure and the argument list in Call, so a change
// to one switch needs the matching change in the other.
struct Procedure {
    QString Name;
    int Kind = 0;
};

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    // Meant for one call per Generator: procedures_ and loops_ are added to and not reset.
    RandomScheme Make()
    {
        RandomScheme scheme;
        // Sizes are drawn once, before any block is written, because the bounds of Q in a
        // procedure's header have to equal those of M in the main program.
        length_ = Pick(3, 5);
        rows_ = Pick(2, 3);
        columns_ = Pick(2, 3);
        const int procedureCount = Pick(0, 2);
        for (int p = 0; p < procedureCount; ++p) {
            const int kind = Pick(0, 3);
            // A kind drawn twice is dropped, so no two procedures share a name: draws 2 and 2 give
            // PC alone, draws 0 and 3 give PA and PD.
            bool taken = false;
            for (const Procedure& procedure : procedures_)
                taken = taken || procedure.Kind == kind;
            if (!taken)
                procedures_.push_back({QString("P") + QString("ABCD")[kind], kind});
        }
        for (const Procedure& procedure : procedures_)
            scheme.Document.Procedures.push_back(MakeProcedure(procedure));
        // MakeMain fills InputValues in the order a, b, x of its input block, so the test line can
        // be put together only afterwards.
        scheme.Document.Main = MakeMain(scheme.InputValues);
        scheme.Document.TestLines = {"a(цел) = " + scheme.InputValues[0] + "; b(цел) = " + scheme.InputValues[1] +
                                     "; x(вещ) = " + scheme.InputValues[2] + "; -> z(вещ) = 0;"};
        return scheme;
    }

private:
    // Both ends are included: Pick(3, 5) takes the engine's number modulo 3 and adds 3. high must
    // not be below low.
    int Pick(int low, int high) { return low + int(random_() % unsigned(high - low + 1)); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }
    // The list must not be empty. The result refers into the list, so with a temporary QStringList
    // it has to be copied or used within the same full expression, as the callers do.
    template <typename T>
    const T& OneOf(const QList<T>& list) { return list[Pick(0, int(list.size()) - 1)]; }

    static ProgramNode Node(int kind, const QString& text) { return ProgramNode{std::uint8_t(kind), text, {}, {}, {}}; }
    static ProgramNode Assign(const QString& target, const QString& value) { return Node(BkAssign, target + " := " + value); }

    // The running number makes loop names differ across the whole document, procedures and main
    // program alike, whatever the prefix.
    QString LoopName(const QString& prefix) { return prefix + QString::number(++loops_); }

    // ---- expressions ----

    QString Constant()
    {
        static const QStringList reals{"0.5", "2.5", "1.25", "0.1", "3.75", "1E-3", "1.5E2", ".5"};
        return Chance(60) ? QString::number(Pick(0, 9)) : OneOf(reals);
    }

    QString Leaf(const Scope& scope)
    {
        // A roll for a table the scope does not have falls through, so in a procedure 4 and 5 end
        // at a scalar too. Indexes are literals drawn within the table's size.
        const int roll = Pick(1, 10);
        if (roll <= 3)
            return Constant();
        if (roll <= 4 && !scope.Vector.isEmpty())
            return scope.Vector + "[" + QString::number(Pick(1, scope.Length)) + "]";
        if (roll <= 5 && !scope.Matrix.isEmpty())
            return scope.Matrix + "[" + QString::number(Pick(1, scope.Rows)) + "," + QString::number(Pick(1, scope.Columns)) + "]";
        return OneOf(scope.Scalars);
    }

    QString Function(const QString& e)
    {
        // Several arguments are wrapped to stay in range: LN and ARCH get at least 1, SQRT at
        // least 0, EXP a value from -1 to 1. For FACT the sine is scaled, cut and made positive:
        // -0.9 gives -4.5, then -4, then 4, so the argument is at most 5.
        switch (Pick(0, 24)) {
        case 0: return "SIN(" + e + ")";
        case 1: return "COS(" + e + ")";
        case 2: return "ABS(" + e + ")";
        case 3: return "SQRT(ABS(" + e + "))";
        case 4: return "ARCTG(" + e + ")";
        case 5: return "EXP(SIN(" + e + "))";
        case 6: return "LN(ABS(" + e + ") + 1)";
        case 7: return "TRUNC(" + e + ")";
        case 8: return "ROUND(" + e + ")";
        case 9: return "FRAC(" + e + ")";
        case 10: return "SGN(" + e + ")";
        case 11: return "H(" + e + ")";
        case 12: return "TH(" + e + ")";
        case 13: return "SH(SIN(" + e + "))";
        case 14: return "CH(COS(" + e + "))";
        case 15: return "DEG(" + e + ")";
        case 16: return "RAD(" + e + ")";
        case 17: return "FACT(ABS(TRUNC(SIN(" + e + ") * 5)))";
        case 18: return "ARCSIN(SIN(" + e + "))";
        case 19: return "ARCCOS(COS(" + e + "))";
        case 20: return "ARSH(" + e + ")";
        case 21: return "ARCH(ABS(" + e + ") + 1)";
        case 22: return "ARTH(ABS(" + e + ") + 1.5)";
        case 23: return "TG(SIN(" + e + "))";
        default: return "(ABS(TRUNC(SIN(" + e + ") * 4)))!";
        }
    }

    // depth limits the nesting: 0 gives a leaf, and a quarter of the other calls stop early as
    // well. random permits RND but is not handed to the operands, so RND can stand only at the top
    // of an assigned value, not inside it or in a condition.
    QString Expr(const Scope& scope, int depth, bool random = false)
    {
        if (depth <= 0 || Chance(25))
            return Leaf(scope);
        // Both operands are drawn before the shape is picked, even for shapes that use left alone.
        // Plain sums paste them without brackets, so precedence decides the meaning: a minus a
        // right side of b + c reads as (a - b) + c.
        const QString left = Expr(scope, depth - 1);
        const QString right = Expr(scope, depth - 1);
        switch (Pick(0, 11)) {
        case 0:
        case 1: return left + " + " + right;
        case 2: return left + " - " + right;
        // The leading minus is bracketed because this text may land right after another operator,
        // as in a - (-b + c).
        case 3: return "(-" + left + " + " + right + ")";
        case 4: return "(" + left + ") * " + right;
        // This shape and the next three guard against undefined results: the divisor here is at
        // least 1, DIV and mod divide by a literal from 2 to 5, and the base of the power is at
        // least 1, so 0.5 and (-1) are valid exponents.
        case 5: return "(" + left + ") / (ABS(" + right + ") + 1)";
        case 6: return "TRUNC(" + left + ") DIV " + QString::number(Pick(2, 5));
        case 7: return "TRUNC(" + left + ") mod " + QString::number(Pick(2, 5));
        case 8: return "(ABS(" + left + ") + 1) ^ " + OneOf(QStringList{"2", "0.5", "3", "(-1)"});
        case 9: return random && Chance(30) ? "RND(" + left + ")" : Function(left);
        case 10: return Function(left);
        default: return "(" + left + " - " + right + ") * 0.5";
        }
    }

    QString Relation(const Scope& scope)
    {
        static const QStringList ops{" = ", " <> ", " < ", " > ", " <= ", " >= "};
        return Expr(scope, 1) + OneOf(ops) + Expr(scope, 1);
    }

    QString Condition(const Scope& scope)
    {
        // Draws 3 to 5 give a bare relation, so about half of the conditions have no AND, or, or
        // NOT.
        switch (Pick(0, 5)) {
        case 0: return "(" + Relation(scope) + ") AND (" + Relation(scope) + ")";
        case 1: return "(" + Relation(scope) + ") or (" + Relation(scope) + ")";
        case 2: return "NOT (" + Relation(scope) + ")";
        default: return Relation(scope);
        }
    }

    // ---- blocks ----

    QString ElementTarget(const Scope& scope)
    {
        // Needs a scope with all four tables. Callers test Vector alone, which is enough because
        // MakeMain names all four and MakeProcedure none.
        const QString row = QString::number(Pick(1, scope.Rows));
        const QString column = QString::number(Pick(1, scope.Columns));
        switch (Pick(0, 3)) {
        case 0: return scope.Vector + "[" + QString::number(Pick(1, scope.Length)) + "]";
        case 1: return scope.RealVector + "[" + QString::number(Pick(1, scope.Length)) + "]";
        case 2: return scope.Matrix + "[" + row + "," + column + "]";
        default: return scope.WholeMatrix + "[" + row + "," + column + "]";
        }
    }

    QString OutputList(const Scope& scope)
    {
        QStringList items;
        for (int n = Pick(1, 3); n > 0; --n) {
            const int roll = Pick(1, 10);
            if (roll <= 5 || scope.Vector.isEmpty())
                items << OneOf(scope.Scalars);
            else if (roll <= 8)
                items << ElementTarget(scope);
            else
                items << OneOf(QStringList{scope.Vector, scope.RealVector, scope.Matrix, scope.WholeMatrix});
        }
        return items.join(", ");
    }

    NodeList ForLoop(const Scope& scope, int depth)
    {
        // Statement makes loops at depths 0 and 1 only, so this index exists, and a nested loop
        // gets another parameter than the loop around it.
        const QString param = scope.Loops[depth];
        QString from, to, step;
        // With a <= test, a zero or negative step has to start above its end, or the loop would
        // not finish. Draw 5 keeps to this: Bound is at most 5 (len in a procedure), so the end is
        // at most 4. Draw 1 runs for 0 and 2, draw 2 for 0.5, 1, 1.5 and 2.
        switch (Pick(0, 6)) {
        case 0: from = "1"; to = scope.Bound; step = "1"; break;
        case 1: from = "0"; to = "3"; step = "2"; break;
        case 2: from = "0.5"; to = "2"; step = "0.5"; break;  // the parameter becomes fractional
        case 3: from = "3"; to = "1"; step = "-1"; break;     // never entered: the test is <= for every step
        case 4: from = "2"; to = "1"; step = "0"; break;
        case 5: from = "5"; to = scope.Bound + " - 1"; step = "-2"; break;
        default: from = "1"; to = "2.5"; step = "1"; break;
        }
        ProgramNode loop = Node(BkLoopHead, "3;" + LoopName("F") + ";" + param + ";" + from + ";" + to + ";" + step);
        loop.Body = Blocks(scope, depth + 1, Pick(1, 3));
        return {loop};
    }

    NodeList CountedLoop(const Scope& scope, int depth, bool until)
    {
        // Both forms make the same number of turns. With times = 2 the until loop has 1 after its
        // first turn, goes on, and stops at 2; the while loop turns at 0 and 1. times starts at 1
        // because an until loop runs its body at least once.
        const QString counter = scope.Counters[depth];
        const QString times = QString::number(Pick(1, 3));
        ProgramNode loop = Node(BkLoopHead, until ? "2;" + LoopName("U") + ";" + counter + " >= " + times
                                                  : "1;" + LoopName("W") + ";" + counter + " < " + times);
        loop.Body = Blocks(scope, depth + 1, Pick(1, 2));
        // The step is the last block of the body, and the counter is set to 0 in front of the
        // loop, as an earlier loop at this depth may have left its own count there.
        loop.Body.push_back(Assign(counter, counter + " + 1"));
        return {Assign(counter, "0"), loop};
    }

    NodeList Call(const Scope& scope)
    {
        const Procedure& procedure = procedures_[std::size_t(Pick(0, int(procedures_.size()) - 1))];
        const QString n = procedure.Name;
        switch (procedure.Kind) {
        case 0: {
            // V[2] exists at each size drawn, as length_ is at least 3. The same variable may
            // serve as input and output: y is in both вещ lists.
            const QString in = OneOf(QStringList{"a", "b", "3", scope.Vector + "[2]"});
            const QString real = OneOf(QStringList{"x", "y", "2.5", scope.RealVector + "[1]"});
            const QString out = OneOf(QStringList{"y", "z", scope.RealVector + "[" + QString::number(scope.Length) + "]"});
            return {Node(BkCall, n + "(Вход: Цел " + in + "; Вещ " + real + "; Выход: Вещ " + out + ")")};
        }
        case 1: {
            const QString in = OneOf(QStringList{"a", "c", scope.Vector + "[1]", "4"});
            const QString out = OneOf(QStringList{"c", "m", scope.Vector + "[2]"});
            return {Node(BkCall, n + "(Вход: Цел " + in + "; Выход: Цел " + out + ")")};
        }
        case 2:
            // The length is passed as a literal because the header's T[1..len] takes its bound
            // from it and has to fit W.
            return {Node(BkCall, n + "(Вход: Цел " + QString::number(scope.Length) + "; Вещ " + scope.RealVector +
                                     "; Выход: Вещ " + OneOf(QStringList{"y", "z"}) + ")")};
        default:
            return {Node(BkCall, n + "(Вход: Вещ " + OneOf(QStringList{"x", "y"}) + "; Выход: Вещ " + scope.Matrix + ")")};
        }
    }

    NodeList Statement(const Scope& scope, int depth)
    {
        const bool deep = depth >= 2;
        // From depth 2 on the roll ends at 9, which rules out loops and leaves forks as the one
        // way to nest. At most 2 of the 9 rolls give a fork, and a fork holds 2 blocks on average,
        // so the nesting dies out.
        const int roll = Pick(1, deep ? 9 : 16);
        if (roll <= 4)
            return {Assign(OneOf(scope.Targets), Expr(scope, 2, true))};
        // A roll whose table or procedure is missing falls to a later test: in a procedure 5
        // becomes an output and 8 a fork.
        if (roll <= 5 && !scope.Vector.isEmpty())
            return {Assign(ElementTarget(scope), Expr(scope, 2, true))};
        if (roll <= 7)
            return {Node(BkOutput, OutputList(scope))};
        if (roll <= 8 && !procedures_.empty() && !scope.Vector.isEmpty())
            return Call(scope);
        if (roll <= 10) {
            ProgramNode fork = Node(BkFork, Condition(scope));
            fork.Yes = Blocks(scope, depth + 1, Pick(0, 2));
            fork.No = Blocks(scope, depth + 1, Pick(0, 2));
            return {fork};
        }
        if (deep)
            return {Assign(OneOf(scope.Targets), Expr(scope, 1))};
        if (roll <= 12)
            return ForLoop(scope, depth);
        return CountedLoop(scope, depth, roll <= 14);
    }

    NodeList Blocks(const Scope& scope, int depth, int count)
    {
        NodeList blocks;
        for (int n = 0; n < count; ++n)
            for (ProgramNode& node : Statement(scope, depth))
                blocks.push_back(std::move(node));
        return blocks;
    }

    // ---- the schemes ----

    QString Size(int n) const { return QString::number(n); }

    SchemeProgram MakeMain(QStringList& inputs)
    {
        Scope scope;
        scope.Scalars = {"a", "b", "c", "m", "n", "x", "y", "z"};
        // n is left out because it is the Bound: a random assignment inside a for loop could
        // otherwise move the loop's end. цел and вещ names are mixed, so a fractional value may be
        // assigned to a цел scalar.
        scope.Targets = {"a", "c", "m", "x", "y", "z"};
        scope.Loops = {"i", "j", "k"};
        scope.Counters = {"p", "q", "r"};
        scope.Vector = "V";
        scope.RealVector = "W";
        scope.Matrix = "M";
        scope.WholeMatrix = "G";
        scope.Length = length_;
        scope.Rows = rows_;
        scope.Columns = columns_;
        scope.Bound = "n";
        SchemeProgram main = EmptyProgram(false);
        NodeList& b = main.Blocks;
        b.push_back(Node(BkVarDecl, "Цел a, b, c, m, n, i, j, k, p, q, r;  Вещ x, y, z;"));
        b.push_back(Node(BkTableDecl, "Цел V[1.." + Size(length_) + "], G[1.." + Size(rows_) + ",1.." + Size(columns_) +
                                          "];  Вещ W[1.." + Size(length_) + "], M[1.." + Size(rows_) + ",1.." +
                                          Size(columns_) + "];"));
        b.push_back(Node(BkInput, "a, b, x"));
        inputs = {QString::number(Pick(-3, 6)), QString::number(Pick(-5, 5)),
                  OneOf(QStringList{"1.5", "-2.25", "0.3", "4", "7.125", "-0.5"})};
        // From here to the fill loops, the remaining scalars and all tables get values, since the
        // random blocks may read them in any order.
        for (const char* name : {"i", "j", "k", "p", "q", "r"})
            b.push_back(Assign(name, "0"));
        b.push_back(Assign("n", QString::number(Pick(1, 3))));
        b.push_back(Assign("c", QString::number(Pick(-4, 9))));
        b.push_back(Assign("m", "a + b"));
        b.push_back(Assign("y", "x * 2 - 1"));
        b.push_back(Assign("z", Constant()));
        ProgramNode fill = Node(BkLoopHead, "3;" + LoopName("F") + ";i;1;" + Size(length_) + ";1");
        // i starts at 1, so x / i has no zero divisor. With a = 2 and length 3, V becomes 0, 2, 4.
        fill.Body = {Assign("V[i]", "i * 2 - a"), Assign("W[i]", "x / i + 0.5")};
        ProgramNode rows = Node(BkLoopHead, "3;" + LoopName("F") + ";i;1;" + Size(rows_) + ";1");
        ProgramNode columns = Node(BkLoopHead, "3;" + LoopName("F") + ";j;1;" + Size(columns_) + ";1");
        // The inner body is filled before columns goes into rows.Body, which takes a copy.
        columns.Body = {Assign("M[i,j]", "i + j / 4"), Assign("G[i,j]", "i * j - b")};
        rows.Body = {columns};
        b.push_back(fill);
        b.push_back(rows);
        for (ProgramNode& node : Blocks(scope, 0, Pick(3, 7)))
            b.push_back(std::move(node));
        // A fixed last output leaves something to compare even when the random blocks print
        // nothing.
        b.push_back(Node(BkOutput, "c, y, z"));
        return main;
    }

    SchemeProgram MakeProcedure(const Procedure& procedure)
    {
        Scope scope;
        scope.Loops = {"t", "t2", "t3"};
        scope.Counters = {"u1", "u2", "u3"};
        scope.Rows = rows_;
        scope.Columns = columns_;
        NodeList b;
        QString header;
        switch (procedure.Kind) {
        case 0:
            header = "(Вход: Цел g; Вещ s; Выход: Вещ res)";
            scope.Scalars = {"g", "s", "res", "w"};
            scope.Targets = {"res", "w", "s"};
            scope.Bound = "2";
            b.push_back(Node(BkVarDecl, "Цел t, t2, t3, u1, u2, u3;  Вещ w;"));
            b.push_back(Assign("res", "s + g"));
            b.push_back(Assign("w", Expr(scope, 2)));
            break;
        case 1:
            header = "(Вход: Цел e; Выход: Цел e)";
            scope.Scalars = {"e", "w"};
            scope.Targets = {"e", "w"};
            scope.Bound = "1";
            b.push_back(Node(BkVarDecl, "Цел t, t2, t3, u1, u2, u3;  Вещ w;"));
            // w is taken from e as passed in, so it has to come before e changes: e = 3 gives w =
            // 1.5 and then e = 5.
            b.push_back(Assign("w", "e / 2"));
            b.push_back(Assign("e", "e * 2 - 1"));
            break;
        case 2: {
            header = "(Вход: Цел len; Вещ T[1..len]; Выход: Вещ sum)";
            scope.Scalars = {"len", "sum", "w"};
            scope.Targets = {"sum", "w"};
            scope.Bound = "len";
            b.push_back(Node(BkVarDecl, "Цел t, t2, t3, u1, u2, u3;  Вещ w;"));
            b.push_back(Assign("sum", "0"));
            b.push_back(Assign("w", "1"));
            ProgramNode loop = Node(BkLoopHead, "3;" + LoopName("S") + ";t;1;len;1");
            // The element is cleared after it is added, so whether the caller's W keeps its values
            // shows in later reads of W.
            loop.Body = {Assign("sum", "sum + T[t] * w"), Assign("T[t]", "0")};
            b.push_back(loop);
            break;
        }
        default: {
            header = "(Вход: Вещ v; Выход: Вещ Q[1.." + Size(rows_) + ",1.." + Size(columns_) + "])";
            scope.Scalars = {"v", "w"};
            scope.Targets = {"w"};
            scope.Bound = "2";
            b.push_back(Node(BkVarDecl, "Цел t, t2, t3, u1, u2, u3;  Вещ w;"));
            b.push_back(Assign("w", "v"));
            ProgramNode rows = Node(BkLoopHead, "3;" + LoopName("R") + ";t;1;" + Size(rows_) + ";1");
            ProgramNode columns = Node(BkLoopHead, "3;" + LoopName("C") + ";t2;1;" + Size(columns_) + ";1");
            // Sets all elements of the output table: v = 2 gives Q[1,1] = 3 and Q[2,1] = 5.
            columns.Body = {Assign("Q[t,t2]", "v * t + t2")};
            rows.Body = {columns};
            b.push_back(rows);
            break;
        }
        }
        // Position 1 is just behind the declaration and ahead of the blocks added above. Inserting
        // at the same place each time reverses the order of the names, which makes no difference
        // for zeros.
        for (const char* name : {"t", "t2", "t3", "u1", "u2", "u3"})
            b.insert(b.begin() + 1, Assign(name, "0"));
        // Starting at depth 1 leaves a procedure one level of random loops, where the main program
        // has two.
        for (ProgramNode& node : Blocks(scope, 1, Pick(1, 3)))
            b.push_back(std::move(node));
        SchemeProgram program = EmptyProgram(true, procedure.Name + header);
        program.Blocks = std::move(b);
        return program;
    }

    std::mt19937 random_;
    std::vector<Procedure> procedures_;
    int length_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    int loops_ = 0;
};

}  // namespace

// A new Generator for each call, so no names or procedures carry over from one scheme to the next.
RandomScheme MakeRandomScheme(unsigned seed) { return Generator(seed).Make(); }
