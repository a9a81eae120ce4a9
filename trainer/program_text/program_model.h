#pragma once
// A scheme with its procedures read for writing as program text: every block's text translated by
// the trainer's own translator against the names declared before it, the names resolved, and for
// each цел variable whether it only ever holds whole numbers (so that a program may keep it in an
// integer type). A block that does not translate is refused with the trainer's message.

#include "trainer/base/message_sink.h"
#include "trainer/base/real.h"
#include "trainer/statements/edit_session.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// An expression as the translator built it, with each name written out.
struct CodeExpr {
    std::uint8_t Kind = 0;  // NodeKind
    std::uint8_t Op = 0;
    QString Name;  // NodeVar, NodeVectElem, NodeMatrElem
    Real Const = 0;
    std::shared_ptr<const CodeExpr> Left;
    std::shared_ptr<const CodeExpr> Right;
};
using CodeExprPtr = std::shared_ptr<const CodeExpr>;

// A variable or table of one scheme.
struct CodeName {
    QString Name;
    std::uint8_t ArrKind = 1;  // 1 scalar, 2 vector, 3 matrix
    std::uint8_t VarType = 1;  // 1 цел, 2 вещ
    int Dim1 = 0;              // a vector's length or a matrix's rows
    int Dim2 = 0;              // a matrix's columns
    bool Whole = false;        // a цел scalar, or a цел table, that only ever holds whole numbers
    bool operator==(const CodeName&) const = default;
};

// One item of an input, output or parameter list.
struct CodeItem {
    QString Name;            // empty for a constant
    std::uint8_t Kind = 0;   // ItemKind
    Real Const = 0;
    CodeExprPtr Index1;      // an element's indices; none for a whole variable or table
    CodeExprPtr Index2;
    bool Element() const { return bool(Index1); }
};

struct CodeStmt;
using CodeBlock = std::vector<CodeStmt>;

enum class StmtKind : std::uint8_t { Input, Output, Assign, Call, Fork, While, Until, For, Declaration };

struct CodeStmt {
    StmtKind Kind = StmtKind::Assign;
    QString Text;              // the block's text as the scheme has it
    CodeItem Target;           // an assignment's target
    CodeExprPtr Expr;          // an assignment's value; a branch's or a loop's condition
    std::vector<CodeItem> Items;  // input and output lists; a call's input actual parameters
    std::vector<CodeItem> Outs;   // a call's output actual parameters
    int Procedure = 0;         // a call's procedure, 1-based in CodeDocument::Procedures
    QString Param;             // a for loop's parameter, start, end and step
    CodeExprPtr From, To, Step;
    CodeBlock Yes, No, Body;
};

// A formal parameter as the procedure's header gives it.
struct CodeParam {
    QString Name;
    bool In = false;
    bool Out = false;  // both for a parameter that is input and output
};

struct CodeProgram {
    QString Name;                 // a procedure's name; empty for the main scheme
    std::vector<CodeParam> Params;  // in the order of the header: inputs, then outputs not shared
    QStringList Inputs;   // the formal input parameters in the order of the header, as a call lists its actuals
    QStringList Outputs;  // the formal output parameters likewise
    std::vector<CodeName> Names;  // formal parameters first, then the declared names, in order
    CodeBlock Blocks;

    const CodeName* Find(const QString& name) const;
    CodeName* Find(const QString& name);
};

struct CodeDocument {
    CodeProgram Main;
    std::vector<CodeProgram> Procedures;
};

// The document read for writing; nothing, with one error box naming the block and quoting the
// trainer's message, when a block does not translate.
std::optional<CodeDocument> ReadCodeDocument(const SchemeDocument& document, MessageSink& sink);

// Whether an expression gives whole numbers only, given which scalars hold whole numbers.
bool WholeExpr(const CodeExpr& expr, const CodeProgram& program);
