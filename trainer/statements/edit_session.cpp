/*
 * Holds the document being edited, a main scheme with its procedures and test lines, and applies
 * every edit to it. An edit copies document_, alters the copy and hands it to change, which lays
 * it out, records an undo step and shows the result; a refused edit simply drops the copy. show is
 * where the laid-out grid reaches context_.Scheme and where reading_, the meaning of each cell, is
 * renewed. Edits addressed by row and column look the cell up in reading_, so it must match the
 * grid shown. Program number 0 is the main scheme and procedures count from 1.
 */
#include "trainer/statements/edit_session.h"

#include "trainer/base/capacity_message.h"
#include "trainer/base/counting_sink.h"
#include "trainer/base/text_pos.h"
#include "trainer/expr/declarations.h"
#include "trainer/expr/names.h"
#include "trainer/expr/procedures.h"
#include "trainer/scheme/free_scheme_file.h"
#include "trainer/scheme/grid_edit.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/work_files.h"
#include "trainer/statements/dialog_fields.h"
#include "trainer/statements/loop_head.h"
#include "trainer/statements/test_line.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace {

QString CellName(int row, int column)
{
    return "Blocks[" + QString::number(row) + "," + QString::number(column) + "]";
}

// `where` names the text: "В тексте блока", "В строке теста".
QString UnwritableMessage(const QString& where, QChar c)
{
    // Codes below 32 have no visible shape, so a tab is reported as "с кодом 9" while other
    // characters are quoted as they are.
    const QString shown = c.unicode() < 32 ? "с кодом " + QString::number(c.unicode()) : "\"" + QString(c) + "\"";
    return "Ошибка!\r\r" + where + " недопустим символ " + shown + ".";
}

// `procedure` counts the procedures of the file from 1; 0 is the main scheme.
QString StructureMessage(int procedure, int row, int column)
{
    const QString scheme = procedure == 0 ? "схемы алгоритма" : "схемы процедуры " + QString::number(procedure);
    return "Нарушено строение " + scheme + "\rв клетке " + CellName(row, column) +
           " !\r\rСхему нельзя открыть для редактирования.";
}

QString NoSchemeMessage(const QString& fileName)
{
    return "Ошибка в записи схемы!\r\rВ файле " + fileName + "\rнет схемы алгоритма.";
}

QString WriteFailMessage(const QString& fileName) { return "Невозможно записать файл\r" + fileName + " !"; }

const char* const BeginEndDeleteMessage = "Ошибка!\r\rБлоки начала и конца схемы\rудалить нельзя.";
const char* const BeginEndTextMessage = "Ошибка!\r\rУ блоков начала и конца схемы\rнет текста.";
const char* const LoopKindMessage = "Ошибка!\r\rНе задан вид цикла:\rПОКА, ДО или ДЛЯ.";

QString ProcedureExistsMessage(const QString& name)
{
    return "Ошибка!\r\rПроцедура с именем " + name + "\rуже описана.";
}

QString ProcedureCalledMessage(const QString& name)
{
    return "Ошибка!\r\rПроцедуру " + name + " нельзя удалить:\rсхема содержит её вызовы.";
}

QString TestArrowMessage(const QString& line)
{
    return "Ошибка в строке теста!\r\r" + line + "\r\rВходные и выходные данные\rразделяются знаком \"->\".";
}

QString TooManyTestsMessage()
{
    return "Ошибка!\r\rСтрок контрольного теста\rне может быть больше " + QString::number(MaxTestLines) + ".";
}

// The first test takes a run of neighbouring kinds, so it depends on the order in which the Bk
// constants are numbered.
bool Insertable(int kind) { return (kind >= BkInput && kind <= BkCall) || kind == BkFork || kind == BkLoopHead; }

// The name of a procedure as its header gives it; empty for a header that does not read.
QString ProcedureNameOf(const SchemeProgram& procedure)
{
    // Parse errors go to a sink that is not read, because here the name is only looked up and the
    // user should see no message.
    RecordingSink quiet;
    return HeaderProcName(procedure.Header, quiet).value_or(QString());
}

// The name a call block calls; empty for a call text that does not read.
QString CalledName(const QString& call)
{
    RecordingSink quiet;
    const CallText parsed = ParseCallText(call, quiet);
    return parsed.Ok ? parsed.Name : QString();
}

// The text with its name part (before "(") replaced.
QString Renamed(const QString& text, const QString& name)
{
    // "Sum(Вход: Цел N)" renamed to "Total" becomes "Total(Вход: Цел N)"; a text without a
    // parenthesis becomes the bare name.
    const qsizetype paren = text.indexOf('(');
    return paren < 0 ? name : name + text.mid(paren);
}

// The index in the result is the program number, with 0 for the main scheme. The pointers lead
// into the document and stop being valid when its procedure list grows or shrinks.
std::vector<SchemeProgram*> ProgramsOf(SchemeDocument& document)
{
    std::vector<SchemeProgram*> programs{&document.Main};
    for (SchemeProgram& procedure : document.Procedures)
        programs.push_back(&procedure);
    return programs;
}

bool Calls(const SchemeProgram& program, const QString& name)
{
    bool found = false;
    ForEachNode(program.Blocks, [&](const ProgramNode& node) {
        found = found || (node.Kind == BkCall && CalledName(node.Text) == name);
    });
    return found;
}

// Where a block goes when it is inserted after the cell, as the insertion rules take the cell.
std::optional<NodeSpot> GapAfter(const CellMeaning& cell)
{
    // A place or the begin block already carries the gap as its spot. After a plain block at index
    // 2 the gap is index 3 of the same list, and a loop end likewise leads to the gap behind the
    // whole loop. A fork opens its yes branch, the corner its no branch and a loop head its body,
    // each at the front. Nothing can follow the end block, so that gives no gap.
    switch (cell.Role) {
    case CellRole::Begin:
    case CellRole::Place: return cell.Spot;
    case CellRole::Block:
    case CellRole::LoopEnd: return NodeSpot{cell.Spot.List, cell.Spot.Index + 1};
    case CellRole::Fork: return NodeSpot{Inside(cell.Spot, NodePart::Yes), 0};
    case CellRole::Corner: return NodeSpot{Inside(cell.Spot, NodePart::No), 0};
    case CellRole::LoopHead: return NodeSpot{Inside(cell.Spot, NodePart::Body), 0};
    case CellRole::End:
    case CellRole::None: break;
    }
    return std::nullopt;
}

// Moves the last change of one history onto the other; false when there is none.
template <typename Change>
bool MoveLast(std::vector<Change>& from, std::vector<Change>& to)
{
    if (from.empty())
        return false;
    to.push_back(std::move(from.back()));
    from.pop_back();
    return true;
}

// The lines of the scheme file that holds the document.
QStringList FileLinesOf(const SchemeDocument& document)
{
    RecordingSink quiet;  // each scheme was laid out when it last changed
    // The main grid comes first and the procedures follow in order. A program that cannot be laid
    // out contributes an empty grid, which keeps the positions of the others.
    std::vector<SchemeGrid> grids{LayOutProgram(document.Main, quiet).value_or(SchemeGrid{})};
    for (const SchemeProgram& procedure : document.Procedures)
        grids.push_back(LayOutProgram(procedure, quiet).value_or(SchemeGrid{}));
    return FreeSchemeLines(grids, document.TestLines);
}

}  // namespace

EditSession::EditSession(TrainerContext& context) : context_(context) { newScheme(); }

void EditSession::newScheme() { startWith(SchemeDocument{}, QString()); }

// Makes the document current, with an empty history and the given file name. An empty name marks a
// scheme that has no file yet.
void EditSession::startWith(SchemeDocument document, const QString& fileName)
{
    document_ = std::move(document);
    saved_ = document_;
    fileName_ = fileName;
    undo_.clear();
    redo_.clear();
    // The reset must precede restore, which fills the same scheme state with the new grid.
    ResetScheme(context_.Scheme, context_.Store);
    restore({document_, 0});
}

// Everything is read into local objects, and the session changes only in startWith at the very
// end, so a failed open leaves the current document and its history as they were. The file is
// split into one part per program, and each part is read, turned into a program tree and laid out
// on trial.
bool EditSession::open(const QString& fileName)
{
    CountingSink sink(context_.Sink);
    if (!TextInput::File(fileName).OpenNonEmpty(sink))
        return false;
    // The split parts live in this folder, which is deleted when the function returns, so all of
    // them are read before that.
    QTemporaryDir work;
    SchemeState split;
    const QDir folder(work.path());
    const bool present = work.isValid() && SplitSchemeFile(fileName, MainSchemeFile(folder), folder, split, sink);
    // The general message is added only when the splitter has reported nothing itself, so that the
    // user does not get two messages for one fault.
    if (!present && sink.errors() == 0)
        sink.error(NoSchemeMessage(fileName));
    if (sink.errors() > 0)
        return false;

    SchemeDocument document;
    for (int number = 0; number <= split.ProcCount; ++number) {
        QFile part(number == 0 ? MainSchemeFile(folder) : split.ProcTable[number].FileName);
        if (!part.open(QIODevice::ReadOnly))
            return false;
        // The bytes come from a temporary part, but the name passed with them is that of the file
        // the user chose.
        const SchemeRead read = ReadScheme(TextInput::Bytes(part.readAll(), fileName), sink);
        if (!read.Ok || sink.errors() > 0)
            return false;
        const SchemeGrid grid{read.Blocks, read.LastBlRow.value_or(0), read.LastBlCol.value_or(1)};
        const ProgramReading reading = ReadProgram(grid.Blocks, grid.LastBlRow, grid.LastBlCol);
        // The first part must be a main scheme and the later ones procedures; a well-formed scheme
        // of the wrong sort is refused too.
        if (!reading.Program || reading.Program->Procedure != (number > 0)) {
            const bool read = reading.Program.has_value();
            // A scheme that was read but is of the wrong sort has no faulty cell, so cell 1,1 is
            // named for it.
            sink.error(StructureMessage(number, read ? 1 : reading.FaultRow, read ? 1 : reading.FaultColumn));
            return false;
        }
        // The grid is thrown away; only the success matters. Later layouts of these programs run
        // with a silent sink and rely on this trial.
        if (!LayOutProgram(*reading.Program, sink))
            return false;
        if (number == 0)
            document.Main = *reading.Program;
        else
            document.Procedures.push_back(*reading.Program);
    }
    QStringList names;
    // Calls find a procedure by its name, so each header must give a name and no two may give the
    // same one.
    for (const SchemeProgram& procedure : document.Procedures) {
        const std::optional<QString> name = HeaderProcName(procedure.Header, sink);
        if (!name)
            return false;
        if (names.contains(*name)) {
            sink.error(ProcedureExistsMessage(*name));
            return false;
        }
        names << *name;
    }
    document.TestLines = ReadTestLines(TextInput::File(fileName), sink);
    // Surplus test lines are reported and cut off, but the file still opens with the first
    // MaxTestLines of them.
    if (document.TestLines.size() > MaxTestLines) {
        sink.error(TooManyTestsMessage());
        document.TestLines = document.TestLines.first(MaxTestLines);
    }
    startWith(std::move(document), fileName);
    return true;
}

// Returns false without a message when the document has no file name yet, so the caller has to use
// saveAs then.
bool EditSession::save() { return !fileName_.isEmpty() && saveAs(fileName_); }

QStringList EditSession::fileLines() const { return FileLinesOf(document_); }

QByteArray EditSession::fileText() const { return TextFileBytes(fileLines()); }

// Without an undo step there is no earlier state, and the current document is used.
QByteArray EditSession::fileTextBeforeLastChange() const
{
    return TextFileBytes(FileLinesOf(undo_.empty() ? document_ : undo_.back().Before.Document));
}

bool EditSession::saveAs(const QString& fileName)
{
    if (!SaveTextFile(fileName, fileLines())) {
        context_.Sink.error(WriteFailMessage(fileName));
        return false;
    }
    // The name and the saved copy change only after a successful write, so a failed attempt leaves
    // the session tied to its former file.
    fileName_ = fileName;
    saved_ = document_;
    return true;
}

// Switching between programs adds no undo step and clears the selection.
bool EditSession::showScheme(int number)
{
    if (number < 0 || number > procedureCount())
        return false;
    restore({document_, number});
    return true;
}

bool EditSession::insertBlock(int row, int column, int kind, const QString& text)
{
    return insertAt(GapAfter(reading_.At(row, column)), kind, text);
}

// The checks run from the cheapest to the text itself, and the document is copied only after all
// have passed. A kind that cannot be inserted is refused without a message; the other refusals
// report an error.
bool EditSession::insertAt(std::optional<NodeSpot> gap, int kind, const QString& text)
{
    if (!Insertable(kind))
        return false;
    if (!gap) {
        context_.Sink.error(LocateMessage());
        return false;
    }
    // A branch or a loop takes a column of its own; the grid shown has none left, however the
    // rules would lay the scheme out again.
    if ((kind == BkFork || kind == BkLoopHead) && context_.Scheme.LastBlCol >= MaxBlCols) {
        context_.Sink.error(ColumnLimitMessage());
        return false;
    }
    const QString trimmed = text::Trim(text);
    if (!checkBlockText(kind, trimmed))
        return false;
    SchemeDocument changed = document_;
    // The gap is a path through the tree and not a pointer, so a spot found in the shown program
    // also fits the copy.
    NodeList& list = *ListAt(program(changed, shown_), gap->List);
    list.insert(list.begin() + gap->Index, ProgramNode{std::uint8_t(kind), trimmed, {}, {}, {}});
    // The new node now stands at the gap, so the gap's spot serves to select it.
    return change(std::move(changed), shown_, &*gap);
}

bool EditSession::checkBlockText(int kind, const QString& text)
{
    if (const std::optional<QChar> c = UnwritableChar(text)) {
        context_.Sink.error(UnwritableMessage("В тексте блока", *c));
        return false;
    }
    // A kind of 0 means that the text names no loop kind. A new loop's "1;" passes, so its
    // condition may still be missing at this point.
    if (kind == BkLoopHead && SplitLoopHead(text).LoopKind == 0) {
        context_.Sink.error(LoopKindMessage);
        return false;
    }
    return true;
}

// Changes the text of the block in a cell. A text equal to the present one counts as success and
// adds no undo step.
bool EditSession::editText(int row, int column, const QString& text)
{
    const CellMeaning& cell = reading_.At(row, column);
    SchemeDocument changed = document_;
    // The begin block of a procedure holds its header, so the edit goes through setHeader, which
    // also adapts the calls when the name changes. The begin block of the main scheme has no text
    // and falls through to the refusal below.
    if (cell.Role == CellRole::Begin && shown_ > 0) {
        return setHeader(changed, shown_, text) && (changed == document_ || change(std::move(changed), shown_));
    }
    if (cell.Role == CellRole::Begin || cell.Role == CellRole::End) {
        context_.Sink.error(BeginEndTextMessage);
        return false;
    }
    if (!HoldsNode(cell.Role)) {
        context_.Sink.error(LocateMessage());
        return false;
    }
    ProgramNode& node = *NodeAt(program(changed, shown_), cell.Spot);
    const QString trimmed = text::Trim(text);
    if (!checkBlockText(node.Kind, trimmed))
        return false;
    if (node.Text == trimmed)
        return true;
    node.Text = trimmed;
    return change(std::move(changed), shown_, &cell.Spot);
}

bool EditSession::deleteBlock(int row, int column)
{
    const CellMeaning& cell = reading_.At(row, column);
    if (cell.Role == CellRole::Begin || cell.Role == CellRole::End) {
        context_.Sink.error(BeginEndDeleteMessage);
        return false;
    }
    if (!HoldsNode(cell.Role)) {
        context_.Sink.error(LocateMessage());
        return false;
    }
    SchemeDocument changed = document_;
    NodeList& list = *ListAt(program(changed, shown_), cell.Spot.List);
    // A node owns its branches and its body, so deleting a fork or a loop removes the blocks
    // inside it as well.
    list.erase(list.begin() + cell.Spot.Index);
    return change(std::move(changed), shown_);
}

// Gives an empty string for a number out of range and for a header that does not read.
QString EditSession::procedureName(int number) const
{
    if (number < 1 || number > procedureCount())
        return QString();
    return ProcedureNameOf(document_.Procedures[std::size_t(number - 1)]);
}

bool EditSession::newProcedure(const QString& header)
{
    if (procedureCount() >= MaxProcs) {
        context_.Sink.error(CapacityMessage("процедур", MaxProcs));
        return false;
    }
    SchemeDocument changed = document_;
    // The procedure is appended, so its number is the new size of the list. The header is checked
    // in the copy, and a refused one leaves no procedure behind.
    changed.Procedures.push_back(EmptyProgram(true));
    const int number = int(changed.Procedures.size());
    return setHeader(changed, number, header) && change(std::move(changed), number);
}

// Only the part before the parenthesis changes, so the parameters stay. The program on view also
// stays, even if another one is renamed.
bool EditSession::renameProcedure(int number, const QString& name)
{
    if (number < 1 || number > procedureCount())
        return false;
    QString checked = name;
    if (!CheckProcName(context_, checked))
        return false;
    SchemeDocument changed = document_;
    const QString header = Renamed(program(changed, number).Header, checked);
    return setHeader(changed, number, header) && (changed == document_ || change(std::move(changed), shown_));
}

// Sets the header of one procedure in the given copy and carries a changed name over to every call
// in all programs. It reports its own errors and returns false before touching the copy. The
// caller still has to pass the copy to change.
bool EditSession::setHeader(SchemeDocument& changed, int number, const QString& header)
{
    const QString trimmed = text::Trim(header);
    if (const std::optional<QChar> c = UnwritableChar(trimmed)) {
        context_.Sink.error(UnwritableMessage("В тексте блока", *c));
        return false;
    }
    const std::optional<QString> checked = CheckProcHeader(trimmed, context_.Sink);
    if (!checked)
        return false;
    const QString name = *checked;
    for (int other = 1; other <= int(changed.Procedures.size()); ++other)
        if (other != number && ProcedureNameOf(program(changed, other)) == name) {
            context_.Sink.error(ProcedureExistsMessage(name));
            return false;
        }
    SchemeProgram& procedure = program(changed, number);
    // The old name has to be taken before the header is overwritten, as it is what the calls are
    // searched for.
    const QString old = ProcedureNameOf(procedure);
    procedure.Header = trimmed;
    // A procedure just created has no old name, so no call is touched. When "Sum" becomes "Total",
    // a call "Sum(N, S)" turns into "Total(N, S)" with its arguments unchanged.
    if (!old.isEmpty() && old != name)
        for (SchemeProgram* each : ProgramsOf(changed))
            ForEachNode(each->Blocks, [&](ProgramNode& node) {
                if (node.Kind == BkCall && CalledName(node.Text) == old)
                    node.Text = Renamed(node.Text, name);
            });
    return true;
}

bool EditSession::deleteProcedure(int number)
{
    if (number < 1 || number > procedureCount())
        return false;
    // The name is needed for the search below and can no longer be read from the copy after the
    // erase.
    const QString name = procedureName(number);
    SchemeDocument changed = document_;
    // Erasing before the search means that the procedure's calls to itself do not prevent its
    // deletion; calls from the main scheme or other procedures do.
    changed.Procedures.erase(changed.Procedures.begin() + (number - 1));
    for (SchemeProgram* each : ProgramsOf(changed))
        if (Calls(*each, name)) {
            context_.Sink.error(ProcedureCalledMessage(name));
            return false;
        }
    // Procedures behind the deleted one move down by one. With 3 on view, deleting 2 shows number
    // 2, which is the same procedure; deleting 3 itself shows the main scheme; deleting a later
    // one changes nothing.
    const int shown = shown_ == number ? 0 : shown_ > number ? shown_ - 1 : shown_;
    return change(std::move(changed), shown);
}

// Array files are looked for relative to the scheme's own folder, or to the current directory
// while the scheme has no file.
QDir EditSession::arrayFolder() const
{
    const QDir schemeFolder = fileName_.isEmpty() ? QDir::current() : QFileInfo(fileName_).absoluteDir();
    return QDir(ArrayFolder(schemeFolder));
}

bool EditSession::setTestLines(const QStringList& lines)
{
    QStringList kept;
    // Blank lines are dropped before counting, so they do not use up the limit.
    for (const QString& line : lines)
        if (const QString trimmed = text::Trim(line); !trimmed.isEmpty())
            kept << trimmed;
    if (kept.size() > MaxTestLines) {
        context_.Sink.error(TooManyTestsMessage());
        return false;
    }
    // Every line is checked before anything is stored: one bad line leaves the former test lines
    // in place.
    for (const QString& line : kept)
        if (!checkTestLine(line))
            return false;
    if (kept == document_.TestLines)
        return true;
    SchemeDocument changed = document_;
    changed.TestLines = kept;
    return change(std::move(changed), shown_);
}

bool EditSession::checkTestLine(const QString& line)
{
    if (const std::optional<QChar> c = UnwritableChar(line)) {
        context_.Sink.error(UnwritableMessage("В строке теста", *c));
        return false;
    }
    CountingSink sink(context_.Sink);
    // The values parsed are discarded with this object; the parse serves only to find faults.
    const auto tests = std::make_unique<TestStores>();
    if (ParseTestLine(line, arrayFolder(), *tests, sink))
        return true;
    if (sink.errors() == 0)  // the reader leaves a line without "->" to its caller
        sink.error(TestArrowMessage(line));
    return false;
}

// The step is moved to the redo history first and then read from its new place. Its Before state
// brings back both the document and the program that was on view.
void EditSession::undo()
{
    if (MoveLast(undo_, redo_))
        restore(redo_.back().Before);
}

// The mirror of undo: the step returns to the undo history and its After state is shown.
void EditSession::redo()
{
    if (MoveLast(redo_, undo_))
        restore(undo_.back().After);
}

void EditSession::dropLastChange()
{
    if (undo_.empty())
        return;
    // The state is restored before the step is removed, because the reference passed leads into
    // that step. Unlike undo, this does not place the step in the redo history.
    restore(undo_.back().Before);
    undo_.pop_back();
}

// Fills the value store afresh with the names visible in the program on view, so that dialog
// checks can find them. A procedure's formal parameters come first, then its declaration blocks as
// the walk meets them. Names of other programs are not declared.
void EditSession::declareForDialogs()
{
    ValueStore& store = context_.Store;
    ClearStore(store);
    RecordingSink quiet;  // the dialogs report what they check themselves
    const SchemeProgram& shown = shownProgram();
    if (shown.Procedure) {
        if (ParsedHeader header = ParseProcHeader(shown.Header, quiet); header.Ok)
            AllocateFormalParams(header.Header, store, quiet);
    }
    ForEachNode(shown.Blocks, [&](const ProgramNode& node) {
        if (node.Kind == BkVarDecl)
            DeclareVariables(node.Text, store, quiet);
        else if (node.Kind == BkTableDecl)
            DeclareTables(node.Text, store, quiet);
    });
}

bool EditSession::writeWorkFiles(const QDir& folder)
{
    RecordingSink quiet;
    bool written = true;
    const std::vector<SchemeProgram*> programs = ProgramsOf(document_);
    for (int number = 0; number < int(programs.size()); ++number) {
        const SchemeGrid grid = LayOutProgram(*programs[std::size_t(number)], quiet).value_or(SchemeGrid{});
        const QString file = number == 0 ? MainSchemeFile(folder) : ProcSchemeFile(folder, number);
        // WriteScheme stands on the left of && so that it runs even after an earlier failure: all
        // files are attempted, and the result is true only if each was written.
        written = WriteScheme(file, grid.Blocks, grid.LastBlRow, grid.LastBlCol) && written;
        // The procedure table is told where its file is, so this folder has to last as long as the
        // table's file names are used.
        if (number > 0)
            context_.Scheme.ProcTable[number].FileName = file;
    }
    return written;
}

// Number 0 is the main scheme and number n the entry n - 1. The range is not checked here, so the
// callers must do that.
SchemeProgram& EditSession::program(SchemeDocument& document, int number) const
{
    return number == 0 ? document.Main : document.Procedures[std::size_t(number - 1)];
}

const SchemeProgram& EditSession::shownProgram() const
{
    return shown_ == 0 ? document_.Main : document_.Procedures[std::size_t(shown_ - 1)];
}

// Commits an edited copy. The layout comes first, and if it fails the document, the history and
// the view all stay as they were. The program laid out is the one to be shown, which may differ
// from the one on view before.
bool EditSession::change(SchemeDocument changed, int shown, const NodeSpot* selected)
{
    const std::optional<SchemeGrid> grid = LayOutProgram(program(changed, shown), context_.Sink);
    if (!grid)
        return false;
    // The step keeps whole copies of both states, each with its program number. document_ is moved
    // from here and gets its new value two lines below; shown_ still holds the old number, since
    // show sets it later.
    undo_.push_back({{std::move(document_), shown_}, {changed, shown}});
    // The undone steps started from a state that this edit has replaced, so they can no longer be
    // redone.
    redo_.clear();
    document_ = std::move(changed);
    show(shown, *grid, selected);
    return true;
}

// Shows a stored state without adding to the history; undo, redo, opening and switching programs
// all end here. Nothing is selected afterwards.
void EditSession::restore(const Snapshot& snapshot)
{
    document_ = snapshot.Document;
    RecordingSink quiet;  // a scheme once shown always lays out again
    const SchemeGrid grid = LayOutProgram(program(document_, snapshot.Shown), quiet).value_or(SchemeGrid{});
    show(snapshot.Shown, grid, nullptr);
}

void EditSession::show(int shown, const SchemeGrid& grid, const NodeSpot* selected)
{
    shown_ = shown;
    SchemeState& scheme = context_.Scheme;
    scheme.Blocks = grid.Blocks;
    scheme.LastBlRow = grid.LastBlRow;
    scheme.LastBlCol = grid.LastBlCol;
    // Rows and columns may mean other blocks in the new layout, so the old selection and cursor
    // are dropped; 0 stands for none.
    scheme.SelRow = scheme.SelCol = scheme.CurRow = scheme.CurCol = 0;
    // The cell meanings are derived from the very grid just shown, which keeps the two in step for
    // the next edit.
    reading_ = ReadProgram(grid.Blocks, grid.LastBlRow, grid.LastBlCol);
    for (int row = 1; selected && row <= grid.LastBlRow; ++row)
        for (int column = 1; column <= grid.LastBlCol; ++column) {
            const CellMeaning& cell = reading_.At(row, column);
            // The corner of a fork and the end of a loop carry the spot of their node as well, so
            // only the cell that opens the block may be selected.
            const bool first = cell.Role == CellRole::Block || cell.Role == CellRole::Fork || cell.Role == CellRole::LoopHead;
            if (first && cell.Spot == *selected && scheme.SelRow == 0) {
                scheme.SelRow = row;
                scheme.SelCol = column;
            }
        }
    syncProcTable();
}

// Brings the procedure table in line with the document after each show. Entries beyond the current
// count are reset whole, so a deleted procedure leaves nothing behind; used entries get a new name
// and header but keep the file name from writeWorkFiles.
void EditSession::syncProcTable()
{
    SchemeState& scheme = context_.Scheme;
    scheme.ProcCount = procedureCount();
    for (int number = 1; number <= MaxProcs; ++number) {
        ProcElem& entry = scheme.ProcTable[number];
        if (number > procedureCount()) {
            entry = ProcElem{};
            continue;
        }
        entry.Name = procedureName(number);
        entry.Header = program(document_, number).Header;
    }
}
