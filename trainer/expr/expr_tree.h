#pragma once
// The expression tree the translator builds and the evaluator walks. A tree is owned through its
// root: releasing the root releases every node below it.

#include "trainer/expr/value_store.h"

#include <cstdint>
#include <memory>

enum NodeKind : std::uint8_t {
    NodeLogic = 0,     // Op: LogicOp; NOT uses Left, AND and OR Left and Right
    NodeRelation = 1,  // Op: RelationCode; Left and Right are arithmetic
    NodeArith = 2,     // Op: the operator character '+', '-', '*', '/', ':' (DIV), '#' (MOD), '^'
    NodeFunc = 3,      // Op: FuncCode; Left is the argument
    NodeConst = 4,     // Const holds the value
    NodeVar = 5,       // Op: 1-based index into the variable table
    NodeVectElem = 6,  // Op: 1-based index into the vector table; Left is the index
    NodeMatrElem = 7,  // Op: 1-based index into the matrix table; Left is the row, Right the column
};

enum LogicOp : std::uint8_t { OpNot = 0, OpAnd = 1, OpOr = 2 };

enum RelationCode : std::uint8_t {
    RelEqual = 0,
    RelLess = 1,
    RelGreater = 2,
    RelNotEqual = 3,
    RelLessEqual = 4,
    RelGreaterEqual = 5,
};

enum FuncCode : std::uint8_t {
    FuncSin, FuncCos, FuncLn, FuncExp, FuncAbs,
    FuncSqrt, FuncArcSin, FuncArcCos, FuncArcTg, FuncSh,
    FuncCh, FuncTh, FuncArSh, FuncArCh, FuncArTh,
    FuncTg, FuncH, FuncTrunc, FuncRound, FuncFrac,
    FuncSgn, FuncDeg, FuncRad, FuncRnd, FuncFact,
    FuncNegate,  // the change of sign written before a sum's first term
};

constexpr int NamedFunctionCount = 25;

// The named constants "_E" and "_PI"; the run-time functions use the same pi.
constexpr Real ConstE = 2.718281828459L;
constexpr Real ConstPi = 3.141592653589L;
constexpr Real HalfPi = 1.5707963267945L;

struct ExprNode {
    std::uint8_t Kind = NodeConst;
    std::uint8_t Op = 0;
    std::unique_ptr<ExprNode> Left;
    std::unique_ptr<ExprNode> Right;
    Real Const = 0;
};

using ExprTree = std::unique_ptr<ExprNode>;

