/*
 * Parses procedure headers and calls, gives formal parameters their places in a procedure's store,
 * and copies values between caller and procedure. A header is split by parentheses, then by
 * direction, then by type, and HeaderReader turns the pieces into FormParam records.
 * AllocateFormalParams puts these at the head of the store and notes their positions in
 * LocalIndex, which the copying relies on. CopyInParams and CopyOutParams then move values between
 * call.SavedStore, the caller's data, and context.Store, the procedure's. Table sizes stay
 * expressions until a table is copied, when SetFormalSizes evaluates them.
 */
#include "trainer/expr/procedures.h"

#include "trainer/expr/evaluator.h"
#include "trainer/expr/names.h"
#include "trainer/base/number_format.h"
#include "trainer/base/text_pos.h"
#include "trainer/expr/translator.h"
#include "trainer/base/capacity_message.h"
#include "trainer/base/sized_name.h"

#include <QStringList>
#include <cmath>
#include <span>

namespace {

QString TypeSuffix(std::uint8_t type) { return type == TypeInt ? "(цел)" : "(вещ)"; }

// Reads the input or output group of a header into the formal parameters of that direction.
class HeaderReader {
public:
    HeaderReader(ProcHeader& header, MessageSink& sink) : header_(header), sink_(sink) {}

    // The direction is set first because params() and count() choose their target by it. Integers
    // are read before reals so that the tables of either type can use the integer scalars in their
    // sizes.
    bool readGroup(const QString& group, bool input)
    {
        input_ = input;
        const TypedLists lists = SplitTypedLists(group);
        if (!readPart(lists.IntList, TypeInt))
            return false;
        return readPart(lists.RealList, TypeReal);
    }

private:
    std::span<FormParam> params() { return input_ ? std::span(header_.InParams) : std::span(header_.OutParams); }
    int& count() { return input_ ? header_.InCount : header_.OutCount; }

    // «scalars; tables», only scalars or only tables: the text before the first ";" is the scalar
    // list unless it already holds a table.
    bool readPart(const QString& part, std::uint8_t type)
    {
        // «n,m; A[1..n]» gives the scalars «n,m» and the tables « A[1..n]». In «A[1..n]; B[1..m]»
        // the head already holds a bracket, so the whole part goes to the tables and the semicolon
        // stays as a separator there.
        const int semicolon = text::Pos(";", part);
        const QString head = semicolon > 0 ? text::Copy(part, 1, semicolon - 1) : part;
        const bool onlyTables = head.contains('[');
        const QString scalars = onlyTables ? QString() : head;
        const QString tables = onlyTables ? part : (semicolon > 0 ? text::CopyFrom(part, semicolon + 1) : QString());
        if (!readScalars(scalars, type))
            return false;
        // This has to happen between the scalars and the tables: in «n; A[1..n]» the size is
        // checked against this list, and n would be unknown without the rebuild. The output group
        // does not rebuild it and so checks its sizes against the input scalars.
        if (input_ && type == TypeInt)
            rebuildSizeVars();
        return readTables(tables, type);
    }

    bool readScalars(const QString& list, std::uint8_t type)
    {
        // Splitting a blank list would give one empty piece, which CheckName reports, so a group
        // without scalars has to leave before that.
        if (text::Trim(list).isEmpty())
            return true;
        for (const QString& text : list.split(',')) {
            const std::optional<QString> name = CheckName(text, NameKind::Variable, sink_);
            if (!name || !append({*name, ParamScalar, type, {}, {}, 0, 0}))
                return false;
        }
        return true;
    }

    bool readTables(const QString& list, std::uint8_t type)
    {
        return ForEachDeclaration(list, {"массива", "массивов"}, sink_,
                                  [&](const QString& declaration) { return readTable(declaration, type); });
    }

    bool readTable(const QString& declaration, std::uint8_t type)
    {
        const SizedName table = SplitSizedName(declaration);
        if (!table.Closed) {
            sink_.error("Ошибка в записи массива!");
            return false;
        }
        const std::optional<QString> name = CheckName(table.Name, NameKind::Table, sink_);
        if (!name)
            return false;
        // The record keeps the sizes as texts, since their values depend on the arguments of a
        // particular call. It starts as a vector and becomes a matrix when a second size is
        // present.
        FormParam param{*name, KindVector, type, {}, {}, 0, 0};
        if (!sizeText(table.First, param.SizeText1))
            return false;
        if (table.Matrix) {
            param.ArrKind = KindMatrix;
            if (!sizeText(table.Second, param.SizeText2))
                return false;
        }
        return append(param);
    }

    // «1..N»: the expression after "1.." must translate over the integer scalar input parameters.
    bool sizeText(const QString& part, QString& size)
    {
        const std::optional<QString> written = SizeAfterRange(part);
        if (!written) {
            sink_.error("Ошибка в записи размерности массива!");
            return false;
        }
        size = text::Trim(*written);
        // The table counts are 0, so a size expression cannot refer to a vector or matrix, just to
        // the variables collected in SizeVars.
        const ExprTables sizeVars{header_.SizeVars, header_.SizeVarCount, {}, 0, {}, 0};
        if (!ArithTranslates(size, sizeVars, sink_)) {
            sink_.error("Ошибка в записи размерности массива!");
            return false;
        }
        return true;
    }

    // Duplicates are looked for in the current direction only. The same name in both the input and
    // the output group is allowed and makes a shared parameter, which ParseProcHeader marks.
    bool append(const FormParam& param)
    {
        for (int p = 1; p <= count(); ++p) {
            if (params()[p].Name == param.Name) {
                sink_.error("Ошибка !\r\rИмя " + param.Name + " уже использовано\rдля описания формального параметра.");
                return false;
            }
        }
        if (count() >= MaxFormParams) {
            sink_.error(CapacityMessage("параметров", MaxFormParams));
            return false;
        }
        // The count grows before the store, so parameters occupy 1..count and entry 0 stays
        // unused.
        params()[++count()] = param;
        return true;
    }

    // The list is built anew from the input parameters read so far. The values are left undefined
    // because the list serves to check size texts; EvaluatedSize computes the actual sizes during
    // a call.
    void rebuildSizeVars()
    {
        header_.SizeVarCount = 0;
        for (int p = 1; p <= header_.InCount; ++p) {
            const FormParam& param = header_.InParams[p];
            if (param.ArrKind == ParamScalar && param.VarType == TypeInt)
                header_.SizeVars[++header_.SizeVarCount] = VarElem{param.Name, TypeInt, UndefValue};
        }
    }

    ProcHeader& header_;
    MessageSink& sink_;
    bool input_ = true;
};

// The number of the input parameter named `name`, or 0.
int InParamNamed(const ProcHeader& header, const QString& name)
{
    for (int i = 1; i <= header.InCount; ++i)
        if (header.InParams[i].Name == name)
            return i;
    return 0;
}

// Removes the first `count` entries of a table by moving the later ones down.
template <typename Elem, std::size_t N>
void RemoveHead(std::array<Elem, N>& table, int& count, int& headCount)
{
    // With count 5 and headCount 2, entries 3, 4 and 5 move to 1, 2 and 3 and count becomes 3.
    // Going upwards, each entry is read before it is overwritten. The minimum keeps count from
    // going negative if the head is larger than the table.
    const int removed = std::min(headCount, count);
    for (int k = removed + 1; k <= count; ++k)
        table[k - removed] = table[k];
    count -= removed;
    headCount = 0;
}

// Inserts `entry` at position headCount + 1, moving the later entries up; the caller has checked
// that one more entry fits.
template <typename Elem, std::size_t N>
int InsertAfterHead(std::array<Elem, N>& table, int& count, int& headCount, const Elem& entry)
{
    // The entries move from the top down so that none is overwritten before it is copied. With
    // count 3 and headCount 1, entries 3 and 2 go to 4 and 3, and the new one lands at 2. Entries
    // of the head do not move, so positions returned earlier stay valid.
    for (int k = count; k > headCount; --k)
        table[k + 1] = table[k];
    table[++headCount] = entry;
    ++count;
    return headCount;
}

QString NameTakenMessage(const QString& name, const char* usedFor)
{
    return "Ошибка !\r\rИмя формального параметра " + name + QString::fromUtf8(usedFor);
}

// Every check comes before the insertion, so a refused parameter leaves the store as it was. The
// room checked here is what InsertAfterHead depends on.
bool PlaceParam(FormParam& param, ValueStore& store, MessageSink& sink)
{
    if (param.ArrKind == ParamScalar && store.VarCount >= MaxVars) {
        sink.error(CapacityMessage("переменных", MaxVars));
        return false;
    }
    // Vectors and matrices share one limit, so their counts are added.
    if (param.ArrKind != ParamScalar && store.VectCount + store.MatrCount >= MaxTables) {
        sink.error(CapacityMessage("массивов", MaxTables));
        return false;
    }
    // A name must be free among variables, vectors and matrices alike, whatever the kind of this
    // parameter, because one name in two tables would be ambiguous in expressions.
    if (FindVar(store.Vars, store.VarCount, param.Name)) {
        sink.error(NameTakenMessage(param.Name, " уже\rиспользовано для описания переменной."));
        return false;
    }
    if (FindVect(store.Vects, store.VectCount, param.Name)) {
        sink.error(NameTakenMessage(param.Name, " уже использовано\rдля описания одномерного массива (вектора)."));
        return false;
    }
    if (FindMatr(store.Matrs, store.MatrCount, param.Name)) {
        sink.error(NameTakenMessage(param.Name, " уже использовано\rдля описания двумерного массива (матрицы)."));
        return false;
    }
    if (param.ArrKind == ParamScalar) {
        // The returned position is kept in the parameter, and later steps reach its entry through
        // that number instead of searching by name.
        param.LocalIndex = std::uint8_t(
            InsertAfterHead(store.Vars, store.VarCount, store.ParVarCount, VarElem{param.Name, param.VarType, UndefValue}));
    } else if (param.ArrKind == KindVector) {
        // The real length is not known before a call, so the vector takes the full capacity until
        // SetFormalSizes puts in the evaluated one. Filling with UndefValue makes elements that
        // were not assigned recognisable.
        VectElem vector{param.Name, param.VarType, MaxVectLen, {}};
        vector.Elem.fill(UndefValue);
        param.LocalIndex = std::uint8_t(InsertAfterHead(store.Vects, store.VectCount, store.ParVectCount, vector));
    } else {
        // A matrix likewise starts at full capacity in both directions with undefined elements.
        MatrElem matrix{param.Name, param.VarType, MaxMatrDim, MaxMatrDim, {}};
        for (auto& row : matrix.Elem)
            row.fill(UndefValue);
        param.LocalIndex = std::uint8_t(InsertAfterHead(store.Matrs, store.MatrCount, store.ParMatrCount, matrix));
    }
    return true;
}

// A size evaluated and taken to the nearest integer, refused outside 1..max.
std::optional<int> EvaluatedSize(EvalContext& context, const QString& sizeText, int max, const QString& what)
{
    const ArithResult size = EvaluateText(context, sizeText);
    if (size.Failed())
        return std::nullopt;
    // Halves go to the even neighbour in the default rounding mode, so a size of 2.5 becomes 2 and
    // 3.5 becomes 4.
    const Real n = std::nearbyint(size.Value);
    if (n > max) {
        context.Sink.error("Ошибка !\r\r" + what + " = " + WholeText(n) + " превышает\rпредельно допустимое значение Max = " +
                           QString::number(max) + ".");
        return std::nullopt;
    }
    // Written as a negation so that NaN, which passes the test against max, is refused here before
    // the cast to int.
    if (!(n >= 1)) {
        context.Sink.error("Ошибка !\r\r" + what + " = " + WholeText(n) + " меньше\rдопустимого значения Min = 1.");
        return std::nullopt;
    }
    return int(n);
}

// A matrix M with the sizes n and m+1 is written as «M[n,m+1](вещ)»: the sizes appear as
// expressions, while the text of an actual table shows evaluated numbers.
QString FormalText(const FormParam& param)
{
    QString result = param.Name;
    if (param.ArrKind != ParamScalar)
        result += "[" + param.SizeText1 + (param.ArrKind == KindMatrix ? "," + param.SizeText2 : QString()) + "]";
    return result + TypeSuffix(param.VarType);
}

// The negated comparison makes NaN undefined too, as well as a magnitude above the limit.
bool Undefined(Real value) { return !(std::fabs(value) <= DefinedLimit); }

// Copies parameters in or out, one direction of one call.
class ParamCopier {
public:
    ParamCopier(EvalContext& context, ProcCall& call) : context_(context), call_(call) {}

    // Parameters 1..count of one direction, each with the actual item of the same number.
    bool copy(bool input)
    {
        const ProcHeader& header = call_.Header;
        const int count = input ? header.InCount : header.OutCount;
        const ItemList& actuals = input ? call_.ActualIn : call_.ActualOut;
        if (count != actuals.List.Count) {
            fail("Ошибка !\r\rНе совпадает число " + QString(input ? "входных" : "выходных") +
                 " формальных\rи фактических параметров процедуры.");
            return false;
        }
        for (int a = 1; a <= count; ++a) {
            const FormParam& formal = input ? header.InParams[a] : header.OutParams[a];
            if (!copyOne(a, formal, actuals, input))
                return false;
            // Written after copyOne succeeds, so the parameter that stops the copying gets no
            // formal text. One whose element index was out of range does get it, because copyOne
            // returns true there.
            call_.Texts.FormalText[a] = FormalText(formal);
        }
        return true;
    }

private:
    // During a call the context holds the procedure's store, and the caller's tables wait in
    // SavedStore. Item numbers belong to caller() and LocalIndex to own(); mixing them up would
    // reach an unrelated entry.
    StoreTables& caller() { return call_.SavedStore; }
    ValueStore& own() { return context_.Store; }

    void fail(const QString& text) { context_.Sink.error(text); }

    std::uint8_t actualType(const InOutElem& item, const FormParam& formal)
    {
        switch (item.Kind) {
        case ItemVar: return caller().Vars[item.Number].VarType;
        case ItemVector: return caller().Vects[item.Number].VarType;
        case ItemMatrix: return caller().Matrs[item.Number].VarType;
        // A constant has no declared type, so it takes the formal one and passes the type check;
        // scalarIn rounds it when the parameter is an integer.
        default: return formal.VarType;
        }
    }

    QString actualName(const InOutElem& item)
    {
        switch (item.Kind) {
        case ItemVar: return caller().Vars[item.Number].Name;
        case ItemVector: return caller().Vects[item.Number].Name;
        case ItemMatrix: return caller().Matrs[item.Number].Name;
        default: return QString();
        }
    }

    bool copyOne(int a, const FormParam& formal, const ItemList& actuals, bool input)
    {
        const InOutElem& item = actuals.List.Items[a];
        if (actualType(item, formal) != formal.VarType) {
            fail("Ошибка !\r\rНе совпадают типы формального и\rфактического параметров.");
            return false;
        }
        // Index texts tell an element from a whole table: B[2] can fill a scalar parameter, while
        // B without brackets cannot.
        const bool element = item.Kind != ItemConst && item.Kind != ItemVar && !item.Index1.isEmpty();
        const bool scalarActual = item.Kind == ItemConst || item.Kind == ItemVar || element;
        if (formal.ArrKind == ParamScalar && scalarActual)
            return input ? scalarIn(a, formal, item, actuals.Consts) : scalarOut(a, formal, item);
        // Kinds of parameters and kinds of items are compared directly, which relies on KindVector
        // and KindMatrix having the same codes as ItemVector and ItemMatrix.
        if (formal.ArrKind == item.Kind)
            return tableCopy(a, formal, item, input);
        fail("Ошибка !\r\rНе совпадаeт число измерений формального\rи фактического параметров.");
        return false;
    }

    // The caller's scalar slot an item names: a variable or an element; nothing when an element's
    // index is out of range (reported).
    Real* callerSlot(const InOutElem& item, QString& written)
    {
        if (item.Kind == ItemVar) {
            written = caller().Vars[item.Number].Name;
            return &caller().Vars[item.Number].Value;
        }
        // The index expressions are evaluated over the caller's tables, since the i in B[i] is the
        // caller's variable even when the procedure has one of the same name.
        const ItemIndices at = EvalItemIndices(context_, item, caller());
        if (!at.Ok)
            return nullptr;
        // The text shows evaluated indices: B[i+1] with i equal to 2 is written as B[3].
        written = ElementText(actualName(item), item, at);
        if (item.Kind == ItemVector)
            return &caller().Vects[item.Number].Elem[at.I];
        return &caller().Matrs[item.Number].Elem[at.I][at.J];
    }

    bool scalarIn(int a, const FormParam& formal, const InOutElem& item, const ItemConsts& consts)
    {
        Real value = 0;
        QString written;
        if (item.Kind == ItemConst) {
            value = consts.Values[item.Number];
            // A constant given to an integer parameter is rounded to a whole number, so 2.6
            // arrives as 3. Real constants are passed unrounded, and the 15 digits concern the
            // shown text alone.
            if (formal.VarType == TypeInt) {
                value = std::nearbyint(value);
                written = WholeText(value);
            } else {
                written = FormatGeneral(value, 15);
            }
        } else {
            const Real* slot = callerSlot(item, written);
            if (!slot)
                return true;  // reported; the next parameter is copied all the same
            value = *slot;
        }
        // The value and its texts are stored before the test below, so they are filled in even
        // when the undefined value ends the copying.
        own().Vars[formal.LocalIndex].Value = value;
        call_.Texts.ActualText[a] = written;
        call_.Texts.ParamValue[a] = value;
        if (Undefined(value)) {
            fail("Ошибка !\r\rНе определено значение входного\rпараметра процедуры " + formal.Name + ".");
            return false;
        }
        return true;
    }

    // Unlike the way in, there is no test for an undefined value: an output the procedure did not
    // assign passes UndefValue on to the caller's variable.
    bool scalarOut(int a, const FormParam& formal, const InOutElem& item)
    {
        QString written;
        Real* slot = callerSlot(item, written);
        if (!slot)
            return true;
        const Real value = own().Vars[formal.LocalIndex].Value;
        *slot = value;
        call_.Texts.ActualText[a] = written;
        call_.Texts.ParamValue[a] = value;
        return true;
    }

    bool tableCopy(int a, const FormParam& formal, const InOutElem& item, bool input)
    {
        // Sizes must be set before the comparison with the actual table, as the formal one still
        // has its full capacity or the size of an earlier copy. On the way in, the integer scalars
        // they depend on are already copied, because the header reader puts those first. On the
        // way out the expressions are evaluated again.
        if (!SetFormalSizes(context_, formal))
            return false;
        const bool copied = formal.ArrKind == KindVector ? vectorCopy(a, formal, item, input)
                                                         : matrixCopy(a, formal, item, input);
        if (!copied)
            return false;
        // A table has no single value to show, so this entry is marked undefined.
        call_.Texts.ParamValue[a] = UndefValue;
        return true;
    }

    bool vectorCopy(int a, const FormParam& formal, const InOutElem& item, bool input)
    {
        VectElem& mine = own().Vects[formal.LocalIndex];
        VectElem& theirs = caller().Vects[item.Number];
        // Lengths must be equal, not merely sufficient: a formal A[1..n] with n equal to 3 refuses
        // an actual vector of 5 elements.
        if (mine.Len != theirs.Len) {
            fail("Ошибка !\r\rНе совпадают длины формального\rи фактического параметров-векторов.");
            return false;
        }
        for (int k = 1; k <= mine.Len; ++k) {
            if (!input) {
                theirs.Elem[k] = mine.Elem[k];
                continue;
            }
            // Copying in stops at the first undefined element; those before it are already in the
            // procedure's vector. Copying out does no such test.
            if (Undefined(theirs.Elem[k])) {
                fail("Ошибка !\r\rНе определено значение входного параметра\rпроцедуры - элемента вектора " +
                     BracketedName(formal.Name, QString::number(k)) + ".");
                return false;
            }
            mine.Elem[k] = theirs.Elem[k];
        }
        call_.Texts.ActualText[a] = BracketedName(theirs.Name, QString::number(theirs.Len));
        return true;
    }

    bool matrixCopy(int a, const FormParam& formal, const InOutElem& item, bool input)
    {
        MatrElem& mine = own().Matrs[formal.LocalIndex];
        MatrElem& theirs = caller().Matrs[item.Number];
        // Rows are compared before columns, so a matrix wrong in both is reported for its rows. A
        // 2 by 3 matrix does not match a 3 by 2 one, though both have six elements.
        if (mine.RowCount != theirs.RowCount) {
            if (input)
                fail("Ошибка !\r\rНе совпадает число строк формального\rи фактического параметров-матриц.");
            else
                fail("Ошибка !\r\rНе совпадает число строк формального (" + formal.Name + ")\rи фактического (" +
                     theirs.Name + ") параметров-матриц:\rN_форм = " + QString::number(mine.RowCount) +
                     "\rN_факт = " + QString::number(theirs.RowCount));
            return false;
        }
        if (mine.ColCount != theirs.ColCount) {
            fail("Ошибка !\r\rНе совпадает число столбцов формального\rи фактического параметров-матриц.");
            return false;
        }
        for (int i = 1; i <= mine.RowCount; ++i) {
            for (int j = 1; j <= mine.ColCount; ++j) {
                if (!input) {
                    theirs.Elem[i][j] = mine.Elem[i][j];
                    continue;
                }
                // The message names the element by the formal parameter, with the indices where
                // the row-by-row walk met it.
                if (Undefined(theirs.Elem[i][j])) {
                    fail("Ошибка !\r\rНе определено значение входного параметра\rпроцедуры - элемента матрицы " +
                         BracketedName(formal.Name, QString::number(i), QString::number(j)) + ".");
                    return false;
                }
                mine.Elem[i][j] = theirs.Elem[i][j];
            }
        }
        call_.Texts.ActualText[a] =
            BracketedName(theirs.Name, QString::number(theirs.RowCount), QString::number(theirs.ColCount));
        return true;
    }

    EvalContext& context_;
    ProcCall& call_;
};

}  // namespace

// In «Вход: n Выход: s» the words stand at 1 and 9, so the input is the three characters from 6, «
// n », and the output everything from 15, « s». Either word may be absent, which leaves its part
// empty. The input is expected to come first.
InOutTexts SplitInOut(const QString& text)
{
    const int in = text::Pos("Вход:", text);
    const int out = text::Pos("Выход:", text);
    InOutTexts parts;
    if (in > 0) {
        const int end = out > in ? out : int(text.size()) + 1;
        parts.In = text::Copy(text, in + 5, end - in - 5);
    }
    if (out > 0)
        parts.Out = text::CopyFrom(text, out + 6);
    return parts;
}

ParsedHeader ParseProcHeader(const QString& text, MessageSink& sink)
{
    ParsedHeader parsed;
    ProcHeader& header = parsed.Header;
    const QString trimmed = text::Trim(text);
    // A blank header counts as valid and gives a record with no parameters.
    if (trimmed.isEmpty()) {
        parsed.Ok = true;
        return parsed;
    }
    const Parenthesised parts = SplitParenthesised(trimmed);
    const std::optional<QString> name = CheckName(parts.Name, NameKind::Procedure, sink);
    if (!name)
        return parsed;
    header.ProcName = *name;
    if (parts.MissingClose) {
        sink.error("Ошибка в записи заголовка процедуры!\r\rОтсутствует закрывающая скобка \")\".");
        return parsed;
    }
    const InOutTexts groups = SplitInOut(parts.Inner);
    HeaderReader reader(header, sink);
    // The input group must be read first, because output table sizes are checked against the
    // integer scalars it collects.
    if (!reader.readGroup(groups.In, true) || !reader.readGroup(groups.Out, false))
        return parsed;
    // An output whose name is also an input is one parameter passed both ways. The flag lets
    // AllocateFormalParams share the entry instead of refusing the second use of the name.
    for (int o = 1; o <= header.OutCount; ++o)
        if (InParamNamed(header, header.OutParams[o].Name))
            header.OutParams[o].InOutFlag = 1;
    parsed.Ok = true;
    return parsed;
}

// The whole header is parsed, so a fault among the parameters gives nothing even when the name
// itself is good, and its messages are shown.
std::optional<QString> HeaderProcName(const QString& text, MessageSink& sink)
{
    const ParsedHeader parsed = ParseProcHeader(text, sink);
    return parsed.Ok ? std::optional<QString>(parsed.Header.ProcName) : std::nullopt;
}

Parenthesised SplitParenthesised(const QString& text)
{
    const int open = text::Pos("(", text);
    if (open == 0)
        return {text, {}, false};
    // The last closing parenthesis is taken so that parentheses inside size expressions stay in
    // the inner part: «P(A[1..(n+1)])» gives «A[1..(n+1)]». When there is none, lastIndexOf gives
    // -1 and close becomes 0.
    const int close = int(text.lastIndexOf(')')) + 1;
    if (close > open)
        return {text::Copy(text, 1, open - 1), text::Copy(text, open + 1, close - open - 1), false};
    const QString rest = text::CopyFrom(text, open + 1);
    // A missing parenthesis is flagged only when something follows the opening one; a bare «P(» is
    // taken as a name with empty contents.
    return {text::Copy(text, 1, open - 1), rest, !rest.isEmpty()};
}

// The argument lists come back as texts, without looking up their names, because this function has
// no store to check them against.
CallText ParseCallText(const QString& text, MessageSink& sink)
{
    const QString trimmed = text::Trim(text);
    if (trimmed.isEmpty())
        return {true, {}, {}, {}, {}, {}};
    const Parenthesised parts = SplitParenthesised(trimmed);
    const std::optional<QString> name = CheckName(parts.Name, NameKind::Procedure, sink);
    if (!name)
        return {};
    CallText call{true, *name, {}, {}, {}, {}};
    if (parts.MissingClose) {
        sink.error("Ошибка в записи вызова процедуры!\r\rОтсутствует закрывающая скобка \")\".");
        // The name is kept although the call is marked as failed, so callers must test Ok and not
        // the name.
        call.Ok = false;
        return call;
    }
    const InOutTexts groups = SplitInOut(parts.Inner);
    const TypedLists in = SplitTypedLists(groups.In);
    const TypedLists out = SplitTypedLists(groups.Out);
    call.InIntList = in.IntList;
    call.InRealList = in.RealList;
    call.OutIntList = out.IntList;
    call.OutRealList = out.RealList;
    return call;
}

// Parameters of an earlier placing are removed first, so the function can be repeated on the same
// store. Afterwards the parameters stand in front of the other entries, and LocalIndex in the
// header fits this store. On failure the parameters placed so far remain.
bool AllocateFormalParams(ProcHeader& header, ValueStore& store, MessageSink& sink)
{
    RemoveHead(store.Vars, store.VarCount, store.ParVarCount);
    RemoveHead(store.Vects, store.VectCount, store.ParVectCount);
    RemoveHead(store.Matrs, store.MatrCount, store.ParMatrCount);
    // Inputs go first because a shared output copies the LocalIndex its input receives here.
    for (int i = 1; i <= header.InCount; ++i)
        if (!PlaceParam(header.InParams[i], store, sink))
            return false;
    for (int o = 1; o <= header.OutCount; ++o) {
        FormParam& out = header.OutParams[o];
        if (out.InOutFlag == 1) {
            // It takes over the input parameter's record, and so its entry. The record still says it
            // is shared, so that placing the parameters again (the call after the opening) shares it
            // again instead of finding its name taken.
            if (const int i = InParamNamed(header, out.Name)) {
                // The whole record is taken, so type, kind and size texts also come from the input
                // declaration. Copying in and copying out then work on the same entry.
                out = header.InParams[i];
                out.InOutFlag = 1;
            }
        } else if (!PlaceParam(out, store, sink)) {
            return false;
        }
    }
    return true;
}

// Meant for table parameters that AllocateFormalParams has already placed: anything that is not a
// vector is handled as a matrix, and LocalIndex must point to its entry.
bool SetFormalSizes(EvalContext& context, const FormParam& param)
{
    ValueStore& store = context.Store;
    if (param.ArrKind == KindVector) {
        const std::optional<int> len = EvaluatedSize(context, param.SizeText1, MaxVectLen, "Длина массива");
        if (len)
            store.Vects[param.LocalIndex].Len = *len;
        return len.has_value();
    }
    const std::optional<int> rows = EvaluatedSize(context, param.SizeText1, MaxMatrDim, "Число строк матрицы");
    if (!rows)
        return false;
    // The row count is stored before the columns are evaluated, so a fault in the second size
    // leaves the new row count with the old column count.
    store.Matrs[param.LocalIndex].RowCount = std::uint8_t(*rows);
    const std::optional<int> columns = EvaluatedSize(context, param.SizeText2, MaxMatrDim, "Число столбцов матрицы");
    if (!columns)
        return false;
    store.Matrs[param.LocalIndex].ColCount = std::uint8_t(*columns);
    return true;
}

// Both directions need the parameters placed in context.Store and the caller's tables in
// call.SavedStore. A failure may come after some values have been copied, and those are not taken
// back.
bool CopyInParams(EvalContext& context, ProcCall& call) { return ParamCopier(context, call).copy(true); }

bool CopyOutParams(EvalContext& context, ProcCall& call) { return ParamCopier(context, call).copy(false); }
