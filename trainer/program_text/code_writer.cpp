/*
 * Writes the programs held in doc_ as source text. The text is produced twice, because the first
 * writing records in used_ which helpers are called, and the renaming between the two needs that
 * set. Name lookups go through program_, so it has to point at the program being written before
 * any statement or expression is turned into text. Expressions are built bottom-up as text paired
 * with a precedence, while finished lines gather in lines_. Procedure calls are matched to their
 * parameters by position, with a temporary wherever an actual cannot be passed directly.
 */
#include "trainer/program_text/code_writer.h"

#include "trainer/base/number_format.h"
#include "trainer/expr/expr_tree.h"

#include <cmath>
#include <cstdlib>

QString CodeWriter::Write(bool finalValues)
{
    // The names clash only with the helpers the program uses: a first writing finds them.
    WriteAll(finalValues);
    // Has to stand between the two writings: it reads the used_ filled by the first and fills the
    // maps that Name and ProcName consult in the second.
    Rename();
    return WriteAll(finalValues);
}

QString CodeWriter::WriteAll(bool finalValues)
{
    QList<QStringList> procedures;
    for (const CodeProgram& procedure : doc_.Procedures) {
        // Name and NameOf resolve against program_, so it is switched before the procedure is
        // written; lines_ is emptied too, and its content is copied out before the next round
        // clears it.
        program_ = &procedure;
        lines_.clear();
        WriteProgram(procedure);
        procedures << lines_;
    }
    program_ = &doc_.Main;
    lines_.clear();
    WriteProgram(doc_.Main);
    // Comes before lines_ is copied, so these lines end up in the main program's text.
    if (finalValues)
        FinalValues(doc_.Main);
    const QStringList main = lines_;
    // A helper may use others: they are collected until no new one appears.
    QStringList helpers;
    QSet<int> written;
    // HelperText is called here only for the marks it leaves in used_. If helper 5 marks helper 2,
    // this round is already past 2, so the next one picks it up and a last round finds nothing
    // new. It ends because each helper enters `written` once.
    for (bool more = true; more;) {
        more = false;
        for (int h = 0; h <= LastHelper; ++h)
            if (used_.contains(h) && !written.contains(h)) {
                written.insert(h);
                HelperText(Helper(h));  // marks what it uses
                more = true;
            }
    }
    // A separate loop over the completed set keeps the helpers in enum order, whatever order they
    // were discovered in.
    for (int h = 0; h <= LastHelper; ++h)
        if (used_.contains(h))
            helpers << HelperText(Helper(h)) << QString();
    return Assemble(helpers, procedures, main).join('\n') + '\n';
}

void CodeWriter::Block(const CodeBlock& block)
{
    for (const CodeStmt& stmt : block) {
        switch (stmt.Kind) {
        case StmtKind::Input: Input(stmt); break;
        case StmtKind::Output: Output(stmt); break;
        // An assignment must carry an expression: it is dereferenced unchecked.
        case StmtKind::Assign: Assign(stmt.Target, *stmt.Expr); break;
        case StmtKind::Call: Call(stmt); break;
        case StmtKind::Fork: Fork(stmt); break;
        case StmtKind::While: While(stmt); break;
        case StmtKind::Until: Until(stmt); break;
        case StmtKind::For: For(stmt); break;
        case StmtKind::Declaration: break;  // the declarations stand at the top
        }
    }
}

// Helpers keep these names in every case; Rename makes the program's own names give way to them.
QString CodeWriter::HelperName(Helper helper) const
{
    switch (helper) {
    case Helper::Format: return "fmt";
    case Helper::ReadWhole: return "readWhole";
    case Helper::IntDiv: return "idiv";
    case Helper::IntMod: return "imod";
    case Helper::Power: return "power";
    case Helper::ArcSin: return "arcsin";
    case Helper::ArcCos: return "arccos";
    case Helper::Sh: return "sh";
    case Helper::Ch: return "ch";
    case Helper::Th: return "th";
    case Helper::ArSh: return "arsh";
    case Helper::ArCh: return "arch";
    case Helper::ArTh: return "arth";
    case Helper::Tg: return "tg";
    case Helper::H: return "h";
    case Helper::Frac: return "frac";
    case Helper::Sgn: return "sgn";
    case Helper::Deg: return "deg";
    case Helper::Rad: return "rad";
    case Helper::Rnd: return "rnd";
    case Helper::Fact: return "fact";
    case Helper::Whole: return "whole";
    }
    return {};
}

// Text that calls a helper should take its name from here, not from HelperName: without the mark
// in used_ the helper's body is left out and its name is not reserved.
QString CodeWriter::Use(Helper helper)
{
    used_.insert(int(helper));
    return HelperName(helper);
}

// Only a strictly weaker part is bracketed. One of equal precedence stays bare, so a caller that
// needs brackets there has to pass a higher `least`.
QString CodeWriter::Bound(const ExprText& part, int least)
{
    return part.Precedence < least ? "(" + part.Text + ")" : part.Text;
}

// Operands are translated first, and their precedence travels with the text so that the enclosing
// operation can decide on brackets. Left must be set for all kinds but constants and variables.
ExprText CodeWriter::Expr(const CodeExpr& expr)
{
    switch (expr.Kind) {
    case NodeConst: return {Number(expr.Const, Whole(expr)), PrecPrimary};
    case NodeVar: return {Name(expr.Name), PrecPrimary};
    case NodeVectElem:
    case NodeMatrElem: {
        // A цел table that may hold fractions reads its elements rounded, as the store does.
        const QString element =
            ElementText(Name(expr.Name), Index(*expr.Left), expr.Right ? Index(*expr.Right) : QString());
        const CodeName& table = NameOf(expr.Name);
        return {table.VarType == 1 && !table.Whole ? RoundText(element) : element, PrecPrimary};
    }
    case NodeArith: return Arith(expr, Expr(*expr.Left), Expr(*expr.Right));
    case NodeFunc: return Function(expr, Expr(*expr.Left));
    case NodeRelation: return Relation(expr.Op, Expr(*expr.Left), Expr(*expr.Right));
    case NodeLogic:
        // A negation has no right operand, so an empty text is passed and Right is not touched.
        return Logic(expr.Op, Expr(*expr.Left), expr.Op == OpNot ? ExprText{} : Expr(*expr.Right));
    default: return {"0", PrecPrimary};
    }
}

// An empty `j` is what marks a vector element. For a, i, j the result is a[i][j] or a[i, j],
// depending on NestedIndices.
QString CodeWriter::ElementText(const QString& name, const QString& i, const QString& j) const
{
    if (j.isEmpty())
        return name + "[" + i + "]";
    return NestedIndices() ? name + "[" + i + "][" + j + "]" : name + "[" + i + ", " + j + "]";
}

const char* const* CodeWriter::RelationSigns() const
{
    // Indexed directly by the relation's operator code, so the order must follow those codes: 0
    // gives " = ", 3 gives " <> ".
    static const char* const signs[] = {" = ", " < ", " > ", " <> ", " <= ", " >= "};
    return signs;
}

ExprText CodeWriter::Relation(int op, const ExprText& left, const ExprText& right) const
{
    return {Bound(left, PrecSum) + RelationSigns()[op] + Bound(right, PrecSum), PrecRelation};
}

QString CodeWriter::Index(const CodeExpr& expr)
{
    // Rounding is added only when the index may be fractional; a whole one is written as it
    // stands.
    return Whole(expr) ? Text(expr) : RoundText(Text(expr));
}

QString CodeWriter::ItemText(const CodeItem& item)
{
    // A constant counts as whole when it has no fraction and is below 1e15 in magnitude: 5 does,
    // 2.5 and 1e15 do not.
    if (item.Kind == ItemConst)
        return Number(item.Const, item.Const == std::trunc(item.Const) && std::fabs(item.Const) < 1e15L);
    if (!item.Element())
        return Name(item.Name);
    return ElementText(Name(item.Name), Index(*item.Index1), item.Index2 ? Index(*item.Index2) : QString());
}

// The label uses the item's original name, not Name(), so the output reads the same after a
// renaming. Index pieces carry `false` to set them apart from fixed text: a matrix element gives
// "a[", i, ",", j, "] = ".
std::vector<CodeWriter::Piece> CodeWriter::ShownName(const CodeItem& item)
{
    if (!item.Element())
        return {{item.Name + " = "}};
    std::vector<Piece> pieces{{item.Name + "["}, {Index(*item.Index1), false}};
    if (item.Index2)
        pieces.insert(pieces.end(), {{","}, {Index(*item.Index2), false}});
    pieces.push_back({"] = "});
    return pieces;
}

const CodeName& CodeWriter::NameOf(const QString& name) const
{
    // An unknown name yields this default entry, so callers always get a valid reference; being
    // static, it outlives the call.
    static const CodeName none;
    const CodeName* found = program_->Find(name);
    return found ? *found : none;
}

QString CodeWriter::Name(const QString& name) const
{
    // Renamings are kept per program, keyed by its address inside doc_, so the same name may
    // change in one program and stay in another. The programs must not move between Rename and the
    // second writing.
    const auto program = renamed_.find(program_);
    if (program != renamed_.end())
        if (const auto found = program->second.find(name); found != program->second.end())
            return found->second;
    return name;
}

QString CodeWriter::ProcName(const CodeProgram& procedure) const
{
    const auto found = renamedProcs_.find(procedure.Name);
    return found == renamedProcs_.end() ? procedure.Name : found->second;
}

// Storing into one element counts as storing into the whole table, since only names are compared.
// Of a call's items only the outputs count, and nested blocks are searched too.
bool CodeWriter::Stores(const CodeBlock& block, const QString& name)
{
    for (const CodeStmt& stmt : block) {
        const auto names = [&](const std::vector<CodeItem>& items) {
            for (const CodeItem& item : items)
                if (item.Name == name)
                    return true;
            return false;
        };
        if ((stmt.Kind == StmtKind::Assign && stmt.Target.Name == name) ||
            (stmt.Kind == StmtKind::For && stmt.Param == name) || (stmt.Kind == StmtKind::Input && names(stmt.Items)) ||
            (stmt.Kind == StmtKind::Call && names(stmt.Outs)) || Stores(stmt.Yes, name) || Stores(stmt.No, name) ||
            Stores(stmt.Body, name))
            return true;
    }
    return false;
}

QString CodeWriter::LoopComment(const CodeStmt& stmt)
{
    // Takes the second of the fields separated by semicolons: a ДЛЯ loop with the text "x;i;y"
    // gives "цикл ДЛЯ i". Without that field the keyword stands alone.
    const QString name = stmt.Text.section(';', 1, 1).trimmed();
    const QString kind = stmt.Kind == StmtKind::While ? "ПОКА" : stmt.Kind == StmtKind::Until ? "ДО" : "ДЛЯ";
    return "цикл " + kind + (name.isEmpty() ? QString() : " " + name);
}

QString CodeWriter::ShortestText(Real value, bool doublePrecision)
{
    // Tries ever more digits until the text reads back as the same number: 0.25 fails with one
    // digit and passes with two. In double precision the value is narrowed first, so digits a
    // double cannot hold are not asked for.
    for (int digits = 1; digits <= RoundTripDigits; ++digits) {
        const QString text = FormatGeneral(value, digits);
        const QByteArray bytes = text.toLatin1();
        const bool same = doublePrecision ? std::strtod(bytes.constData(), nullptr) == double(value)
                                          : std::strtold(bytes.constData(), nullptr) == value;
        if (same)
            return text;
    }
    // Also reached by a NaN, which equals nothing, not even itself.
    return FormatGeneral(value, RoundTripDigits);
}

QStringList CodeWriter::RenameNotes() const { return notes_; }

void CodeWriter::Rename()
{
    renamed_.clear();
    renamedProcs_.clear();
    notes_.clear();
    QStringList keywords = Keywords();
    for (int h = 0; h <= LastHelper; ++h)
        if (used_.contains(h))
            keywords << HelperName(Helper(h));
    // The sets hold these keys, while the maps hold original spellings. When case is ignored, A
    // followed by a clashes, and the second becomes a_.
    const auto key = [&](const QString& name) { return CaseBlind() ? name.toLower() : name; };
    QSet<QString> reserved;
    for (const QString& word : keywords)
        reserved.insert(key(word));
    const auto note = [&](const QString& name, const QString& shown) {
        const QString text = "Имя " + name + " заменено на " + shown +
                             (reserved.contains(key(name)) ? ": это слово языка." : ": оно уже занято.");
        if (!notes_.contains(text))
            notes_ << text;
    };
    QSet<QString> procedureNames;
    for (const CodeProgram& procedure : doc_.Procedures) {
        QString shown = procedure.Name;
        // Underscores are added until the name is free: if power is reserved and power_ belongs to
        // an earlier procedure, the result is power__.
        while (reserved.contains(key(shown)) || procedureNames.contains(key(shown)))
            shown += '_';
        procedureNames.insert(key(shown));
        if (shown != procedure.Name) {
            renamedProcs_[procedure.Name] = shown;
            note(procedure.Name, shown);
        }
    }
    const auto renameIn = [&](const CodeProgram& program) {
        // Procedure names are settled first, because every program must avoid them.
        QSet<QString> taken = procedureNames;
        // A procedure's own name is released, so a variable inside it may share that name.
        if (!program.Name.isEmpty())
            taken.remove(key(ProcName(program)));
        for (const CodeName& name : program.Names) {
            QString shown = name.Name;
            while (reserved.contains(key(shown)) || taken.contains(key(shown)))
                shown += '_';
            taken.insert(key(shown));
            if (shown != name.Name) {
                renamed_[&program][name.Name] = shown;
                note(name.Name, shown);
            }
        }
    };
    renameIn(doc_.Main);
    for (const CodeProgram& procedure : doc_.Procedures)
        renameIn(procedure);
}

bool CodeWriter::SameType(const CodeItem& actual, const CodeName& formal)
{
    const CodeName& name = NameOf(actual.Name);
    // A table passed whole must agree in kind, element type and both dimensions: a vector of 5
    // does not match a formal of 6. Scalars and single elements need only a scalar formal of the
    // same wholeness.
    if (!actual.Element() && name.ArrKind != 1)
        return name.ArrKind == formal.ArrKind && name.VarType == formal.VarType && name.Dim1 == formal.Dim1 &&
               name.Dim2 == formal.Dim2;
    const bool actualWhole = name.Whole;
    return formal.ArrKind == 1 && actualWhole == formal.Whole;
}

std::vector<CodeWriter::TypedArg> CodeWriter::TypedArgs(const CodeStmt& call)
{
    const CodeProgram& procedure = ProcedureOf(call);
    std::vector<TypedArg> args;
    for (const CodeParam& param : procedure.Params) {
        TypedArg arg;
        arg.Formal = procedure.Find(param.Name);
        arg.ByReference = param.Out;
        // Actuals are found by the parameter's place among the inputs or outputs, not among all
        // parameters: with a in, b out, c in, c takes call.Items[1]. A parameter flagged In or Out
        // must therefore be listed in Inputs or Outputs.
        const qsizetype in = procedure.Inputs.indexOf(param.Name);
        const qsizetype out = procedure.Outputs.indexOf(param.Name);
        const CodeItem* inActual = param.In && in < qsizetype(call.Items.size()) ? &call.Items[std::size_t(in)] : nullptr;
        const CodeItem* outActual = param.Out && out < qsizetype(call.Outs.size()) ? &call.Outs[std::size_t(out)] : nullptr;
        if (inActual) {
            // A constant for a цел formal is rounded here, ties to even in the default rounding
            // mode: 2.5 is passed as 2.
            const bool roundConst = inActual->Kind == ItemConst && arg.Formal && arg.Formal->VarType == 1;
            arg.Value = roundConst ? Number(std::nearbyint(inActual->Const), true) : ItemText(*inActual);
        }
        if (outActual && arg.Formal) {
            const QString target = ItemText(*outActual);
            const bool same = SameType(*outActual, *arg.Formal);
            // One variable can serve both directions only if the same plain name goes in and comes
            // out. With x in and y out, passing y would lose the value of x, so Value keeps x,
            // Target becomes y and a temporary is requested.
            const bool alone = !inActual || (inActual->Kind != ItemConst && !inActual->Element() &&
                                             !outActual->Element() && inActual->Name == outActual->Name);
            if (same && alone) {
                arg.Value = target;
            } else {
                arg.Temporary = true;
                arg.Target = target;
            }
        }
        args.push_back(arg);
    }
    return args;
}
