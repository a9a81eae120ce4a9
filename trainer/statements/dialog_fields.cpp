/*
 * Turns loop heads, table declarations and procedure calls into block text, takes a call apart
 * again, and checks the fields on their own. The joins assemble text without checking it; the
 * checks pass the work to the expression parsers and let them report through the sink. A name goes
 * through CheckedName, which may rewrite the caller's string, so later steps must use the
 * rewritten one. Table lists are tried on a throwaway store, so checking them leaves context.Store
 * as it was.
 */
#include "trainer/statements/dialog_fields.h"

#include "trainer/expr/declarations.h"
#include "trainer/expr/item_list.h"
#include "trainer/expr/names.h"
#include "trainer/expr/procedures.h"
#include "trainer/statements/block_statements.h"

#include <QStringList>

namespace {

// The groups "Цел" and "Вещ", each followed by `blanks` and its list, only when the list is given.
QStringList TypedGroups(const QString& intList, const QString& realList, const QString& blanks)
{
    QStringList groups;
    if (!intList.isEmpty())
        groups << "Цел" + blanks + intList;
    if (!realList.isEmpty())
        groups << "Вещ" + blanks + realList;
    return groups;
}

// The copy is made anew for each call and dropped on return. That lets CheckTableLists declare the
// integer list twice without the second run meeting the names of the first.
bool TablesDeclare(TrainerContext& context, const QString& intList, const QString& realList)
{
    ValueStore store = context.Store;
    return DeclareTables(JoinTableDeclaration(intList, realList), store, context.Sink);
}

}  // namespace

QString JoinLoopHead(const LoopHead& head)
{
    // The kind decides the length: LoopFor gives six fields, any other kind three, with the
    // condition last.
    QStringList fields{QString::number(head.LoopKind), head.LoopName};
    if (head.LoopKind == LoopFor)
        fields << head.LoopParam << head.LoopFrom << head.LoopTo << head.LoopStep;
    else
        fields << head.LoopCond;
    return fields.join(';');
}

QString JoinTableDeclaration(const QString& intList, const QString& realList)
{
    QStringList groups = TypedGroups(intList, realList, "  ");
    // The semicolon closes a group rather than separating two, so it is added before the join; two
    // empty lists give an empty text.
    for (QString& group : groups)
        group += ';';
    return groups.join("  ");
}

CallFields SplitCallFields(const QString& text)
{
    // Faults go into a local sink that vanishes on return, so taking apart a half-written call
    // shows the user nothing.
    RecordingSink quiet;
    const CallText call = ParseCallText(text, quiet);
    if (!call.Ok)
        return {text.trimmed(), {}, {}, {}, {}};
    return {call.Name, call.InIntList, call.InRealList, call.OutIntList, call.OutRealList};
}

QString JoinCallFields(const CallFields& call)
{
    QStringList parts;
    // For the inputs "16" and "A" and the output "Total" as reals except 16, the parts are "Вход:
    // Цел 16; Вещ A" and "Выход: Вещ Total". The same "; " stands between groups and between
    // parts.
    if (const QStringList in = TypedGroups(call.InIntList, call.InRealList, " "); !in.isEmpty())
        parts << "Вход: " + in.join("; ");
    if (const QStringList out = TypedGroups(call.OutIntList, call.OutRealList, " "); !out.isEmpty())
        parts << "Выход: " + out.join("; ");
    return parts.isEmpty() ? call.Name : call.Name + "(" + parts.join("; ") + ")";
}

namespace {

// A name that passes its check is kept as the check hands it back.
bool CheckedName(QString& name, NameKind kind, MessageSink& sink)
{
    // After a fault the caller's text stays as typed, ready to be corrected.
    const std::optional<QString> checked = CheckName(name, kind, sink);
    if (checked)
        name = *checked;
    return checked.has_value();
}

}  // namespace

bool CheckLoopName(TrainerContext& context, QString& name) { return CheckedName(name, NameKind::Loop, context.Sink); }

bool CheckTableList(TrainerContext& context, const QString& list, std::uint8_t type)
{
    // Any type other than TypeInt is taken as real.
    return type == TypeInt ? TablesDeclare(context, list, QString()) : TablesDeclare(context, QString(), list);
}

DeclarationFault CheckTableLists(TrainerContext& context, const QString& intList, const QString& realList)
{
    // The integer list alone first tells which list a fault lies in; both together then find a
    // name given in both.
    if (!TablesDeclare(context, intList, QString()))
        return DeclarationFault::IntList;
    if (!TablesDeclare(context, intList, realList))
        return DeclarationFault::RealList;
    return DeclarationFault::None;
}

bool CheckCalledName(TrainerContext& context, QString& name)
{
    // The order matters: the lookup needs the name as the check rewrote it, and a name that fails
    // the check is not looked up, so it gets no second message.
    return CheckedName(name, NameKind::Procedure, context.Sink) && CalledProcedure(context, name) != 0;
}

bool CheckProcName(TrainerContext& context, QString& name)
{
    return CheckedName(name, NameKind::Procedure, context.Sink);
}

std::optional<QString> CheckProcHeader(const QString& header, MessageSink& sink)
{
    const ParsedHeader parsed = ParseProcHeader(header, sink);
    if (!parsed.Ok)
        return std::nullopt;
    // A header can parse and still carry no name; CheckName then supplies both the message and the
    // empty result.
    if (parsed.Header.ProcName.isEmpty())
        return CheckName(parsed.Header.ProcName, NameKind::Procedure, sink);  // refuses the empty name
    return parsed.Header.ProcName;
}

bool CheckActualList(TrainerContext& context, const QString& list, bool input)
{
    // The flag goes on as the parser's permission for constants, which is why it is true for input
    // parameters only.
    return ParseItemList(list, input, context.Store, context.Sink).Ok;
}
