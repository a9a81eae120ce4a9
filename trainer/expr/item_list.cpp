/*
 * Turns a written list such as «X, B[i], 5» into items that refer to a store's tables by number,
 * and later finds the value behind an item. Parsing fixes the table number but keeps the index
 * texts unevaluated. EvalItemIndices computes them when the element is used, and its result goes
 * to ElementText for display and to ItemValue for access. Item numbers are positions in the tables
 * given to the parser, so the later steps need tables laid out in the same order.
 */
#include "trainer/expr/item_list.h"

#include "trainer/expr/evaluator.h"
#include "trainer/expr/names.h"
#include "trainer/base/number_format.h"
#include "trainer/base/sized_name.h"
#include "trainer/expr/number_text.h"
#include "trainer/base/text_pos.h"
#include "trainer/expr/translator.h"

#include <algorithm>
#include <cmath>

namespace {

// A number is tried before a name; the two cannot be confused, since a name may not start with a
// digit, a sign or a point. An empty piece, as between two commas, is neither and is reported by
// CheckName.
bool AppendPlainItem(QString name, bool constantsAllowed, const StoreTables& tables, ItemList& list,
                     MessageSink& sink)
{
    name = text::Trim(name);
    if (constantsAllowed) {
        if (const NumberText<Real> number = ScanRealText(name); number.ErrorPos == 0) {
            // The item is appended under the number the constant is about to get, and the count
            // grows only once that has succeeded, so a refused item leaves no stray constant
            // behind.
            const int constNumber = list.Consts.Count + 1;
            if (!AppendItem(list.List, InOutElem{ItemConst, std::uint8_t(constNumber), {}, {}}, sink))
                return false;
            list.Consts.Values[++list.Consts.Count] = number.Value;
            return true;
        }
    }
    const std::optional<QString> checked = CheckName(name, NameKind::Variable, sink);
    if (!checked)
        return false;
    name = *checked;
    InOutElem item;
    // A search result of 0 means no match, so a variable wins over a vector and a vector over a
    // matrix. The index texts stay empty here, which marks a table item as the whole table and not
    // one element.
    if (const int v = FindVar(tables.Vars, tables.VarCount, name))
        item = {ItemVar, std::uint8_t(v), {}, {}};
    else if (const int t = FindVect(tables.Vects, tables.VectCount, name))
        item = {ItemVector, std::uint8_t(t), {}, {}};
    else if (const int m = FindMatr(tables.Matrs, tables.MatrCount, name))
        item = {ItemMatrix, std::uint8_t(m), {}, {}};
    else {
        sink.error("Ошибка !\r\rНет описания переменной или массива\rс именем " + name + ".");
        return false;
    }
    return AppendItem(list.List, item, sink);
}

// The index rounded to the nearest integer when it lies within 1..limit; reported otherwise.
std::optional<int> CheckedIndex(Real value, int limit, const QString& which, const QString& range, MessageSink& sink)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2, while 0.5
    // becomes 0 and is refused. NaN fails both comparisons below, so the cast to int sees in-range
    // values only.
    const Real rounded = std::nearbyint(value);
    if (rounded >= 1 && rounded <= limit)
        return int(rounded);
    sink.error("Ошибка !\r\rЗначение " + which + "индекса массива = " + WholeText(rounded) +
               "\rвне допустимых пределов " + range + ".");
    return std::nullopt;
}

}  // namespace

IndexedName ParseIndexedName(const QString& text, const StoreTables& tables, MessageSink& sink)
{
    const SizedName parts = SplitSizedName(text);
    if (!parts.Closed) {
        sink.error("Ощибка в записи переменной с индексом!");
        return {};
    }
    const std::optional<QString> checked = CheckName(parts.Name, NameKind::Table, sink);
    if (!checked)
        return {};
    const QString& name = *checked;
    IndexedName result;
    if ((result.Table = FindVect(tables.Vects, tables.VectCount, name)))
        result.Kind = ItemVector;
    else if ((result.Table = FindMatr(tables.Matrs, tables.MatrCount, name)))
        result.Kind = ItemMatrix;
    else {
        sink.error("Ошибка !\r\rНет описания массива с именем " + name + ".");
        return {};
    }
    // The table found decides how the brackets are read: a vector takes the whole inner text as
    // its one index, while a matrix needs the separator.
    if (result.Kind == ItemVector) {
        result.Index1 = parts.Inner;
    } else {
        if (!parts.Matrix) {
            sink.error("Ошибка !\r\rПропущен разделитель индексов в записи\rэлемента матрицы " + text + ".");
            return {};
        }
        result.Index1 = parts.First;
        result.Index2 = parts.Second;
    }
    if (!ArithTranslates(result.Index1, TablesOf(tables), sink) ||
        (result.Kind == ItemMatrix && !ArithTranslates(result.Index2, TablesOf(tables), sink)))
        return {};
    result.Ok = true;
    return result;
}

ParsedList ParseItemList(const QString& text, bool constantsAllowed, const StoreTables& tables, MessageSink& sink)
{
    ParsedList parsed;
    ItemList& list = parsed.Items;
    QString rest = text::Trim(text);
    while (!rest.isEmpty()) {
        const int comma = text::Pos(",", rest);
        const int open = text::Pos("[", rest);
        // A comma ends an item only when it stands before the next bracket. In «X,M[i,j]» the
        // comma at 2 precedes the bracket at 4 and splits off X; in the remaining «M[i,j]» the
        // bracket at 2 comes first, so the comma at 4 stays inside the element.
        if (comma > 0 && (open == 0 || comma < open)) {
            if (!AppendPlainItem(text::Copy(rest, 1, comma - 1), constantsAllowed, tables, list, sink))
                return parsed;
            text::Delete(rest, 1, comma);
        } else if (open > 0) {
            const int close = text::Pos("]", rest, open + 1);
            if (close == 0) {
                sink.error("Ошибка в записи элемента массива!\r\rНет закрывающей скобки \"]\".");
                return parsed;
            }
            const IndexedName element = ParseIndexedName(text::Copy(rest, 1, close), tables, sink);
            if (!element.Ok ||
                !AppendItem(list.List, {element.Kind, std::uint8_t(element.Table), element.Index1, element.Index2},
                            sink))
                return parsed;
            rest = text::Trim(text::CopyFrom(rest, close + 1));
            if (rest.startsWith(','))
                rest.remove(0, 1);
        } else {
            parsed.Ok = AppendPlainItem(rest, constantsAllowed, tables, list, sink);
            return parsed;
        }
        rest = text::Trim(rest);
    }
    parsed.Ok = true;
    return parsed;
}

// The item's number is used as a table position without a check, so it must be a valid entry of
// `tables`, and the item must carry index texts.
ItemIndices EvalItemIndices(EvalContext& context, const InOutElem& item, const StoreTables& tables)
{
    const ExprTables exprTables = TablesOf(tables);
    const ArithResult first = EvaluateText(context, item.Index1, exprTables);
    if (first.Failed())
        return {};
    if (item.Kind == ItemVector) {
        const int len = tables.Vects[item.Number].Len;
        // The limit is the table's current length, not the capacity of its array.
        const auto k = CheckedIndex(first.Value, len, "", "[1.." + QString::number(len) + "]", context.Sink);
        return k ? ItemIndices{true, *k, 0} : ItemIndices{};
    }
    const MatrElem& matrix = tables.Matrs[item.Number];
    const auto i = CheckedIndex(first.Value, matrix.RowCount, "1-го ",
                                "[1.." + QString::number(matrix.RowCount) + ",...]", context.Sink);
    if (!i)
        return {};
    // The second index is evaluated only after the first has passed, so an element with two bad
    // indices is reported for the first one.
    const ArithResult second = EvaluateText(context, item.Index2, exprTables);
    if (second.Failed())
        return {};
    const auto j = CheckedIndex(second.Value, matrix.ColCount, "2-го ",
                                "[...,1.." + QString::number(matrix.ColCount) + "]", context.Sink);
    return j ? ItemIndices{true, *i, *j} : ItemIndices{};
}

QString ElementText(const QString& name, const InOutElem& item, const ItemIndices& at)
{
    return BracketedName(name, QString::number(at.I), item.Kind == ItemMatrix ? QString::number(at.J) : QString());
}

Real* ItemValue(ValueStore& store, const InOutElem& item, const ItemIndices& at)
{
    switch (item.Kind) {
    case ItemVar:
        return item.Number >= 1 && item.Number <= std::min(store.VarCount, MaxVars) ? &store.Vars[item.Number].Value
                                                                                   : nullptr;
    case ItemVector:
        // An empty Index1 means the whole table, which has no single value. The bounds here are
        // the array's capacity, so an index beyond the current size but within the array still
        // gives a pointer; EvalItemIndices is what checks the current size.
        if (item.Index1.isEmpty() || item.Number < 1 || item.Number > std::min(store.VectCount, MaxVects) ||
            at.I < 1 || at.I > MaxVectLen)
            return nullptr;
        return &store.Vects[item.Number].Elem[at.I];
    case ItemMatrix:
        if (item.Index1.isEmpty() || item.Number < 1 || item.Number > std::min(store.MatrCount, MaxMatrs) ||
            at.I < 1 || at.I > MaxMatrDim || at.J < 1 || at.J > MaxMatrDim)
            return nullptr;
        return &store.Matrs[item.Number].Elem[at.I][at.J];
    // A constant lands here: its value is in the list's Consts, not in the store.
    default:
        return nullptr;
    }
}
