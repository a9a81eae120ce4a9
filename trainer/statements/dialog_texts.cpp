/*
 * Splits assignments and variable declarations into dialog fields, joins them back, and checks the
 * fields against the current store. Splitting reports nothing and keeps stray text in one of the
 * fields, so the user can see and mend it. The checks report through context.Sink, and
 * DeclareDialogLists goes further than a check: it declares into context.Store itself.
 */
#include "trainer/statements/dialog_texts.h"

#include "trainer/base/text_pos.h"
#include "trainer/statements/block_statements.h"
#include "trainer/expr/declarations.h"
#include "trainer/expr/item_list.h"
#include "trainer/expr/names.h"
#include "trainer/expr/translator.h"

AssignmentParts SplitAssignment(const QString& text)
{
    // Positions count from 1, and 0 means not found. In «Z :=X+1» the sign is at 3, so the target
    // is cut from 1 to 2 and the expression starts at 5.
    const int assign = text::Pos(":=", text);
    if (assign == 0)
        return {text::Trim(text), QString()};
    return {text::Trim(text::Copy(text, 1, assign - 1)), text::Trim(text::CopyFrom(text, assign + 2))};
}

QString JoinAssignment(const QString& target, const QString& expression) { return target + " := " + expression; }

TypedLists SplitDeclaration(const QString& text)
{
    TypedLists parts = SplitTypedLists(text);
    const int intAt = text::Pos("Цел ", text);
    const int realAt = text::Pos("Вещ ", text);
    // The smaller position wins, but a 0 must not take part in the minimum. For «K Цел A; Вещ X»
    // the positions are 3 and 10, so "K" is what stands before and goes ahead of the integer list.
    const int firstWord = intAt == 0 ? realAt : realAt == 0 ? intAt : std::min(intAt, realAt);
    const QString before = firstWord == 0 ? text::Trim(text) : text::Trim(text::Copy(text, 1, firstWord - 1));
    if (!before.isEmpty())
        parts.IntList = parts.IntList.isEmpty() ? before : before + " " + parts.IntList;
    return parts;
}

QString JoinDeclaration(const QString& intList, const QString& realList)
{
    // Both groups are written even when a list is empty, unlike in JoinTableDeclaration: "A" and
    // an empty list give "Цел  A;  Вещ  ;".
    return "Цел  " + intList + ";  Вещ  " + realList + ";";
}

bool CheckAssignTarget(TrainerContext& context, const QString& target) { return FindAssignTarget(context, target).Ok; }

bool CheckAssignExpression(TrainerContext& context, const QString& expression)
{
    // Tested first, so that a blank field gets this message and never reaches the translator.
    if (text::Trim(expression).isEmpty()) {
        context.Sink.error("Ошибка!\r\rНе задано арифметическое выражение.");
        return false;
    }
    return ArithTranslates(expression, TablesOf(context.Store), context.Sink);
}

bool CheckIOList(TrainerContext& context, const QString& list)
{
    return ParseItemList(list, false, context.Store, context.Sink).Ok;
}

bool CheckNameListField(TrainerContext& context, QString& list) { return CheckNameList(list, context.Sink); }

DeclarationFault DeclareDialogLists(TrainerContext& context, const QString& intList, const QString& realList)
{
    // Declaring the integer list alone first tells which list a fault lies in; the whole text then
    // declares both anew, the integer names silently once more.
    if (!DeclareVariables(JoinDeclaration(intList, QString()), context.Store, context.Sink))
        return DeclarationFault::IntList;
    if (!DeclareVariables(JoinDeclaration(intList, realList), context.Store, context.Sink))
        return DeclarationFault::RealList;
    return DeclarationFault::None;
}
