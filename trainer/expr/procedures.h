#pragma once
// Procedures: the header of a procedure's scheme «Sum(Вход: Цел N; Вещ B[1..N]; Выход: Вещ S)»,
// the call «Sum(Вход: Цел 16; Вещ A; Выход: Вещ Total)», the formal parameters at the head of the
// procedure's store, and the copying of values in at the start and out at the end. Parameters
// pass by value both ways; while the procedure runs the caller's store waits in SavedStore.

#include "trainer/expr/eval_context.h"
#include "trainer/expr/item_list.h"
#include "trainer/base/message_sink.h"
#include "trainer/expr/value_store.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

constexpr int MaxFormParams = 20;  // per direction
constexpr std::uint8_t ParamScalar = 1;  // beside KindVector and KindMatrix

struct FormParam {
    QString Name;
    std::uint8_t ArrKind = KindVector;  // ParamScalar, KindVector or KindMatrix
    std::uint8_t VarType = TypeInt;
    QString SizeText1;  // a vector's length or a matrix's row count: the text after "1.."
    QString SizeText2;  // a matrix's column count
    std::uint8_t LocalIndex = 0;  // the parameter's entry in Vars, Vects or Matrs while the procedure runs
    std::uint8_t InOutFlag = 0;   // an output parameter that is also an input parameter
};

struct ProcHeader {
    QString ProcName;
    std::array<FormParam, MaxFormParams + 1> InParams{};  // 1..InCount
    int InCount = 0;
    std::array<FormParam, MaxFormParams + 1> OutParams{};  // 1..OutCount
    int OutCount = 0;
    // The integer scalar input parameters, against which size expressions are translated.
    std::array<VarElem, MaxFormParams + 1> SizeVars{};
    int SizeVarCount = 0;
};

// What the parameter window shows for parameters 1..20 of the direction copied last.
struct ParamTexts {
    std::array<QString, MaxFormParams + 1> FormalText{};
    std::array<QString, MaxFormParams + 1> ActualText{};
    std::array<Real, MaxFormParams + 1> ParamValue{};
};

// Everything one call keeps from its call block to the procedure's end.
struct ProcCall {
    ProcHeader Header;
    ItemList ActualIn;   // items of the caller's store, with their constants
    ItemList ActualOut;
    StoreTables SavedStore;  // the caller's variables and tables while the procedure runs
    ParamTexts Texts;
};

// «Name(...)»: the name before "(" and the text between it and the last ")", so that size
// expressions may hold brackets; without a ")" the text after "(".
struct Parenthesised {
    QString Name;  // before "(", the whole text when there is none
    QString Inner;
    bool MissingClose = false;  // text follows "(" but no ")" closes it
};
Parenthesised SplitParenthesised(const QString& text);

struct InOutTexts {
    QString In;   // after "Вход:" up to "Выход:" or the end
    QString Out;  // after "Выход:"
};
InOutTexts SplitInOut(const QString& text);

// The header as far as it could be read; the first fault, a repeated name included, is reported and
// it is not Ok.
struct ParsedHeader {
    ProcHeader Header;
    bool Ok = false;
};
ParsedHeader ParseProcHeader(const QString& text, MessageSink& sink);

// The name a procedure header gives; nothing, with the header's fault reported, when it does not pass.
std::optional<QString> HeaderProcName(const QString& text, MessageSink& sink);

struct CallText {
    bool Ok = false;
    QString Name;
    QString InIntList, InRealList, OutIntList, OutRealList;
};
CallText ParseCallText(const QString& text, MessageSink& sink);

// Puts the formal parameters at the head of the store, after removing the previous ones, and sets
// every LocalIndex. An output parameter named like an input parameter shares its entry. Placing the
// same header again gives the same prefix.
bool AllocateFormalParams(ProcHeader& header, ValueStore& store, MessageSink& sink);

// Evaluates the size texts of a table parameter in the procedure's store (context.Store) and
// gives its entry that length, or those row and column counts.
bool SetFormalSizes(EvalContext& context, const FormParam& param);

// context.Store is the procedure's store; the actual parameters live in call.SavedStore. An actual
// element whose index is out of range is reported and skipped; any other fault ends the copy.
bool CopyInParams(EvalContext& context, ProcCall& call);
bool CopyOutParams(EvalContext& context, ProcCall& call);
