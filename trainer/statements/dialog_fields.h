#pragma once
// The block texts of the branch, loop, table-declaration and call dialogs, split into the dialogs'
// fields and joined back, and the checks of those fields: the executor's own checks, each
// reporting its fault in a box.

#include "trainer/statements/dialog_texts.h"
#include "trainer/statements/loop_head.h"
#include "trainer/statements/trainer_context.h"

#include <QString>
#include <optional>

// "1;C1;M <> N" for a while or until loop, "3;Cycle1;k;1;16;1" for a for loop.
QString JoinLoopHead(const LoopHead& head);

// "Цел  " ints ";" and "Вещ  " reals ";", each only when its list is given, two blanks between:
// «Цел  B[1..16], Nmb[1..16];».
QString JoinTableDeclaration(const QString& intList, const QString& realList);

// The parts of a call «Sum(Вход: Цел 16; Вещ A; Выход: Вещ Total)».
struct CallFields {
    QString Name;
    QString InIntList;
    QString InRealList;
    QString OutIntList;
    QString OutRealList;
};
// Split without messages; a text that does not split is all name, so nothing of it is lost.
CallFields SplitCallFields(const QString& text);
// The name, then in brackets "Вход: " and "Выход: " with their groups "Цел " list and "Вещ " list,
// each only when given; the name alone without parameters.
QString JoinCallFields(const CallFields& call);

// A loop's name by the name rule; comes back trimmed (and cut to 8 characters after a warning).
bool CheckLoopName(TrainerContext& context, QString& name);
// A list of table declarations of the type (TypeInt, TypeReal), declared on a copy of the store.
bool CheckTableList(TrainerContext& context, const QString& list, std::uint8_t type);
// Both lists declared together on a copy of the store; which list holds the first fault.
DeclarationFault CheckTableLists(TrainerContext& context, const QString& intList, const QString& realList);
// The name of one of the task's procedures; comes back trimmed.
bool CheckCalledName(TrainerContext& context, QString& name);
// A procedure's own name by the name rule; comes back trimmed.
bool CheckProcName(TrainerContext& context, QString& name);
// The name a procedure header gives, when the header reads and names its procedure; nothing, with
// the fault reported, otherwise.
std::optional<QString> CheckProcHeader(const QString& header, MessageSink& sink);
// A list of actual parameters of the store: input ones may be numbers, output ones may not.
bool CheckActualList(TrainerContext& context, const QString& list, bool input);
