#pragma once
// The structured editor: the listing grows and shrinks only by whole commands, constructs,
// procedure descriptions and calls, comments and empty lines, inserted before the selected line,
// and by deletions chosen from the listing's context menu. Runs without any window.

#include "grid_executor/field.h"
#include "grid_executor/listing.h"

#include <QString>
#include <QStringList>

// The information boxes (OK button) through which the editor refuses a request.
class EditorMessages {
public:
    virtual ~EditorMessages() = default;
    virtual void Information(const QString& text) = 0;
};

struct EditorState {
    Listing listing;
    QStringList procNames;   // the names the pupil entered, each once, in the order entered
    int procSelected = -1;   // the selected name, -1: none
    bool procListKeyNav = false;  // the last selection change came from the up or down key
    QStringList statistics;  // the nine lines of the statistics list
    int halfPage = 0;        // half the visible lines of the listing
    int topLine = 0;         // the first visible line the listing should show
};

// What the procedure panel was opened for.
enum class ProcPurpose { Description, Call };

// The items of the listing's context menu.
enum class ListingAction {
    DeleteLine,
    DeleteConstruct,
    DeleteElse,
    DeleteProcedure,
    DeleteBody,
    InsertEmptyLine,
    InsertComment,
};

// Captions of the context menu's items.
namespace menu {
inline const QString DeleteLine = QStringLiteral("Удалить строку");
inline const QString DeleteConstruct = QStringLiteral("Удалить конструкцию");
inline const QString DeleteElse = QStringLiteral("Удалить ветвь ИНАЧЕ");
inline const QString DeleteProcedure = QStringLiteral("Удалить процедуру");
inline const QString DeleteBody = QStringLiteral("Удалить тело алгоритма ");
inline const QString InsertEmptyLine = QStringLiteral("Вставить пустую строку");
inline const QString InsertComment = QStringLiteral("Вставить комментарии");
}  // namespace menu

// The indentation of a line inserted before `line`.
QString IndentFor(const QString& line);

// ШАГ, ПРЫЖОК or ПОВОРОТ before the selected line.
void InsertCommand(EditorState& state, const QString& command);
// A branch (head, ТО, ИНАЧЕ, ВСЁ) with `head` kw::IfWall or kw::IfNoWall; selects its ИНАЧЕ.
void InsertBranch(EditorState& state, const QString& head);
// A loop (head, НЦ, КЦ) with `head` kw::WhileWall or kw::WhileNoWall; selects its КЦ.
void InsertLoop(EditorState& state, const QString& head);
void InsertComment(EditorState& state, const QString& text);
void InsertEmptyLine(EditorState& state);

// The choice of the selected name in the procedure panel: a description appended at the end or a
// call inserted before the selected line. True when done (the panel closes); false when the
// choice was ignored (a key moved the selection) or refused with a message.
bool ChooseProcedure(EditorState& state, ProcPurpose purpose, EditorMessages& messages);
// A name typed into the panel's edit field: checked, added to the names and chosen.
bool EnterNewProcedure(EditorState& state, const QString& name, ProcPurpose purpose,
                       EditorMessages& messages);
// The up (-1) or down (+1) key in the name list: one name on, wrapping at the ends.
void MoveProcSelection(EditorState& state, int delta);

// Keeps the selection off the header and off the lines between a head and its НЦ or ТО.
void GuardSelection(Listing& listing);

// The context-menu items to disable for the selected line, by the line's kind.
QList<ListingAction> DisabledMenuItems(const QString& line);

void DeleteLine(EditorState& state);
// The Delete key: deletes only commands, calls, comments and empty lines. True when it deleted.
bool DeleteLineByKey(EditorState& state);
// A whole branch or loop, with whatever is nested in it.
void DeleteConstruct(EditorState& state);
// The ИНАЧЕ line and its branch; the ВСЁ stays and is selected.
void DeleteElseBranch(EditorState& state);
// A description that is not called anywhere, with its name.
void DeleteProcedure(EditorState& state, EditorMessages& messages);
// Back to the skeleton, without procedures or names.
void DeleteBody(EditorState& state, const TaskSetup& task);

void ResetStatistics(EditorState& state);
void UpdateStatistics(EditorState& state);
// The names of every description of the listing, in listing order.
void RebuildProcNames(EditorState& state);
// Replaces the listing by loaded lines (at least one), selects line 4 or the last one before it,
// and recounts the names and statistics.
void LoadListing(EditorState& state, const QStringList& lines);
