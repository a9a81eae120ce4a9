#pragma once
// The block texts the edit dialogs show and take: an assignment split into its target and its
// expression, a variable declaration into its integer and real lists, and both joined back; and the
// checks of the dialogs' fields, each reporting its fault in a box.

#include "trainer/expr/names.h"
#include "trainer/statements/trainer_context.h"

#include <QString>

struct AssignmentParts {
    QString Target;
    QString Expression;
};

// Split at the first ":=", both sides trimmed, so «Z :=X+1» and «ZZ:= 1» mean what they say. A text
// without ":=" is all target, so nothing of it is lost.
AssignmentParts SplitAssignment(const QString& text);
// target " := " expression
QString JoinAssignment(const QString& target, const QString& expression);

// The lists after "Цел " and "Вещ ". Text standing before both words (all of a text that has
// neither) goes to the front of the integer list, so nothing of it is lost.
TypedLists SplitDeclaration(const QString& text);
// "Цел  " ints ";  Вещ  " reals ";"
QString JoinDeclaration(const QString& intList, const QString& realList);

// The target of an assignment: a declared variable or an element of a declared table.
bool CheckAssignTarget(TrainerContext& context, const QString& target);
// A non-empty arithmetic expression that translates against the current store.
bool CheckAssignExpression(TrainerContext& context, const QString& expression);
// An input or output list of the current store's variables and tables, without constants.
bool CheckIOList(TrainerContext& context, const QString& list);
// A list of new variable names; comes back rewritten as "a, b, c" when it passes.
bool CheckNameListField(TrainerContext& context, QString& list);

enum class DeclarationFault { None, IntList, RealList };

// Declares the two lists anew after the formal parameters, the integer names first; says which
// list holds the first fault.
DeclarationFault DeclareDialogLists(TrainerContext& context, const QString& intList, const QString& realList);
