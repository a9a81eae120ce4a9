/*
 * Searches the store's 1-based tables by name and turns stored elements into the values they read
 * as. The Find functions share one linear search and one report path, differing only in the table
 * and the ending of the message, and nothing here changes a table.
 */
#include "trainer/expr/value_store.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Linear search over entries 1..count, never past the end of the table.
template <typename Elem>
int FindByName(std::span<const Elem> table, int count, QStringView name)
{
    // Entry 0 is unused, so the last usable index is size - 1. A count of 60 against a span of 51
    // stops at 50, and an empty span gives -1, which skips the loop and returns 0.
    const int last = std::min(count, int(table.size()) - 1);
    for (int i = 1; i <= last; ++i)
        if (SameChars(table[i].Name, name))  // a kept translation looks its names up at every evaluation
            return i;
    return 0;
}

// `usedFor` ends the report; it becomes a string only when a report is shown.
template <typename Elem>
int FindAndReport(std::span<const Elem> table, int count, QStringView name, MessageSink* report,
                  const char* usedFor)
{
    const int index = FindByName(table, count, name);
    if (index != 0 && report)
        report->error("Ошибка !\r\rИмя " + name.toString() + QString::fromUtf8(usedFor));
    return index;
}

constexpr const char* UsedForTable = " уже использовано\rдля описания таблицы.";

}  // namespace

// The spans point into `store` while the counts are copied: the result must not outlive the store,
// and entries declared later need a fresh call.
ExprTables TablesOf(const StoreTables& store)
{
    return {store.Vars, store.VarCount, store.Vects, store.VectCount, store.Matrs, store.MatrCount};
}

int FindVar(std::span<const VarElem> table, int count, QStringView name, MessageSink* report)
{
    return FindAndReport(table, count, name, report, " уже использовано\rдля описания переменной.");
}

int FindVect(std::span<const VectElem> table, int count, QStringView name, MessageSink* report)
{
    return FindAndReport(table, count, name, report,
                         " уже использовано для\rописания одномерного массива (вектора).");
}

int FindMatr(std::span<const MatrElem> table, int count, QStringView name, MessageSink* report)
{
    return FindAndReport(table, count, name, report,
                         " уже использовано для\rописания двумерного массива (матрицы).");
}

int FindTable(std::span<const ArrElem> table, int count, QStringView name, MessageSink* report)
{
    return FindAndReport(table, count, name, report, UsedForTable);
}

bool IsTableParameter(const ValueStore& store, QStringView name, MessageSink* report)
{
    // Only the leading entries up to the parameter counts are searched, so formal parameters must
    // stand before local tables in both arrays.
    const bool found = FindByName<VectElem>(store.Vects, store.ParVectCount, name) != 0 ||
                       FindByName<MatrElem>(store.Matrs, store.ParMatrCount, name) != 0;
    if (found && report)
        report->error("Ошибка !\r\rИмя " + name.toString() + QString::fromUtf8(UsedForTable));
    return found;
}

std::optional<Real> ReadElement(std::uint8_t varType, Real stored)
{
    if (varType != TypeInt)
        return stored;
    // The range test applies to the rounded value: 2147483647.4 passes as 2147483647. UndefValue,
    // 1e20, gives nothing here, whereas the вещ branch above hands it back unchanged.
    const Real rounded = std::nearbyint(stored);
    // Written so that a NaN fails the test as well.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return rounded;
}
