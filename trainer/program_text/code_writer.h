#pragma once
// The walk shared by the four languages: a scheme's blocks in order, each expression by its tree
// with the brackets its language needs, the names renamed where they are words of the language,
// and the small helpers the program uses collected so that each is written once at the top. A
// language says how each construct is spelled.

#include "trainer/program_text/program_model.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <map>

// What an expression is written as, and how tightly it binds.
struct ExprText {
    QString Text;
    int Precedence = 0;
};

// Precedence levels, loosest first.
enum Precedence : int {
    PrecOr = 1,
    PrecAnd = 2,
    PrecNot = 3,
    PrecRelation = 4,
    PrecSum = 5,
    PrecProduct = 6,
    PrecUnary = 7,
    PrecPrimary = 8,
};

// A helper a program may need, written once at its top.
enum class Helper {
    Format, ReadWhole, IntDiv, IntMod, Power, ArcSin, ArcCos, Sh, Ch, Th, ArSh, ArCh, ArTh, Tg, H, Frac, Sgn,
    Deg, Rad, Rnd, Fact, Whole,
};
constexpr int LastHelper = int(Helper::Whole);

class CodeWriter {
public:
    explicit CodeWriter(const CodeDocument& doc) : doc_(doc) {}
    virtual ~CodeWriter() = default;

    // With `finalValues`, the main program ends by writing every variable and table element of its
    // store, one "name = value" line each after a line "#final", for the programs' check by the engine.
    QString Write(bool finalValues);

protected:
    // ---- what a language spells ----
    virtual QStringList Keywords() const = 0;  // words a name may not be
    virtual bool CaseBlind() const { return false; }
    virtual int IndentWidth() const { return 4; }
    virtual QString LineComment(const QString& text) const = 0;
    // The helper's name in the program: by default the short lower-case one ("idiv", "arcsin").
    virtual QString HelperName(Helper helper) const;
    virtual QStringList HelperText(Helper helper) = 0;  // marks the helpers it uses
    // The whole program: the helpers' texts, the procedures and the main program, each a list of lines.
    virtual QStringList Assemble(const QStringList& helpers, const QList<QStringList>& procedures,
                                 const QStringList& main) = 0;

    virtual QString Number(Real value, bool whole) const = 0;
    virtual ExprText Arith(const CodeExpr& expr, const ExprText& left, const ExprText& right) = 0;
    virtual ExprText Function(const CodeExpr& expr, const ExprText& argument) = 0;
    // The six relations' signs in the order of the translator's operators (=, <, >, <>, <=, >=).
    virtual const char* const* RelationSigns() const;
    virtual ExprText Logic(int op, const ExprText& left, const ExprText& right) = 0;
    // Whether a matrix element is written a[i][j] rather than a[i, j].
    virtual bool NestedIndices() const { return false; }
    QString ElementText(const QString& name, const QString& i, const QString& j) const;
    ExprText Relation(int op, const ExprText& left, const ExprText& right) const;
    virtual QString RoundText(const QString& text) const = 0;  // to the nearest whole, ties to even

    virtual void WriteProgram(const CodeProgram& program) = 0;  // into lines_
    virtual void Input(const CodeStmt& stmt) = 0;
    virtual void Output(const CodeStmt& stmt) = 0;
    virtual void Assign(const CodeItem& target, const CodeExpr& expr) = 0;
    virtual void Call(const CodeStmt& stmt) = 0;
    virtual void Fork(const CodeStmt& stmt) = 0;
    virtual void While(const CodeStmt& stmt) = 0;
    virtual void Until(const CodeStmt& stmt) = 0;
    virtual void For(const CodeStmt& stmt) = 0;
    virtual void FinalValues(const CodeProgram& program) = 0;

    // ---- what every language uses ----
    void Line(const QString& text) { lines_ << QString(indent_ * IndentWidth(), ' ') + text; }
    void Indent() { ++indent_; }
    void Outdent() { --indent_; }
    void Block(const CodeBlock& block);
    QString Use(Helper helper);  // the helper's name; it is written at the top
    bool Used(Helper helper) const { return used_.contains(int(helper)); }

    ExprText Expr(const CodeExpr& expr);
    QString Text(const CodeExpr& expr) { return Expr(expr).Text; }
    // The text of `part`, in brackets when it binds looser than `least`.
    static QString Bound(const ExprText& part, int least);
    bool Whole(const CodeExpr& expr) const { return WholeExpr(expr, *program_); }
    // An index: rounded to the nearest whole unless it is whole already.
    QString Index(const CodeExpr& expr);
    // The element or variable an item stands for.
    QString ItemText(const CodeItem& item);
    // The name shown for an item in an output line, its indices as whole numbers: pieces of text
    // ("B[") and of expression (the index).
    struct Piece {
        QString Text;
        bool Literal = true;
    };
    std::vector<Piece> ShownName(const CodeItem& item);

    const CodeName& NameOf(const QString& name) const;
    QString Name(const QString& name) const;  // renamed where it clashes
    QString ProcName(const CodeProgram& procedure) const;  // likewise
    const CodeProgram& Program() const { return *program_; }
    const CodeDocument& Doc() const { return doc_; }
    const CodeProgram& ProcedureOf(const CodeStmt& call) const { return doc_.Procedures[call.Procedure - 1]; }
    // Whether the program's blocks store into `name` (assignment, input, loop parameter, call output).
    static bool Stores(const CodeBlock& block, const QString& name);
    // The loop name of a loop's text, for the comment above it.
    static QString LoopComment(const CodeStmt& stmt);
    // The shortest decimal text that reads back as `value` in a number of `bits` mantissa bits.
    static QString ShortestText(Real value, bool doublePrecision);
    // One parameter of a call in a language that passes outputs by reference, in the order of the
    // procedure's parameters: what is passed, or the temporary that stands for the output actual
    // when the actual cannot be passed as it is (another type, or an input given separately).
    struct TypedArg {
        const CodeName* Formal = nullptr;
        bool ByReference = false;
        QString Value;         // passed as it is; or the temporary's first value (shared parameters)
        bool Temporary = false;
        QString Target;        // the output actual the temporary is stored into
    };
    std::vector<TypedArg> TypedArgs(const CodeStmt& call);
    // Whether a scalar or element item has the type of a formal parameter: both whole, or both real.
    bool SameType(const CodeItem& actual, const CodeName& formal);
    // The comments that say which names were renamed.
    QStringList RenameNotes() const;

    QStringList lines_;

private:
    QString WriteAll(bool finalValues);
    void Rename();
    const CodeDocument& doc_;
    const CodeProgram* program_ = nullptr;
    int indent_ = 0;
    QSet<int> used_;
    std::map<const CodeProgram*, std::map<QString, QString>> renamed_;
    std::map<QString, QString> renamedProcs_;
    QStringList notes_;
};
