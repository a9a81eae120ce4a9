/*
 * Turns the text of a declaration block into entries of the value store. The text is split into an
 * integer and a real list, the integer one is taken first, and a name and its sizes pass their
 * checks before a count is raised, so a refused declaration adds nothing. Tables take two stages:
 * the declarations are collected in Tables, then AllocateTables builds vectors and matrices from
 * them. Entries are numbered from 1, with the formal parameters keeping the lowest places.
 */
#include "trainer/expr/declarations.h"

#include "trainer/expr/names.h"
#include "trainer/expr/number_text.h"
#include "trainer/base/text_pos.h"
#include "trainer/base/capacity_message.h"
#include "trainer/base/sized_name.h"

#include <QStringList>

namespace {

bool DeclareVariable(const QString& text, std::uint8_t type, ValueStore& store, MessageSink& sink)
{
    const std::optional<QString> checked = CheckName(text, NameKind::Variable, sink);
    if (!checked)
        return false;
    const QString& name = *checked;
    // DeclareVariables resets only VarCount, so the name is compared with the formal parameters,
    // the variables declared so far and the tables the store holds at this moment.
    if (FindVar(store.Vars, store.VarCount, name, &sink) || FindVect(store.Vects, store.VectCount, name, &sink) ||
        FindMatr(store.Matrs, store.MatrCount, name, &sink))
        return false;
    // Tested before the count is raised, so the highest index written is MaxVars itself.
    if (store.VarCount >= MaxVars) {
        sink.error(CapacityMessage("переменных", MaxVars));
        return false;
    }
    // With VarCount 3 the variable goes to Vars[4]; index 0 stays unused. UndefValue makes the
    // evaluator refuse the variable until it has been given a value.
    store.Vars[++store.VarCount] = VarElem{name, type, UndefValue};
    return true;
}

bool DeclareVariableList(const QString& list, std::uint8_t type, ValueStore& store, MessageSink& sink)
{
    // Splitting an empty text gives one empty name, which would go to CheckName; a block without
    // names of this type has to pass.
    if (list.isEmpty())
        return true;
    for (const QString& name : list.split(','))
        if (!DeclareVariable(name, type, store, sink))
            return false;
    return true;
}

bool DeclareTableList(const QString& list, std::uint8_t type, ValueStore& store, MessageSink& sink)
{
    return ForEachDeclaration(list, {"таблицы", "таблиц"}, sink,
                              [&](const QString& declaration) { return DeclareTable(declaration, type, store, sink); });
}

// The defaults matter: an empty result counts as refused, and Value 0 becomes the column count of
// a vector.
struct Dimension {
    bool Ok = false;
    int Value = 0;
    QString Written;  // the size as the pupil wrote it
};

// «1..16»: the whole number after "1..".
Dimension ReadDimension(const QString& part, MessageSink& sink)
{
    const std::optional<QString> written = SizeAfterRange(part);
    if (!written) {
        sink.error("Ошибка в записи размерности таблицы!");
        return {};
    }
    // ErrorPos 0 means the number was read. The written text is kept so that WithinLimit can quote
    // it.
    const NumberText<std::int32_t> size = ParseIntText(*written, sink);
    return {size.ErrorPos == 0, size.Value, *written};
}

// Accepts 1 to limit, both included. DeclareTable narrows the sizes to 8 bits afterwards and
// relies on this check, so the limits must not exceed 255.
bool WithinLimit(const Dimension& size, const char* letter, const QString& what, int limit, MessageSink& sink)
{
    if (size.Value >= 1 && size.Value <= limit)
        return true;
    sink.error("Ошибка:   " + QString::fromLatin1(letter) + " = " + size.Written + " !\r\rЧисло " + what +
               "должно быть\rв пределах от  1  до  " + QString::number(limit) + ".");
    return false;
}

}  // namespace

bool DeclareVariables(const QString& text, ValueStore& store, MessageSink& sink)
{
    const TypedLists lists = SplitTypedLists(text);
    store.VarCount = store.ParVarCount;
    return DeclareVariableList(lists.IntList, TypeInt, store, sink) &&
           DeclareVariableList(lists.RealList, TypeReal, store, sink);
}

bool DeclareTables(const QString& text, ValueStore& store, MessageSink& sink)
{
    const TypedLists lists = SplitTypedLists(text);
    // Drops to 0 rather than to a parameter count: Tables holds the block's own declarations, and
    // formal tables are checked through IsTableParameter.
    store.TableCount = 0;
    const bool declared = DeclareTableList(lists.IntList, TypeInt, store, sink) &&
                          DeclareTableList(lists.RealList, TypeReal, store, sink);
    // Kept as a statement of its own; inside the && below it would be skipped after a refused
    // declaration.
    const bool allocated = AllocateTables(store, sink);
    return declared && allocated;
}

bool DeclareTable(const QString& declaration, std::uint8_t type, ValueStore& store, MessageSink& sink)
{
    const SizedName table = SplitSizedName(text::Trim(declaration));
    if (!table.Opened) {
        sink.error("Ошибка в записи таблицы!");
        return false;
    }
    const std::optional<QString> checked = CheckName(table.Name, NameKind::Table, sink);
    if (!checked)
        return false;
    const QString& name = *checked;
    // Vects and Matrs are not searched: until AllocateTables runs they still hold the tables of
    // the previous pass, and the same block would be refused the second time.
    if (FindVar(store.Vars, store.VarCount, name, &sink) || FindTable(store.Tables, store.TableCount, name, &sink) ||
        IsTableParameter(store, name, &sink))
        return false;
    if (!table.Closed) {
        sink.error("Ошибка в записи таблицы!");
        return false;
    }
    const bool matrix = table.Matrix;
    const Dimension rows = ReadDimension(table.First, sink);
    if (!rows.Ok)
        return false;
    if (!WithinLimit(rows, "N", matrix ? "строк матрицы " : "элементов вектора ", matrix ? MaxMatrDim : MaxVectLen,
                     sink))
        return false;
    Dimension columns;
    if (matrix) {
        columns = ReadDimension(table.Second, sink);
        if (!columns.Ok || !WithinLimit(columns, "M", "столбцов матрицы ", MaxMatrDim, sink))
            return false;
    }
    if (store.TableCount >= MaxTables) {
        sink.error(CapacityMessage("таблиц", MaxTables));
        return false;
    }
    store.Tables[++store.TableCount] = ArrElem{name, std::uint8_t(matrix ? KindMatrix : KindVector), type,
                                               std::uint8_t(rows.Value), std::uint8_t(columns.Value)};
    return true;
}

bool AllocateTables(ValueStore& store, MessageSink& sink)
{
    // Falling back to the parameter counts discards the tables of the previous pass and leaves the
    // formal ones in place.
    store.VectCount = store.ParVectCount;
    store.MatrCount = store.ParMatrCount;
    for (int t = 1; t <= store.TableCount; ++t) {
        const ArrElem& table = store.Tables[t];
        const bool vector = table.ArrKind == KindVector;
        // Vectors and matrices have separate limits, formal ones included. The first table that
        // does not fit ends the loop; those allocated before it stay.
        if (vector ? store.VectCount >= MaxVects : store.MatrCount >= MaxMatrs) {
            sink.error(CapacityMessage("массивов", vector ? MaxVects : MaxMatrs));
            return false;
        }
        if (vector) {
            VectElem& v = store.Vects[++store.VectCount];
            v = VectElem{table.Name, table.VarType, table.Dim1, {}};
            // The braces above leave the elements zero, which is not UndefValue, so elements 1 to
            // Len are marked one by one.
            for (int k = 1; k <= v.Len; ++k)
                v.Elem[k] = UndefValue;
        } else {
            MatrElem& m = store.Matrs[++store.MatrCount];
            m = MatrElem{table.Name, table.VarType, table.Dim1, table.Dim2, {}};
            for (int i = 1; i <= m.RowCount; ++i)
                for (int j = 1; j <= m.ColCount; ++j)
                    m.Elem[i][j] = UndefValue;
        }
    }
    return true;
}
