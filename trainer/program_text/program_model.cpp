/*
 * Turns a document of block schemes into a CodeDocument of statements and expression trees that
 * carry names as text. ReadCodeDocument gives each scheme its own ProgramReader, which walks the
 * blocks recursively, lets declarations fill the reader's value store and translates later blocks
 * against it. The first error ends the work: it is reported with the text of its block and no
 * document is returned. Once all schemes are read, two passes follow the calls between them:
 * SizeTableParams fills in unknown table sizes, and MarkWholeNames repeats until it has settled
 * which names count as whole.
 */
#include "trainer/program_text/program_model.h"

#include "trainer/expr/declarations.h"
#include "trainer/expr/expr_tree.h"
#include "trainer/expr/procedures.h"
#include "trainer/expr/translator.h"
#include "trainer/statements/block_statements.h"
#include "trainer/statements/loop_head.h"
#include "trainer/statements/trainer_context.h"

#include <cmath>

namespace {

const char* const LoopKindMessage = "Ошибка!\r\rНе задан вид цикла:\rПОКА, ДО или ДЛЯ.";

// Copies a translated tree recursively; a missing child becomes a null pointer. For variables and
// elements Op is an index into the tables of one reader's store, so the name is looked up now,
// while that store still exists.
CodeExprPtr Convert(const ExprNode* node, const ExprTables& tables)
{
    if (!node)
        return nullptr;
    auto expr = std::make_shared<CodeExpr>();
    expr->Kind = node->Kind;
    expr->Op = node->Op;
    expr->Const = node->Const;
    if (node->Kind == NodeVar)
        expr->Name = tables.Vars[node->Op].Name;
    else if (node->Kind == NodeVectElem)
        expr->Name = tables.Vects[node->Op].Name;
    else if (node->Kind == NodeMatrElem)
        expr->Name = tables.Matrs[node->Op].Name;
    expr->Left = Convert(node->Left.get(), tables);
    expr->Right = Convert(node->Right.get(), tables);
    return expr;
}

// Reads one scheme block by block, in the order of its lists, with the store its declarations
// build; the first block that does not translate ends the reading.
class ProgramReader {
public:
    // The reader keeps a reference to the document, which must outlive it. Number 0 selects the
    // main scheme and k selects Procedures[k - 1].
    ProgramReader(const SchemeDocument& document, int number) : document_(document), number_(number)
    {
        for (const SchemeProgram& procedure : document.Procedures) {
            // The count is raised before it is used, so ProcTable is filled from 1 and entry k
            // describes document.Procedures[k - 1]. ReadCall and the later passes rely on this
            // numbering.
            ProcElem& entry = ctx_.Scheme.ProcTable[++ctx_.Scheme.ProcCount];
            // Messages about the headers of other procedures go to a throwaway sink. In sink_ they
            // would make Failed() true and stop the reading of a scheme that has no error itself.
            RecordingSink quiet;
            entry.Name = HeaderProcName(procedure.Header, quiet).value_or(QString());
            entry.Header = procedure.Header;
        }
    }

    // Meant for one call per reader, because the store, the messages and program_ accumulate. On
    // failure fault holds the full message and the partly built program is not returned.
    std::optional<CodeProgram> Read(QString& fault)
    {
        const SchemeProgram& scheme = number_ == 0 ? document_.Main : document_.Procedures[number_ - 1];
        // The header comes before the blocks because it puts the formal parameters into the store,
        // where the blocks' expressions look up their names.
        if (scheme.Procedure && !ReadHeader(scheme.Header)) {
            fault = Fault(scheme.Header);
            return std::nullopt;
        }
        if (!ReadList(scheme.Blocks, program_.Blocks)) {
            fault = Fault(failedText_);
            return std::nullopt;
        }
        return program_;
    }

private:
    QString Fault(const QString& blockText) const
    {
        const QString scheme = number_ == 0 ? QString("схемы алгоритма") : "процедуры " + program_.Name;
        // Only the first recorded message is shown, so the order of the checks in the Read methods
        // decides which error the user sees.
        const QString message = sink_.messages.empty() ? QString() : sink_.messages.front().text;
        return "Блок «" + blockText + "» " + scheme + "\rне переводится в текст программы.\r\r" + message;
    }

    // Messages of other kinds do not count, so they never stop the reading.
    bool Failed() const
    {
        for (const RecordedMessage& message : sink_.messages)
            if (message.kind == MessageKind::Error)
                return true;
        return false;
    }

    // The names the store holds now that the program does not know yet.
    void TakeNames()
    {
        const ValueStore& store = ctx_.Store;
        // The store's tables are numbered from 1 to their count. The second field of a CodeName is
        // its ArrKind, where 1 marks a scalar.
        for (int v = 1; v <= store.VarCount; ++v)
            AddName({store.Vars[v].Name, 1, store.Vars[v].VarType});
        for (int v = 1; v <= store.VectCount; ++v)
            AddName({store.Vects[v].Name, KindVector, store.Vects[v].VarType, store.Vects[v].Len});
        for (int m = 1; m <= store.MatrCount; ++m)
            AddName({store.Matrs[m].Name, KindMatrix, store.Matrs[m].VarType, store.Matrs[m].RowCount,
                     store.Matrs[m].ColCount});
    }
    // The first entry for a name wins. TakeNames can therefore rescan the whole store after every
    // declaration without adding duplicates or overwriting sizes that ReadHeader has set.
    void AddName(const CodeName& name)
    {
        if (!program_.Find(name.Name))
            program_.Names.push_back(name);
    }

    bool ReadHeader(const QString& header)
    {
        ParsedHeader parsed = ParseProcHeader(header, sink_);
        if (!parsed.Ok || !AllocateFormalParams(parsed.Header, ctx_.Store, sink_) || Failed())
            return false;
        const ProcHeader& h = parsed.Header;
        program_.Name = h.ProcName;
        for (int a = 1; a <= h.InCount; ++a) {
            program_.Params.push_back({h.InParams[a].Name, true, false});
            program_.Inputs << h.InParams[a].Name;
        }
        // A name that is both input and output gets one Params entry with both flags, yet stays in
        // both name lists. With inputs a, b and outputs b, c, Params holds a (in), b (in and out)
        // and c (out), while Inputs is a, b and Outputs is b, c.
        for (int a = 1; a <= h.OutCount; ++a) {
            program_.Outputs << h.OutParams[a].Name;
            CodeParam* shared = nullptr;
            for (CodeParam& param : program_.Params)
                if (param.In && param.Name == h.OutParams[a].Name)
                    shared = &param;
            if (shared)
                shared->Out = true;
            else
                program_.Params.push_back({h.OutParams[a].Name, false, true});
        }
        // Must precede the loop below, which looks the parameters up in program_.Names.
        TakeNames();
        // Table parameters get their sizes from the calls; until then, the size texts that are numbers.
        for (int a = 1; a <= h.InCount + h.OutCount; ++a) {
            const FormParam& param = a <= h.InCount ? h.InParams[a] : h.OutParams[a - h.InCount];
            if (CodeName* name = program_.Find(param.Name); name && name->ArrKind != 1) {
                // toInt gives 0 for text that is not a number, and 0 means the size is still
                // unknown: "10" gives 10, while "n" gives 0 and is left to SizeTableParams.
                name->Dim1 = param.SizeText1.trimmed().toInt();
                name->Dim2 = param.SizeText2.trimmed().toInt();
            }
        }
        return true;
    }

    CodeExprPtr Arith(const QString& text)
    {
        // The tables are taken from the store for each expression, because declarations between
        // blocks can change it. A failed translation gives null.
        const ExprTables tables = TablesOf(ctx_.Store);
        const Translation translation = TranslateArith(text, tables, sink_);
        return translation.Ok() ? Convert(translation.Tree.get(), tables) : nullptr;
    }
    CodeExprPtr Logic(const QString& text)
    {
        const ExprTables tables = TablesOf(ctx_.Store);
        const Translation translation = TranslateLogic(text, tables, sink_);
        return translation.Ok() ? Convert(translation.Tree.get(), tables) : nullptr;
    }

    CodeItem Item(const InOutElem& elem, const ItemConsts& consts)
    {
        CodeItem item;
        item.Kind = elem.Kind;
        const ValueStore& store = ctx_.Store;
        switch (elem.Kind) {
        // Number is an index whose table depends on the kind: constants lie in the list's own
        // Consts, the other kinds in the store.
        case ItemConst: item.Const = consts.Values[elem.Number]; break;
        case ItemVar: item.Name = store.Vars[elem.Number].Name; break;
        case ItemVector: item.Name = store.Vects[elem.Number].Name; break;
        case ItemMatrix: item.Name = store.Matrs[elem.Number].Name; break;
        }
        // An empty index text leaves the pointer null, which marks an item written without that
        // index.
        if (!elem.Index1.isEmpty())
            item.Index1 = Arith(elem.Index1);
        if (!elem.Index2.isEmpty())
            item.Index2 = Arith(elem.Index2);
        return item;
    }
    std::vector<CodeItem> Items(const ItemList& list)
    {
        std::vector<CodeItem> items;
        for (int i = 1; i <= list.List.Count; ++i)
            items.push_back(Item(list.List.Items[i], list.Consts));
        return items;
    }

    bool ReadAssign(const QString& text, CodeStmt& stmt)
    {
        if (text.trimmed().isEmpty()) {
            sink_.error("Ошибка!\r\rНе задан оператор присваивания.");
            return false;
        }
        // Splits at the first ":=", so "a := b + 1" gives the target "a" and the expression "b +
        // 1". Without the sign both parts are empty.
        const qsizetype at = text.indexOf(":=");
        const QString target = at >= 0 ? text.left(at).trimmed() : QString();
        const QString expression = at >= 0 ? text.mid(at + 2).trimmed() : QString();
        const AssignTarget found = FindAssignTarget(ctx_, target);
        if (!found.Ok)
            return false;
        if (expression.isEmpty()) {
            sink_.error("Ошибка!\r\rНе задано арифметическое выражение\rв операторе присваивания.");
            return false;
        }
        // A nonzero Variable is the index of a scalar in the store; zero means that the target is
        // a table element described by Element.
        if (found.Variable) {
            stmt.Target.Name = ctx_.Store.Vars[found.Variable].Name;
            stmt.Target.Kind = ItemVar;
        } else {
            const IndexedName& e = found.Element;
            const bool vector = e.Kind == ItemVector;
            stmt.Target.Kind = e.Kind;
            stmt.Target.Name = vector ? ctx_.Store.Vects[e.Table].Name : ctx_.Store.Matrs[e.Table].Name;
            stmt.Target.Index1 = Arith(e.Index1);
            if (!vector)
                stmt.Target.Index2 = Arith(e.Index2);
        }
        // The result is true even if an expression or index did not translate; ReadList then
        // rejects the block through Failed().
        stmt.Expr = Arith(expression);
        return true;
    }

    bool ReadLoop(const QString& text, CodeStmt& stmt)
    {
        const LoopHead head = SplitLoopHead(text);
        switch (head.LoopKind) {
        case LoopWhile:
        case LoopUntil:
            stmt.Kind = head.LoopKind == LoopWhile ? StmtKind::While : StmtKind::Until;
            // The check runs first and can refuse the condition; only an accepted one is turned
            // into a tree.
            if (!LoopConditionTranslates(ctx_, head.LoopCond))
                return false;
            stmt.Expr = Logic(head.LoopCond);
            return true;
        case LoopFor:
            stmt.Kind = StmtKind::For;
            // The fields are checked from left to right and the first refusal ends the chain, so
            // only accepted texts reach Arith below.
            if (!LoopParameter(ctx_, head.LoopParam) || !ForLoopFieldTranslates(ctx_, ForLoopField::Start, head.LoopFrom) ||
                !ForLoopFieldTranslates(ctx_, ForLoopField::End, head.LoopTo) ||
                !ForLoopFieldTranslates(ctx_, ForLoopField::Step, head.LoopStep))
                return false;
            stmt.Param = head.LoopParam.trimmed();
            stmt.From = Arith(head.LoopFrom);
            stmt.To = Arith(head.LoopTo);
            stmt.Step = Arith(head.LoopStep);
            return true;
        default: sink_.error(LoopKindMessage); return false;
        }
    }

    bool ReadCall(const QString& text, CodeStmt& stmt)
    {
        const std::optional<int> number = AnalyseCall(ctx_, text);
        if (!number || Failed())
            return false;
        stmt.Procedure = *number;
        // AnalyseCall leaves the actual parameters in the shared ctx_.Call, so they are copied
        // into the statement at once.
        stmt.Items = Items(ctx_.Call.ActualIn);
        stmt.Outs = Items(ctx_.Call.ActualOut);
        return true;
    }

    bool ReadBlock(const ProgramNode& node, CodeStmt& stmt)
    {
        stmt.Text = node.Text;
        switch (node.Kind) {
        case BkVarDecl:
            stmt.Kind = StmtKind::Declaration;
            // The outcome of a declaration is not tested here; an error it records is caught by
            // Failed() in ReadList.
            DeclareVariables(node.Text, ctx_.Store, sink_);
            TakeNames();
            return true;
        case BkTableDecl:
            stmt.Kind = StmtKind::Declaration;
            DeclareTables(node.Text, ctx_.Store, sink_);
            TakeNames();
            return true;
        case BkInput:
        case BkOutput: {
            stmt.Kind = node.Kind == BkInput ? StmtKind::Input : StmtKind::Output;
            const std::optional<ItemList> list = AnalyseIOList(ctx_, node.Text);
            if (list)
                stmt.Items = Items(*list);
            return list.has_value();
        }
        case BkAssign: stmt.Kind = StmtKind::Assign; return ReadAssign(node.Text, stmt);
        case BkCall: stmt.Kind = StmtKind::Call; return ReadCall(node.Text, stmt);
        case BkFork:
            stmt.Kind = StmtKind::Fork;
            if (!ForkConditionTranslates(ctx_, node.Text))
                return false;
            stmt.Expr = Logic(node.Text);
            // Both branches use the same store, so there are no scopes: a name declared in the
            // first branch is known in the second and in the blocks after the fork.
            return ReadList(node.Yes, stmt.Yes) && ReadList(node.No, stmt.No);
        case BkLoopHead: return ReadLoop(node.Text, stmt) && ReadList(node.Body, stmt.Body);
        default: sink_.error("Ошибка!\r\rНеизвестный вид блока."); return false;
        }
    }

    bool ReadList(const NodeList& nodes, CodeBlock& block)
    {
        for (const ProgramNode& node : nodes) {
            CodeStmt stmt;
            // Failed() is asked as well, since ReadBlock can return true after an error was
            // recorded.
            const bool ok = ReadBlock(node, stmt) && !Failed();
            if (!ok) {
                // The innermost failing block stores its text first. The enclosing lists fail too
                // as the recursion unwinds, but find the text set and keep it.
                if (failedText_.isNull())
                    failedText_ = node.Text;
                return false;
            }
            block.push_back(std::move(stmt));
        }
        return true;
    }

    const SchemeDocument& document_;
    int number_;
    RecordingSink sink_;
    // Built from sink_, so it must stay declared after it: members are initialised in order of
    // declaration.
    TrainerContext ctx_{sink_};
    CodeProgram program_;
    QString failedText_;
};

// 3 passes, while 2.5 and 1e16 do not. NaN fails the first comparison and infinity the second.
bool IsWholeConst(Real value) { return value == std::trunc(value) && std::fabs(value) < 1e15L; }

bool WholeItem(const CodeItem& item, const CodeProgram& program)
{
    if (item.Kind == ItemConst)
        return IsWholeConst(item.Const);
    const CodeName* name = program.Find(item.Name);
    if (!name)
        return false;
    return name->Whole;  // an element: whether its table holds whole numbers
}

// A цел scalar that can receive a value that is not whole no longer counts as whole; true when it
// changed anything.
struct WholeAnalysis {
    CodeDocument& doc;
    bool changed = false;

    // Whole only ever goes from true to false. This is what guarantees that the loop in
    // MarkWholeNames ends.
    void Drop(CodeProgram& program, const QString& name)
    {
        if (CodeName* n = program.Find(name); n && n->Whole) {
            n->Whole = false;
            changed = true;
        }
    }

    void Visit(CodeProgram& program, const CodeBlock& block)
    {
        for (const CodeStmt& stmt : block) {
            switch (stmt.Kind) {
            case StmtKind::Assign:
                if (!WholeExpr(*stmt.Expr, program))  // a variable, or an element's table
                    Drop(program, stmt.Target.Name);
                break;
            case StmtKind::For:
                // The parameter takes the values From, From + Step and so on, so these two decide:
                // start 1 with step 0.5 already gives 1.5. The end value is never assigned to it.
                if (!WholeExpr(*stmt.From, program) || !WholeExpr(*stmt.Step, program))
                    Drop(program, stmt.Param);
                break;
            case StmtKind::Call: Call(program, stmt); break;
            default: break;
            }
            Visit(program, stmt.Yes);
            Visit(program, stmt.No);
            Visit(program, stmt.Body);
        }
    }

    // Carries the flags across a call by position, up to the shorter list: inputs from caller to
    // procedure, outputs back to the caller. A formal has one flag for all calls, so a single
    // actual that is not whole is enough to drop it.
    void Call(CodeProgram& program, const CodeStmt& stmt)
    {
        CodeProgram& procedure = doc.Procedures[stmt.Procedure - 1];
        for (qsizetype a = 0; a < procedure.Inputs.size() && a < qsizetype(stmt.Items.size()); ++a) {
            const CodeItem& actual = stmt.Items[std::size_t(a)];
            if (actual.Kind != ItemConst && !WholeItem(actual, program))  // a constant arrives rounded
                Drop(procedure, procedure.Inputs[a]);
        }
        for (qsizetype a = 0; a < procedure.Outputs.size() && a < qsizetype(stmt.Outs.size()); ++a) {
            const CodeItem& actual = stmt.Outs[std::size_t(a)];
            const CodeName* formal = procedure.Find(procedure.Outputs[a]);
            if (formal && !formal->Whole)
                Drop(program, actual.Name);
        }
    }
};

void MarkWholeNames(CodeDocument& doc)
{
    const auto start = [](CodeProgram& program) {
        for (CodeName& name : program.Names)
            name.Whole = name.VarType == 1;
    };
    start(doc.Main);
    for (CodeProgram& procedure : doc.Procedures)
        start(procedure);
    WholeAnalysis analysis{doc};
    // Starts from the declared types and drops names until a pass changes nothing. With whole a
    // and c and the blocks "c := a", "a := 2.5", pass 1 drops only a, pass 2 drops c because a is
    // no longer whole, and pass 3 finds nothing and ends the loop.
    do {
        analysis.changed = false;
        analysis.Visit(doc.Main, doc.Main.Blocks);
        for (CodeProgram& procedure : doc.Procedures)
            analysis.Visit(procedure, procedure.Blocks);
    } while (analysis.changed);
}

// Table parameters whose size texts are not numbers take the sizes of the tables the calls pass;
// one never called keeps the capacity.
void SizeTableParams(CodeDocument& doc, const CodeProgram& caller, const CodeBlock& block)
{
    for (const CodeStmt& stmt : block) {
        if (stmt.Kind == StmtKind::Call) {
            CodeProgram& procedure = doc.Procedures[stmt.Procedure - 1];
            const auto size = [&](const QStringList& formals, const std::vector<CodeItem>& actuals) {
                for (qsizetype a = 0; a < formals.size() && a < qsizetype(actuals.size()); ++a) {
                    CodeName* formal = procedure.Find(formals[a]);
                    const CodeName* table = caller.Find(actuals[std::size_t(a)].Name);
                    // Only an unknown size is filled, so a numeric size text, or the first call
                    // that supplies a size, wins. If the caller's own table is still unsized, 0 is
                    // copied and a later call can fill it.
                    if (formal && table && formal->ArrKind != 1 && formal->Dim1 == 0) {
                        formal->Dim1 = table->Dim1;
                        formal->Dim2 = table->Dim2;
                    }
                }
            };
            size(procedure.Inputs, stmt.Items);
            size(procedure.Outputs, stmt.Outs);
        }
        SizeTableParams(doc, caller, stmt.Yes);
        SizeTableParams(doc, caller, stmt.No);
        SizeTableParams(doc, caller, stmt.Body);
    }
}

void SizeTableParams(CodeDocument& doc)
{
    // Calls in the main scheme go first, so a procedure that passes its own table parameter on can
    // already have the size it received from there.
    SizeTableParams(doc, doc.Main, doc.Main.Blocks);
    for (const CodeProgram& procedure : doc.Procedures)
        SizeTableParams(doc, procedure, procedure.Blocks);
    for (CodeProgram& procedure : doc.Procedures)
        for (CodeName& name : procedure.Names)
            if (name.ArrKind != 1 && name.Dim1 == 0) {
                name.Dim1 = name.ArrKind == KindVector ? MaxVectLen : MaxMatrDim;
                name.Dim2 = name.ArrKind == KindVector ? 0 : MaxMatrDim;
            }
}

}  // namespace

// Returns null for an unknown name. The pointer leads into Names and is invalid once an entry is
// added there.
const CodeName* CodeProgram::Find(const QString& name) const
{
    for (const CodeName& n : Names)
        if (n.Name == name)
            return &n;
    return nullptr;
}

CodeName* CodeProgram::Find(const QString& name)
{
    // Casting const away is valid because this overload runs on a non-const object.
    return const_cast<CodeName*>(static_cast<const CodeProgram*>(this)->Find(name));
}

// True only if the form of the expression shows a whole result; false means it is not established.
// With whole n, n * 2 + 1 passes, but 0.5 * 2 fails although its value is 1. It reads the current
// Whole flags, which are final only after MarkWholeNames.
bool WholeExpr(const CodeExpr& expr, const CodeProgram& program)
{
    switch (expr.Kind) {
    case NodeConst: return IsWholeConst(expr.Const);
    case NodeVar: {
        const CodeName* name = program.Find(expr.Name);
        return name && name->Whole;
    }
    case NodeVectElem:
    case NodeMatrElem: {
        const CodeName* name = program.Find(expr.Name);
        return name && name->VarType == 1;
    }
    case NodeArith:
        switch (expr.Op) {
        // These two operators count as whole whatever their operands are, whereas a sum,
        // difference or product needs both operands whole.
        case ':':
        case '#': return true;
        case '+':
        case '-':
        case '*': return WholeExpr(*expr.Left, program) && WholeExpr(*expr.Right, program);
        default: return false;
        }
    case NodeFunc:
        switch (expr.Op) {
        case FuncTrunc:
        case FuncRound:
        case FuncSgn:
        case FuncH: return true;
        case FuncNegate:
        case FuncAbs: return WholeExpr(*expr.Left, program);
        default: return false;
        }
    default: return false;
    }
}

std::optional<CodeDocument> ReadCodeDocument(const SchemeDocument& document, MessageSink& sink)
{
    CodeDocument doc;
    // Runs one past the number of procedures because 0 is the main scheme: two procedures give the
    // numbers 0, 1 and 2. Going upwards keeps procedure k at doc.Procedures[k - 1], where the
    // calls expect it.
    for (int number = 0; number <= int(document.Procedures.size()); ++number) {
        QString fault;
        std::optional<CodeProgram> program = ProgramReader(document, number).Read(fault);
        if (!program) {
            sink.error(fault);
            return std::nullopt;
        }
        (number == 0 ? doc.Main : doc.Procedures.emplace_back()) = std::move(*program);
    }
    // The passes wait until every scheme is read, since a call may name a procedure that stands
    // later in the document.
    SizeTableParams(doc);
    MarkWholeNames(doc);
    return doc;
}
