#pragma once
// The value store of the running scheme: scalar variables, vectors and matrices of the types
// цел and вещ, the table declarations they are allocated from, and the saved copy of the
// caller's store while a procedure runs. Tables are indexed from 1; entry 0 is never used.

#include "trainer/base/message_sink.h"
#include "trainer/base/real.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

constexpr Real UndefValue = 1e20L;
constexpr Real DefinedLimit = 9.99e19L;

constexpr int MaxVars = 50;
constexpr int MaxVects = 4;
constexpr int MaxMatrs = 4;
constexpr int MaxTables = 4;
constexpr int MaxVectLen = 20;
constexpr int MaxMatrDim = 10;

enum VarTypeCode : std::uint8_t { TypeInt = 1, TypeReal = 2 };
enum ArrKindCode : std::uint8_t { KindVector = 2, KindMatrix = 3 };

struct VarElem {
    QString Name;
    std::uint8_t VarType = TypeInt;
    Real Value = UndefValue;
};

struct VectElem {
    QString Name;
    std::uint8_t VarType = TypeInt;
    std::int32_t Len = 0;
    std::array<Real, MaxVectLen + 1> Elem{};  // 1..Len
};

struct MatrElem {
    QString Name;
    std::uint8_t VarType = TypeInt;
    std::uint8_t RowCount = 0;
    std::uint8_t ColCount = 0;
    std::array<std::array<Real, MaxMatrDim + 1>, MaxMatrDim + 1> Elem{};  // [1..RowCount][1..ColCount]
};

struct ArrElem {
    QString Name;
    std::uint8_t ArrKind = KindVector;
    std::uint8_t VarType = TypeInt;
    std::uint8_t Dim1 = 0;
    std::uint8_t Dim2 = 0;
};

// The parts of the store that a procedure call saves and restores.
struct StoreTables {
    std::array<VarElem, MaxVars + 1> Vars{};
    int VarCount = 0;
    std::array<VectElem, MaxVects + 1> Vects{};
    int VectCount = 0;
    std::array<MatrElem, MaxMatrs + 1> Matrs{};
    int MatrCount = 0;
};

struct ValueStore : StoreTables {
    std::array<ArrElem, MaxTables + 1> Tables{};
    int TableCount = 0;
    int ParVarCount = 0;
    int ParVectCount = 0;
    int ParMatrCount = 0;
};

inline bool IsDefined(Real value) { return value < DefinedLimit; }

// Whether two texts hold the same characters. Names and block texts are a few characters long and a
// run compares them at every evaluation: compared in place, they cost a fraction of a call into the
// string library's general comparison.
inline bool SameChars(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// Forgets all variables and tables: every count becomes 0 and the table declarations are reset.
inline void ClearStore(ValueStore& store)
{
    store.VarCount = store.VectCount = store.MatrCount = store.TableCount = 0;
    store.ParVarCount = store.ParVectCount = store.ParMatrCount = 0;
    for (ArrElem& table : store.Tables)
        table = ArrElem{};
}

// The variable, vector and matrix tables a name is looked up in and an expression is translated
// and evaluated against: the store's own, the saved caller's, or a procedure header's size
// variables. Entry 0 of each span is never used; counts beyond a span are never read.
struct ExprTables {
    std::span<const VarElem> Vars;
    int VarCount = 0;
    std::span<const VectElem> Vects;
    int VectCount = 0;
    std::span<const MatrElem> Matrs;
    int MatrCount = 0;
};

ExprTables TablesOf(const StoreTables& store);

// 1-based index of the first entry named `name` among entries 1..count, or 0. When found and
// `report` is given, the message that the name is already taken is shown there first.
int FindVar(std::span<const VarElem> table, int count, QStringView name, MessageSink* report = nullptr);
int FindVect(std::span<const VectElem> table, int count, QStringView name, MessageSink* report = nullptr);
int FindMatr(std::span<const MatrElem> table, int count, QStringView name, MessageSink* report = nullptr);
int FindTable(std::span<const ArrElem> table, int count, QStringView name, MessageSink* report = nullptr);
// Whether a formal vector or matrix parameter of the running procedure is named `name`; reported,
// when `report` is given, as a name taken by a table.
bool IsTableParameter(const ValueStore& store, QStringView name, MessageSink* report = nullptr);

// How a stored table element reads: a цел element as its value rounded to the nearest integer
// (ties to even), nothing when that lies outside the 32-bit signed range; a вещ element as stored.
std::optional<Real> ReadElement(std::uint8_t varType, Real stored);
