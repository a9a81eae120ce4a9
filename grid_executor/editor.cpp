/*
 * Edits the listing of an algorithm, a list of text lines with one selected line, as insert,
 * delete and procedure commands ask. Insertions go in front of the selected line, indented by what
 * that line is, and move the selection so that the next one lands in the right body. Deletions
 * start from the selected line and find the end of a construct through the matching functions. The
 * functions share one EditorState, whose procedure names, selection and statistics must be kept in
 * step with the lines after a change. Refusals are reported through EditorMessages and leave the
 * listing as it was.
 */
#include "grid_executor/editor.h"

#include <algorithm>

namespace {

const QString Blanks19 = QString(19, QLatin1Char(' '));

// Frame and end lines can only go with the construct or the body they belong to.
QList<ListingAction> frameMenuItems()
{
    return {ListingAction::DeleteConstruct, ListingAction::DeleteElse, ListingAction::DeleteLine,
            ListingAction::DeleteProcedure};
}

// The indentation is measured as the characters that LineContent leaves off, so it counts
// characters, not columns.
int indentationOf(const QString& line)
{
    return int(line.size() - LineContent(line).size());
}

// An index outside the listing gives an empty text, so callers can classify the selected line
// without a range check of their own.
QString contentAt(const Listing& listing, int i)
{
    return listing.valid(i) ? LineContent(listing.lines[i]) : QString();
}

bool hasDescription(const Listing& listing, const QString& name)
{
    return FindDescription(listing, name) >= 0;
}

bool hasCall(const Listing& listing, const QString& name)
{
    // The kind is tested first, so CallName is asked only about lines that are calls. The name
    // must match exactly.
    return std::any_of(listing.lines.begin(), listing.lines.end(), [&](const QString& line) {
        const QStringView c = LineContentView(line);
        return KindOfContent(c) == LineKind::Call && CallName(c) == name;
    });
}

// The refusal of a name that is described already, from the list or typed anew.
QString alreadyDescribedText(const QString& name)
{
    return QStringLiteral("Процедура с именем ") + name + QStringLiteral(" уже описана");
}

// Adds a head and an end with nothing between them, both at the left margin. The selection is left
// alone, and as the lines go to the end, no existing index shifts.
void appendDescription(Listing& listing, const QString& name)
{
    listing.lines << kw::Procedure + QLatin1Char(' ') + name << kw::ProcedureEnd;
}

// Inserts `lines` before the selected line, all with the indentation for it.
void insertIndented(EditorState& state, const QStringList& lines)
{
    Listing& listing = state.listing;
    // The caller must have checked that the selection is valid. The indentation is taken before
    // the first insert, while `at` still holds the selected line.
    const int at = listing.selected;
    const QString indent = IndentFor(listing.lines[at]);
    for (int k = 0; k < lines.size(); ++k)
        listing.lines.insert(at + k, indent + lines[k]);
    listing.selected = at + int(lines.size());
}

// After a deletion the selection stays at its index, on an empty line when the listing ended there.
void finishDeletion(EditorState& state, int at)
{
    Listing& listing = state.listing;
    // Lines are removed from `at` onwards, so the listing can end at `at` but not before it, and
    // this insert is then an append. It also keeps the listing from becoming empty.
    if (at >= listing.size())
        listing.lines.insert(at, QString());
    listing.selected = at;
    UpdateStatistics(state);
}

// Deletes the lines from `at` up to `end` (the match found for `at`), and `end` too unless
// `keepEnd`. Without a match (-1) the deletion runs to the end of the listing.
void deleteThrough(Listing& listing, int at, int end, bool keepEnd)
{
    const int stop = end < 0 ? listing.size() : keepEnd ? end : end + 1;
    listing.lines.remove(at, stop - at);
}

void removeProcName(EditorState& state, const QString& name)
{
    const int at = int(state.procNames.indexOf(name));
    if (at < 0)
        return;
    state.procNames.removeAt(at);
    // The selection is an index, so it has to follow its name: with entry 2 selected, removing
    // entry 1 makes it 1. Removing the selected entry itself leaves none selected.
    if (state.procSelected == at)
        state.procSelected = -1;
    else if (state.procSelected > at)
        --state.procSelected;
}

}  // namespace

// Gives the indentation for a line put in front of `line`. In front of a closing line the new line
// belongs to the body, so it goes deeper than the closing line. A ВСЁ at column 0 gives 7, the
// same as an ИНАЧЕ at column 3 with its 4, so both branches of one construct line up.
QString IndentFor(const QString& line)
{
    const QString c = LineContent(line);
    int added = 0;
    switch (KindOfContent(c)) {
    case LineKind::BranchEnd: added = 7; break;
    case LineKind::LoopEnd:
    case LineKind::Else:
    case LineKind::ProcedureEnd: added = 4; break;
    default: added = c == kw::End ? 4 : 0; break;
    }
    return QString(indentationOf(line) + added, QLatin1Char(' '));
}

void InsertCommand(EditorState& state, const QString& command)
{
    const int at = state.listing.selected;
    if (!state.listing.valid(at))
        return;
    insertIndented(state, {command});
    state.topLine = at - state.halfPage;
    UpdateStatistics(state);
}

void InsertBranch(EditorState& state, const QString& head)
{
    const int at = state.listing.selected;
    if (!state.listing.valid(at))
        return;
    insertIndented(state, {head, QStringLiteral("   ") + kw::Then, QStringLiteral("   ") + kw::Else, kw::EndIf});
    // This is the ИНАЧЕ line, since insertions go in front of the selection: for `at` 4 the head
    // is at 4, ТО at 5, ИНАЧЕ at 6 and ВСЁ at 7.
    state.listing.selected = at + 2;  // the next insertion goes into the ТО branch
    state.topLine = at - state.halfPage + 3;
    UpdateStatistics(state);
}

void InsertLoop(EditorState& state, const QString& head)
{
    const int at = state.listing.selected;
    if (!state.listing.valid(at))
        return;
    insertIndented(state, {head, kw::LoopBegin, kw::LoopEnd});
    // The selection is on the closing line of the loop, so IndentFor gives the body its 4 extra
    // blanks.
    state.listing.selected = at + 2;  // the next insertion goes into the body
    state.topLine = at - state.halfPage + 2;
    UpdateStatistics(state);
}

// Comments go in at the left margin, whatever surrounds them. The statistics are not refreshed,
// because they leave comment lines out.
void InsertComment(EditorState& state, const QString& text)
{
    Listing& listing = state.listing;
    const int at = listing.selected;
    if (!listing.valid(at))
        return;
    listing.lines.insert(at, kw::Comment + text);
    listing.selected = at + 1;
    state.topLine = at - state.halfPage;
}

void InsertEmptyLine(EditorState& state)
{
    Listing& listing = state.listing;
    const int at = listing.selected;
    if (!listing.valid(at))
        return;
    // An empty line is not counted either, so the statistics still hold.
    listing.lines.insert(at, QString());
    listing.selected = at + 1;
}

// Returns true only when the listing was changed. A selection event that follows a move by key is
// swallowed once by clearing the flag, so that moving through the list inserts nothing.
bool ChooseProcedure(EditorState& state, ProcPurpose purpose, EditorMessages& messages)
{
    if (state.procListKeyNav) {
        state.procListKeyNav = false;
        return false;
    }
    if (state.procSelected < 0 || state.procSelected >= state.procNames.size())
        return false;
    const QString name = state.procNames[state.procSelected];
    Listing& listing = state.listing;
    if (purpose == ProcPurpose::Description) {
        if (hasDescription(listing, name)) {
            messages.Information(alreadyDescribedText(name));
            return false;
        }
        appendDescription(listing, name);
        listing.selected = listing.size() - 1;  // the next insertion goes into the new body
        state.topLine = listing.selected - state.halfPage;
    } else {
        const int at = listing.selected;
        if (!listing.valid(at))
            return false;
        // The call goes in before the description is looked for. A missing description is appended
        // at the end, so a call always has one to refer to, and `at` stays correct for the
        // scrolling below.
        insertIndented(state, {kw::Call + QLatin1Char(' ') + name});
        if (!hasDescription(listing, name))
            appendDescription(listing, name);
        state.topLine = at - state.halfPage + 1;
    }
    UpdateStatistics(state);
    return true;
}

bool EnterNewProcedure(EditorState& state, const QString& name, ProcPurpose purpose,
                       EditorMessages& messages)
{
    // The empty name must be refused first, because the next test reads its first character.
    if (name.isEmpty()) {
        messages.Information(QStringLiteral("Введите имя новой процедуры"));
        return false;
    }
    if (name[0] >= QLatin1Char('0') && name[0] <= QLatin1Char('9')) {
        messages.Information(QStringLiteral("Имя процедуры должно начинаться с буквы"));
        return false;
    }
    if (state.procNames.contains(name)) {
        messages.Information(alreadyDescribedText(name));
        return false;
    }
    state.procNames << name;
    state.procSelected = int(state.procNames.size()) - 1;
    // A flag left over from a move by key would make ChooseProcedure ignore this request. If it
    // refuses for another reason, the new name stays in the list.
    state.procListKeyNav = false;
    return ChooseProcedure(state, purpose, messages);
}

void MoveProcSelection(EditorState& state, int delta)
{
    const int count = int(state.procNames.size());
    if (count == 0)
        return;
    // With nothing selected, a move down starts at the first name and a move up at the last.
    int next = state.procSelected < 0 ? (delta > 0 ? 0 : count - 1) : state.procSelected + delta;
    // The remainder of a negative number is negative in C++, hence the added `count`: with three
    // names, going up from 0 gives -1, then 2.
    next = (next % count + count) % count;
    // Only a real change of the selection is followed by the list's selection event to ignore.
    state.procListKeyNav = next != state.procSelected;
    state.procSelected = next;
}

// Moves the selection off lines that nothing may be inserted in front of. From a loop's opening
// line or ТО it goes one line on, into the body; from the header lines it goes to index 4, or to
// the last line of a shorter listing.
void GuardSelection(Listing& listing)
{
    const int at = listing.selected;
    if (!listing.valid(at))
        return;
    const QString c = LineContent(listing.lines[at]);
    // The literals compared with `head` below are exactly ten characters long; one of another
    // length would never match.
    const QString head = c.left(10);
    const LineKind kind = KindOfContent(c);
    if (kind == LineKind::LoopBegin || kind == LineKind::Then)
        listing.selected = std::min(at + 1, listing.size() - 1);
    // Both goal lines of the header ("Надо: Исполнитель в т.Б", "Надо: Воспроизвести образец").
    else if (head == QStringLiteral("АЛГОРИТМ П") || head == QStringLiteral("Дано: Испо") ||
             head == QStringLiteral("Надо: Испо") || head == QStringLiteral("Надо: Восп") || c == kw::Begin)
        listing.selected = std::min(4, listing.size() - 1);
}

// Lists what to disable, so the delete action missing from a list is the one that fits the line.
QList<ListingAction> DisabledMenuItems(const QString& line)
{
    const QString c = LineContent(line);
    switch (KindOfContent(c)) {
    case LineKind::Command:
    case LineKind::Call:
    case LineKind::Comment:
    case LineKind::Empty:
        return {ListingAction::DeleteConstruct, ListingAction::DeleteProcedure, ListingAction::DeleteElse};
    case LineKind::Else:
        return {ListingAction::DeleteConstruct, ListingAction::DeleteLine, ListingAction::DeleteProcedure};
    case LineKind::BranchHead:
    case LineKind::LoopHead:
        return {ListingAction::DeleteLine, ListingAction::DeleteElse, ListingAction::DeleteProcedure};
    case LineKind::ProcedureHead:
        return {ListingAction::DeleteLine, ListingAction::DeleteElse, ListingAction::DeleteConstruct};
    case LineKind::Frame:
    case LineKind::BranchEnd:
    case LineKind::LoopEnd:
    case LineKind::ProcedureEnd:
        return frameMenuItems();
    default:
        // Any header line, even one not written as the skeleton writes it, is part of the frame.
        return c.startsWith(QStringLiteral("АЛГОРИТМ")) ? frameMenuItems() : QList<ListingAction>();
    }
}

void DeleteLine(EditorState& state)
{
    const int at = state.listing.selected;
    if (!state.listing.valid(at))
        return;
    state.listing.lines.removeAt(at);
    finishDeletion(state, at);
}

// Returns whether a line was deleted. Lines that hold a construct or the frame together are
// refused, since removing one alone would break the pairing.
bool DeleteLineByKey(EditorState& state)
{
    switch (KindOfContent(contentAt(state.listing, state.listing.selected))) {
    case LineKind::Command:
    case LineKind::Empty:
    case LineKind::Call:
    case LineKind::Comment:
        // An empty content also stands for a selection outside the listing, so the range is
        // checked before reporting a deletion.
        if (!state.listing.valid(state.listing.selected))
            return false;
        DeleteLine(state);
        return true;
    default:
        return false;
    }
}

void DeleteConstruct(EditorState& state)
{
    const int at = state.listing.selected;
    switch (KindOfContent(contentAt(state.listing, at))) {
    case LineKind::BranchHead: deleteThrough(state.listing, at, MatchingBranchEnd(state.listing, at), false); break;
    case LineKind::LoopHead: deleteThrough(state.listing, at, MatchingLoopEnd(state.listing, at), false); break;
    default:
        UpdateStatistics(state);
        return;
    }
    finishDeletion(state, at);
}

void DeleteElseBranch(EditorState& state)
{
    const int at = state.listing.selected;
    if (KindOfContent(contentAt(state.listing, at)) != LineKind::Else) {
        UpdateStatistics(state);
        return;
    }
    // The ИНАЧЕ line counts as the head: its branch ends at the ВСЁ that closes the construct.
    deleteThrough(state.listing, at, MatchingBranchEnd(state.listing, at), true);
    finishDeletion(state, at);
}

void DeleteProcedure(EditorState& state, EditorMessages& messages)
{
    Listing& listing = state.listing;
    const int at = listing.selected;
    const QString c = contentAt(listing, at);
    if (KindOfContent(c) != LineKind::ProcedureHead) {
        UpdateStatistics(state);
        return;
    }
    const QString name = DescriptionName(c);
    // Checked before anything is changed, so a refusal leaves both the listing and the list of
    // names intact.
    if (hasCall(listing, name)) {
        messages.Information(QStringLiteral("Нельзя удалить процедуру \rбез удаления всех её вызовов !!!"));
        return;
    }
    removeProcName(state, name);
    const int end = MatchingProcedureEnd(listing, at);
    // Both ends are included: a head at 9 with its end at 12 removes four lines. Without an end,
    // the rest of the listing goes.
    listing.lines.remove(at, (end < 0 ? listing.size() - 1 : end) - at + 1);
    finishDeletion(state, at);
}

void DeleteBody(EditorState& state, const TaskSetup& task)
{
    BuildSkeleton(state.listing, task, [&] { ResetStatistics(state); });
    state.procNames.clear();
    state.procSelected = -1;
}

void ResetStatistics(EditorState& state)
{
    // Fixed texts for a fresh skeleton, set without counting. The rows keep the order that
    // UpdateStatistics uses.
    state.statistics = {
        QStringLiteral(" Всего в алгоритме:"),
        Blanks19,
        QStringLiteral("команд      .............0"),
        QStringLiteral("процедур      ...........0"),
        QStringLiteral("вызовов процедур 0"),
        QStringLiteral("ветвлений    ...........0"),
        QStringLiteral("циклов        ............0"),
        Blanks19,
        QStringLiteral("Итого:  строк   .....5"),
    };
}

void UpdateStatistics(EditorState& state)
{
    int commands = 0, procedures = 0, calls = 0, branches = 0, loops = 0, lines = 0;
    for (const QString& line : state.listing.lines) {
        const LineKind kind = KindOfLine(line);
        switch (kind) {
        case LineKind::Command: ++commands; break;
        case LineKind::BranchHead: ++branches; break;
        case LineKind::LoopHead: ++loops; break;
        case LineKind::ProcedureHead: ++procedures; break;
        case LineKind::Call: ++calls; break;
        default: break;
        }
        // The total takes in frame and closing lines too, so inserting a branch adds one to the
        // branches and four to the lines, and a loop adds one and three.
        if (kind != LineKind::Empty && kind != LineKind::Comment)
            ++lines;
    }
    state.statistics = {
        QStringLiteral(" Всего в алгоритме:"),
        Blanks19,
        QStringLiteral("команд     ..............") + QString::number(commands),
        QStringLiteral("процедур   ..............") + QString::number(procedures),
        QStringLiteral("вызовов процедур ") + QString::number(calls),
        QStringLiteral("ветвлений  .............") + QString::number(branches),
        QStringLiteral("циклов      ..............") + QString::number(loops),
        Blanks19,
        QStringLiteral("Итого:  строк   ......") + QString::number(lines),
    };
}

void RebuildProcNames(EditorState& state)
{
    state.procNames.clear();
    state.procSelected = -1;
    for (const QString& line : state.listing.lines) {
        const QString c = LineContent(line);
        // A procedure described twice is listed once. Calls without a description add no name.
        if (KindOfContent(c) == LineKind::ProcedureHead && !state.procNames.contains(DescriptionName(c)))
            state.procNames << DescriptionName(c);
    }
}

void LoadListing(EditorState& state, const QStringList& lines)
{
    // An empty listing becomes one empty line, so that the selection below is 0 and valid rather
    // than -1.
    state.listing.lines = lines.isEmpty() ? QStringList{QString()} : lines;
    state.listing.selected = std::min(4, state.listing.size() - 1);
    state.topLine = 0;
    RebuildProcNames(state);
    UpdateStatistics(state);
}
