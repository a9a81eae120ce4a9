/*
 * Runs the listing editor's functions on an EditorState and checks the listing, selected line,
 * scroll position, procedure names and statistics they leave. Expected listings come mostly from
 * program(), which puts a body inside the skeleton, so the first body line has index 4. Commands,
 * branches, loops and calls go in above the selected line, so a test sets the selection before it
 * acts. Refusals are reported through a message sink that stores the texts. Some tables reuse one
 * state for their cases, and there the order of the cases counts.
 */
#include "grid_executor/editor.h"

#include "test_app.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

namespace {

// Keeps the texts in order, so a test can check the wording and also that nothing was reported.
// The list grows until a test clears it.
class RecordingMessages : public EditorMessages {
public:
    QStringList texts;
    void Information(const QString& text) override { texts << text; }
};

// The literals are read as UTF-8, which the Cyrillic keywords need. An empty list gives an empty
// QStringList, which program() relies on for its default tail.
QStringList linesOf(std::initializer_list<const char*> lines)
{
    QStringList result;
    for (const char* line : lines)
        result << QString::fromUtf8(line);
    return result;
}

// КОН is at index 4. An insertion there lands below НАЧ, so the tests use 4 as the start of the
// body.
const QStringList Skeleton = linesOf(
    {"АЛГОРИТМ ПУТЬ_0", "    Дано: Исполнитель в т.А", "    Надо: Воспроизвести образец", "НАЧ", "КОН"});

// The skeleton followed by `body` and then КОН, `tail` after it.
QStringList program(std::initializer_list<const char*> body, std::initializer_list<const char*> tail = {})
{
    // mid(0, 4) takes the header and НАЧ but leaves out the skeleton's own КОН, which is added
    // again after the body. A body of one command gives six lines: the command at 4 and КОН at 5.
    QStringList lines = Skeleton.mid(0, 4) + linesOf(body);
    lines << "КОН";
    return lines + linesOf(tail);
}

// GoogleTest builds a new fixture for each test, so names and messages do not carry over from one
// test to the next; within a test they build up.
class EditorTest : public ::testing::Test {
protected:
    EditorState state;
    RecordingMessages messages;
    TaskSetup task;

    void SetUp() override
    {
        // Insertions scroll to the insertion index minus this value, so the expected top lines
        // read 4 - 17 or 6 - 17 and may be negative.
        state.halfPage = 17;
        // BuildSkeleton is handed only the listing and the task; the statistics belong to the
        // state and are reset through the callback.
        BuildSkeleton(state.listing, task, [this] { ResetStatistics(state); });
    }
    // Replaces the lines and the selection only. The names, the statistics and topLine keep their
    // earlier values, so a test that depends on them sets them itself or calls UpdateStatistics.
    void setListing(const QStringList& lines, int selected)
    {
        state.listing.lines = lines;
        state.listing.selected = selected;
    }
};

// A new line takes its indent from the line it will stand above: that line's leading whitespace,
// plus 4 above КОН, КОНЕЦ ПРОЦЕДУРЫ, ИНАЧЕ and КЦ, plus 7 above ВСЁ. ВСЁ at column 4 gives 4 + 7 =
// 11 and ИНАЧЕ at column 7 gives 7 + 4 = 11, so the commands of both branches line up. A tab
// counts as one character, hence 2 + 4 = 6 for the КЦ behind a tab and a blank. A commented-out
// КОН adds nothing.
TEST(EditorIndent, FollowsTheLineBelowTheInsertion)
{
    const struct {
        const char* line;
        int blanks;
    } cases[] = {
        {"КОН", 4},          {"КОНЕЦ ПРОЦЕДУРЫ", 4}, {"    ВСЁ", 11}, {"       ИНАЧЕ", 11},
        {"        КЦ", 12},  {"    ШАГ", 4},         {"", 0},        {"\t КЦ", 6},
        {"    КОН", 8},      {"//КОН", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The result is made of blanks, even where the line below begins with a tab.
        EXPECT_EQ(IndentFor(QString::fromUtf8(c.line)), QString(c.blanks, ' '));
    }
}

// One editing action from a starting listing and the listing, selection and scroll it leaves.
struct EditCase {
    const char* name;
    QStringList before;
    // Index into the starting listing: insertions go above this line, deletions begin at it.
    int selected;
    std::function<void(EditorState&, RecordingMessages&)> action;
    QStringList after;
    // After an insertion this is the line above which the next one will go. A new branch leaves
    // its ИНАЧЕ selected, so the next command lands in the ТО branch; a new loop leaves its КЦ
    // selected.
    int selectedAfter;
    int topLineAfter;  // INT_MIN: not checked
};

TEST_F(EditorTest, InsertionsAndDeletionsKeepTheShape)
{
    const auto step = [](EditorState& s, RecordingMessages&) { InsertCommand(s, kw::Step); };
    // ChooseProcedure acts on procSelected, so the name must be in the list and selected first.
    // For угол the list grows from one name to two and index 1 is selected; а is found at 0.
    const auto call = [](const char* name) {
        return [name](EditorState& s, RecordingMessages& m) {
            if (!s.procNames.contains(name))
                s.procNames << name;
            s.procSelected = int(s.procNames.indexOf(name));
            ChooseProcedure(s, ProcPurpose::Call, m);
        };
    };
    const EditCase cases[] = {
        {"command before КОН", Skeleton, 4, step, program({"    ШАГ"}), 5, 4 - 17},
        {"branch before КОН", Skeleton, 4,
         [](EditorState& s, RecordingMessages&) { InsertBranch(s, kw::IfWall); },
         program({"    ЕСЛИ впереди стена", "       ТО", "       ИНАЧЕ", "    ВСЁ"}), 6, 4 - 17 + 3},
        {"command before ИНАЧЕ goes into the ТО branch",
         program({"    ЕСЛИ впереди стена", "       ТО", "       ИНАЧЕ", "    ВСЁ"}), 6, step,
         program({"    ЕСЛИ впереди стена", "       ТО", "           ШАГ", "       ИНАЧЕ", "    ВСЁ"}), 7, 6 - 17},
        {"command before ВСЁ goes into the ИНАЧЕ branch",
         program({"    ЕСЛИ впереди стена", "       ТО", "       ИНАЧЕ", "    ВСЁ"}), 7, step,
         program({"    ЕСЛИ впереди стена", "       ТО", "       ИНАЧЕ", "           ШАГ", "    ВСЁ"}), 8, 7 - 17},
        {"loop before ИНАЧЕ", program({"    ЕСЛИ впереди НЕ стена", "       ТО", "       ИНАЧЕ", "    ВСЁ"}), 6,
         [](EditorState& s, RecordingMessages&) { InsertLoop(s, kw::WhileNoWall); },
         program({"    ЕСЛИ впереди НЕ стена", "       ТО", "           ПОКА впереди НЕ стена", "           НЦ",
                  "           КЦ", "       ИНАЧЕ", "    ВСЁ"}),
         8, 6 - 17 + 2},
        {"command into a loop body", program({"    ПОКА впереди стена", "    НЦ", "    КЦ"}), 6,
         [](EditorState& s, RecordingMessages&) { InsertCommand(s, kw::Turn); },
         program({"    ПОКА впереди стена", "    НЦ", "        ПОВОРОТ", "    КЦ"}), 7, 6 - 17},
        {"comment is not indented", program({"    ШАГ"}), 4,
         [](EditorState& s, RecordingMessages&) { InsertComment(s, "угол справа"); },
         program({"//угол справа", "    ШАГ"}), 5, 4 - 17},
        {"empty line", program({"    ШАГ"}), 5, [](EditorState& s, RecordingMessages&) { InsertEmptyLine(s); },
         program({"    ШАГ", ""}), 6, INT_MIN},
        {"call of a new name appends its description", program({"    ШАГ"}), 5, call("угол"),
         program({"    ШАГ", "    ДЕЛАЙ угол"}, {"ПРОЦЕДУРА угол", "КОНЕЦ ПРОЦЕДУРЫ"}), 6, 5 - 17 + 1},
        {"second call appends nothing",
         program({"    ДЕЛАЙ угол"}, {"ПРОЦЕДУРА угол", "КОНЕЦ ПРОЦЕДУРЫ"}), 5, call("угол"),
         program({"    ДЕЛАЙ угол", "    ДЕЛАЙ угол"}, {"ПРОЦЕДУРА угол", "КОНЕЦ ПРОЦЕДУРЫ"}), 6, 5 - 17 + 1},
        {"call inside a procedure body", program({}, {"ПРОЦЕДУРА а", "КОНЕЦ ПРОЦЕДУРЫ"}), 6, call("а"),
         program({}, {"ПРОЦЕДУРА а", "    ДЕЛАЙ а", "КОНЕЦ ПРОЦЕДУРЫ"}), 7, INT_MIN},
        {"delete a command", program({"    ШАГ", "    ПРЫЖОК"}), 4,
         [](EditorState& s, RecordingMessages&) { DeleteLine(s); }, program({"    ПРЫЖОК"}), 4, INT_MIN},
        {"deleting the last line leaves an empty one selected", program({}, {"//конец"}), 5,
         [](EditorState& s, RecordingMessages&) { DeleteLine(s); }, program({}, {""}), 5, INT_MIN},
        {"construct: a branch with a loop in its ТО branch",
         program({"    ЕСЛИ впереди стена", "       ТО", "           ПОКА впереди стена", "           НЦ",
                  "               ШАГ", "           КЦ", "       ИНАЧЕ", "           ПРЫЖОК", "    ВСЁ", "    ПОВОРОТ"}),
         4, [](EditorState& s, RecordingMessages&) { DeleteConstruct(s); }, program({"    ПОВОРОТ"}), 4, INT_MIN},
        {"construct: a loop with nested loop and branch",
         program({"    ПОКА впереди стена", "    НЦ", "        ПОКА впереди НЕ стена", "        НЦ", "        КЦ",
                  "        ЕСЛИ впереди стена", "           ТО", "        ВСЁ", "    КЦ"}),
         4, [](EditorState& s, RecordingMessages&) { DeleteConstruct(s); }, program({}), 4, INT_MIN},
        {"construct: an inner branch only",
         program({"    ЕСЛИ впереди стена", "       ТО", "           ЕСЛИ впереди НЕ стена", "              ТО",
                  "              ИНАЧЕ", "           ВСЁ", "       ИНАЧЕ", "    ВСЁ"}),
         6, [](EditorState& s, RecordingMessages&) { DeleteConstruct(s); },
         program({"    ЕСЛИ впереди стена", "       ТО", "       ИНАЧЕ", "    ВСЁ"}), 6, INT_MIN},
        {"ИНАЧЕ branch with a nested branch; ВСЁ stays selected",
         program({"    ЕСЛИ впереди стена", "       ТО", "           ШАГ", "       ИНАЧЕ", "           ЕСЛИ впереди стена",
                  "              ТО", "              ИНАЧЕ", "           ВСЁ", "           ПРЫЖОК", "    ВСЁ"}),
         7, [](EditorState& s, RecordingMessages&) { DeleteElseBranch(s); },
         program({"    ЕСЛИ впереди стена", "       ТО", "           ШАГ", "    ВСЁ"}), 7, INT_MIN},
        {"construct without an end deletes to the end of the listing",
         linesOf({"НАЧ", "ЕСЛИ впереди стена", "ТО", "ШАГ"}), 1,
         [](EditorState& s, RecordingMessages&) { DeleteConstruct(s); }, linesOf({"НАЧ", ""}), 1, INT_MIN},
        {"ИНАЧЕ without an end", linesOf({"ИНАЧЕ", "ШАГ"}), 0,
         [](EditorState& s, RecordingMessages&) { DeleteElseBranch(s); }, linesOf({""}), 0, INT_MIN},
        {"procedure without callers",
         program({"    ШАГ"}, {"ПРОЦЕДУРА а", "    ШАГ", "КОНЕЦ ПРОЦЕДУРЫ", "ПРОЦЕДУРА б", "КОНЕЦ ПРОЦЕДУРЫ"}), 6,
         [](EditorState& s, RecordingMessages& m) { DeleteProcedure(s, m); },
         program({"    ШАГ"}, {"ПРОЦЕДУРА б", "КОНЕЦ ПРОЦЕДУРЫ"}), 6, INT_MIN},
        {"last procedure leaves an empty line", program({}, {"ПРОЦЕДУРА а", "КОНЕЦ ПРОЦЕДУРЫ"}), 5,
         [](EditorState& s, RecordingMessages& m) { DeleteProcedure(s, m); }, program({}, {""}), 5, INT_MIN},
        {"procedure without its end", program({}, {"ПРОЦЕДУРА а", "ШАГ"}), 5,
         [](EditorState& s, RecordingMessages& m) { DeleteProcedure(s, m); }, program({}, {""}), 5, INT_MIN},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // None of the checked cases expects this value, so a topLine left over from the previous
        // case cannot pass for the current one.
        state.topLine = INT_MIN;
        // Set again for each case, because calls add names to the list and DeleteProcedure removes
        // them.
        state.procNames = {"а"};
        setListing(c.before, c.selected);
        c.action(state, messages);
        EXPECT_EQ(state.listing.lines, c.after);
        EXPECT_EQ(state.listing.selected, c.selectedAfter);
        if (c.topLineAfter != INT_MIN) {
            EXPECT_EQ(state.topLine, c.topLineAfter);
        }
        // The texts are not cleared in this loop, so one unexpected message makes the following
        // cases fail here too; the first failing case is the one to look at.
        EXPECT_TRUE(messages.texts.isEmpty());
    }
}

// The second insertion relies on the first having moved the selection from 4 to 5, onto КОН again.
// The counts follow without a call to UpdateStatistics: 2 commands and 5 + 2 = 7 lines.
TEST_F(EditorTest, TwoStepsInTheSkeletonAreCounted)
{
    InsertCommand(state, kw::Step);
    InsertCommand(state, kw::Step);
    EXPECT_EQ(state.listing.lines, program({"    ШАГ", "    ШАГ"}));
    EXPECT_EQ(state.listing.selected, 6);
    EXPECT_EQ(state.statistics[2], "команд     ..............2");
    EXPECT_EQ(state.statistics[8], "Итого:  строк   ......7");
}

TEST_F(EditorTest, StatisticsLinesCountEveryKind)
{
    const QString blanks(19, ' ');
    // A reset writes other padding than a count does: the total has five dots here and six after
    // UpdateStatistics. The exact text therefore also shows which of the two wrote it last.
    EXPECT_EQ(state.statistics, (QStringList{" Всего в алгоритме:", blanks, "команд      .............0",
                                             "процедур      ...........0", "вызовов процедур 0",
                                             "ветвлений    ...........0", "циклов        ............0", blanks,
                                             "Итого:  строк   .....5"}));
    // The listing has 4 + 14 + 1 + 4 = 23 lines; the comment and the empty line are left out of
    // the total, which gives 21. The four commands are ШАГ, ПРЫЖОК and two ПОВОРОТ, one of them
    // inside the procedure. ШАГИ only begins like a command, so it counts as a line but not as a
    // command. Of the two calls, one is in the main body and one in the procedure itself.
    setListing(program({"    ПОКА впереди НЕ стена", "    НЦ", "        ШАГ", "    КЦ", "    ЕСЛИ впереди стена",
                        "       ТО", "           ПОВОРОТ", "       ИНАЧЕ", "           ПРЫЖОК", "    ВСЁ",
                        "//угол справа", "", "    ДЕЛАЙ угол", "    ШАГИ"},
                       {"ПРОЦЕДУРА угол", "    ПОВОРОТ", "    ДЕЛАЙ угол", "КОНЕЦ ПРОЦЕДУРЫ"}),
               4);
    UpdateStatistics(state);
    EXPECT_EQ(state.statistics, (QStringList{" Всего в алгоритме:", blanks, "команд     ..............4",
                                             "процедур   ..............1", "вызовов процедур 2",
                                             "ветвлений  .............1", "циклов      ..............1", blanks,
                                             "Итого:  строк   ......21"}));
    // Comments and empty lines change no count, so inserting them does not recount.
    InsertComment(state, "x");
    InsertEmptyLine(state);
    EXPECT_EQ(state.statistics[8], "Итого:  строк   ......21");
}

// With НЦ selected, an insertion would come between the loop's head and its НЦ; with ТО selected,
// between ЕСЛИ and ТО. The guard moves such a selection one line down, 5 to 6 and 8 to 9, and
// sends the header and НАЧ, 0 to 3, to index 4. ПОКА at 4, ИНАЧЕ at 9 and КОН at 11 stay selected.
TEST_F(EditorTest, SelectionGuardKeepsInsertionsOutOfHeadersAndHeads)
{
    const QStringList lines = program({"    ПОКА впереди стена", "    НЦ", "    КЦ", "    ЕСЛИ впереди стена", "       ТО",
                                       "       ИНАЧЕ", "    ВСЁ"});
    const struct {
        int clicked;
        int selected;
    } cases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {5, 6}, {8, 9}, {4, 4}, {9, 9}, {11, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        setListing(lines, c.clicked);
        GuardSelection(state.listing);
        EXPECT_EQ(state.listing.selected, c.selected);
    }
    // The header of a task whose goal is the point Б is guarded the same way.
    setListing(lines, 2);
    state.listing.lines[2] = "    Надо: Исполнитель в т.Б";
    GuardSelection(state.listing);
    EXPECT_EQ(state.listing.selected, 4);
    // A short loaded listing: the guard never selects past its last line.
    setListing(linesOf({"АЛГОРИТМ ПУТЬ_7", "НЦ"}), 1);
    // НЦ at 1 would move on to 2, and the header line at 0 would go to 4; both end at 1, the last
    // index.
    GuardSelection(state.listing);
    EXPECT_EQ(state.listing.selected, 1);
    state.listing.selected = 0;
    GuardSelection(state.listing);
    EXPECT_EQ(state.listing.selected, 1);
}

// The lists are compared in order as well as in content, and the order differs between the groups
// of lines. Of the four actions, ЕСЛИ and ПОКА leave only the deletion of the construct, ИНАЧЕ
// only that of its branch, and ПРОЦЕДУРА with a name only that of the procedure. Block ends, НАЧ
// and the header leave none of them. The indent plays no part, and a commented-out ЕСЛИ is treated
// as a simple line.
TEST(EditorMenu, EnablingFollowsTheSelectedLine)
{
    const ListingAction line = ListingAction::DeleteLine, construct = ListingAction::DeleteConstruct,
                        other = ListingAction::DeleteElse, proc = ListingAction::DeleteProcedure;
    const struct {
        const char* line;
        // An empty list means that nothing is disabled, as for ТО, НЦ and the unknown word ШАГИ.
        QList<ListingAction> disabled;
    } cases[] = {
        {"    ШАГ", {construct, proc, other}},
        {"        ПРЫЖОК", {construct, proc, other}},
        {"ПОВОРОТ", {construct, proc, other}},
        {"", {construct, proc, other}},
        {"    ДЕЛАЙ угол", {construct, proc, other}},
        {"//ЕСЛИ", {construct, proc, other}},
        {"       ИНАЧЕ", {construct, line, proc}},
        {"    ЕСЛИ впереди НЕ стена", {line, other, proc}},
        {"    ПОКА впереди стена", {line, other, proc}},
        {"НАЧ", {construct, other, line, proc}},
        {"КОН", {construct, other, line, proc}},
        {"    КЦ", {construct, other, line, proc}},
        {"    ВСЁ", {construct, other, line, proc}},
        {"КОНЕЦ ПРОЦЕДУРЫ", {construct, other, line, proc}},
        {"    Дано: Исполнитель в т.А", {construct, other, line, proc}},
        {"    Надо: Воспроизвести образец", {construct, other, line, proc}},
        {"АЛГОРИТМ ПУТЬ_0", {construct, other, line, proc}},
        {"ПРОЦЕДУРА угол", {line, other, construct}},
        {"ШАГИ", {}},
        {"       ТО", {}},
        {"    НЦ", {}},
        {"АЛГОРИТМ", {construct, other, line, proc}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(DisabledMenuItems(QString::fromUtf8(c.line)), c.disabled);
    }
}

// The cases build on each other: the first угол is accepted and enters procNames, which makes the
// second one a duplicate. Names are compared exactly, so угол with a leading blank is a new name.
// A lone dash is accepted too, as only a leading digit is refused here, not a leading sign.
TEST_F(EditorTest, NewProcedureNamesAreChecked)
{
    const struct {
        const char* name;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"", "Введите имя новой процедуры"},
        {"7угол", "Имя процедуры должно начинаться с буквы"},
        {"0", "Имя процедуры должно начинаться с буквы"},
        {"угол", nullptr},
        {"угол", "Процедура с именем угол уже описана"},
        {" угол", nullptr},
        {"-", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so an accepted name can be checked for silence after a refused
        // one.
        messages.texts.clear();
        const QStringList before = state.listing.lines;
        const bool done = EnterNewProcedure(state, QString::fromUtf8(c.name), ProcPurpose::Description, messages);
        EXPECT_EQ(done, c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(messages.texts, QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(state.listing.lines, before);
        } else {
            EXPECT_TRUE(messages.texts.isEmpty());
            // A description goes to the end of the listing, wherever the selection was, and its
            // КОНЕЦ ПРОЦЕДУРЫ becomes the selected line, so the next insertion lands in the new
            // body.
            EXPECT_EQ(state.listing.lines.mid(before.size()),
                      (QStringList{"ПРОЦЕДУРА " + QString::fromUtf8(c.name), "КОНЕЦ ПРОЦЕДУРЫ"}));
            EXPECT_EQ(state.listing.selected, state.listing.size() - 1);
        }
    }
    // Refused names do not enter the list; accepted ones stay in the order of entry.
    EXPECT_EQ(state.procNames, (QStringList{"угол", " угол", "-"}));
    // A name that begins with a blank is a different procedure: the call matches only its own description.
    EXPECT_EQ(CallName(LineContent("    ДЕЛАЙ  угол")), " угол");
}

TEST_F(EditorTest, DescribingANameTwiceIsRefusedAndThePanelStaysOpen)
{
    state.procNames = {"а", "б"};
    state.procSelected = 0;
    ASSERT_TRUE(ChooseProcedure(state, ProcPurpose::Description, messages));
    const QStringList described = state.listing.lines;
    EXPECT_FALSE(ChooseProcedure(state, ProcPurpose::Description, messages));
    EXPECT_EQ(messages.texts, QStringList{"Процедура с именем а уже описана"});
    EXPECT_EQ(state.listing.lines, described);
    // A call of a described name appends nothing.
    state.listing.selected = 4;
    // КОН at index 4 is selected, so the call goes into the main body and pushes the existing
    // description from 5 to 6.
    ASSERT_TRUE(ChooseProcedure(state, ProcPurpose::Call, messages));
    EXPECT_EQ(state.listing.lines, program({"    ДЕЛАЙ а"}, {"ПРОЦЕДУРА а", "КОНЕЦ ПРОЦЕДУРЫ"}));
}

// MoveProcSelection leaves a mark that the next ChooseProcedure uses up: that call returns false
// and changes nothing. The mark is a flag and not a count, as two moves in a row cost only one
// refused choice. The selection wraps at both ends.
TEST_F(EditorTest, KeysMoveTheNameSelectionWithoutChoosing)
{
    state.procNames = {"а", "б", "в"};
    const int expected[] = {0, 1, 2, 0};
    for (int selected : expected) {
        MoveProcSelection(state, +1);
        EXPECT_EQ(state.procSelected, selected);
        // The list reports the change as a selection, which must not count as a choice.
        EXPECT_FALSE(ChooseProcedure(state, ProcPurpose::Description, messages));
    }
    // Wraps from the first name to the last. No choice follows, so the next move happens with the
    // mark still set.
    MoveProcSelection(state, -1);
    EXPECT_EQ(state.procSelected, 2);
    MoveProcSelection(state, -1);
    EXPECT_EQ(state.procSelected, 1);
    EXPECT_FALSE(ChooseProcedure(state, ProcPurpose::Description, messages));
    EXPECT_EQ(state.listing.lines, Skeleton);
    // The next selection by the mouse is a choice again.
    EXPECT_TRUE(ChooseProcedure(state, ProcPurpose::Description, messages));
    // The two moves back left index 1 selected, hence б.
    EXPECT_EQ(state.listing.lines.last(2), (QStringList{"ПРОЦЕДУРА б", "КОНЕЦ ПРОЦЕДУРЫ"}));

    // With one name a key changes nothing, so a following click still chooses.
    state.procNames = {"г"};
    state.procSelected = 0;
    // The index stays 0, so no selection change would follow to use up a mark. If one were set
    // here, the next click would be lost.
    MoveProcSelection(state, +1);
    EXPECT_TRUE(ChooseProcedure(state, ProcPurpose::Call, messages));
}

// After a deletion the lines, the names with their selection, and the statistics must agree. A
// refused deletion leaves the listing and the names as they were.
TEST_F(EditorTest, AProcedureIsDeletedOnlyAfterItsCalls)
{
    state.procNames = {"угол"};
    state.procSelected = 0;
    ASSERT_TRUE(ChooseProcedure(state, ProcPurpose::Call, messages));
    const QStringList called = state.listing.lines;
    ASSERT_EQ(called, program({"    ДЕЛАЙ угол"}, {"ПРОЦЕДУРА угол", "КОНЕЦ ПРОЦЕДУРЫ"}));

    // With the call at 4 and КОН at 5 the description starts at 6; once the call is gone it starts
    // at 5, the index used further down.
    state.listing.selected = 6;
    DeleteProcedure(state, messages);
    EXPECT_EQ(messages.texts, QStringList{"Нельзя удалить процедуру \rбез удаления всех её вызовов !!!"});
    EXPECT_EQ(state.listing.lines, called);
    EXPECT_EQ(state.procNames, QStringList{"угол"});

    state.listing.selected = 4;
    ASSERT_TRUE(DeleteLineByKey(state));
    state.listing.selected = 5;
    DeleteProcedure(state, messages);
    // The description was the last part of the listing, so one empty line takes its place and
    // index 5 stays valid.
    EXPECT_EQ(state.listing.lines, program({}, {""}));
    EXPECT_TRUE(state.procNames.isEmpty());
    EXPECT_EQ(state.procSelected, -1);
    EXPECT_EQ(state.statistics[3], "процедур   ..............0");
}

// The key removes lines that stand by themselves: a command, a call, a comment and an empty line,
// at 6, 9, 10 and 11. Taking out ЕСЛИ, ИНАЧЕ, ВСЁ or КОН alone would break a construct or the
// frame of the algorithm, so those are refused. The return value has to agree with the change in
// size.
TEST_F(EditorTest, DeleteKeyActsOnlyOnSimpleLines)
{
    const QStringList lines = program({"    ЕСЛИ впереди стена", "       ТО", "           ШАГ", "       ИНАЧЕ", "    ВСЁ",
                                       "    ДЕЛАЙ а", "//к", ""});
    const struct {
        int selected;
        bool deletes;
    } cases[] = {{4, false}, {6, true}, {7, false}, {8, false}, {9, true}, {10, true}, {11, true}, {12, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        // The full listing is put back for each case, so the indices in the table hold after a
        // deletion.
        setListing(lines, c.selected);
        EXPECT_EQ(DeleteLineByKey(state), c.deletes);
        EXPECT_EQ(state.listing.size(), lines.size() - (c.deletes ? 1 : 0));
    }
}

// The procedure's description goes as well, although it stands after КОН, and its name leaves the
// list. The total has the five dots of a reset, not the six of a count.
TEST_F(EditorTest, DeletingTheBodyGoesBackToTheSkeleton)
{
    InsertLoop(state, kw::WhileWall);
    state.procNames = {"а"};
    state.procSelected = 0;
    ChooseProcedure(state, ProcPurpose::Call, messages);
    DeleteBody(state, task);
    EXPECT_EQ(state.listing.lines, Skeleton);
    EXPECT_EQ(state.listing.selected, 4);
    EXPECT_TRUE(state.procNames.isEmpty());
    EXPECT_EQ(state.statistics[8], "Итого:  строк   .....5");
}

TEST_F(EditorTest, LoadedListingsOfAnyShapeCanBeEdited)
{
    // Loading nothing still gives one empty line, so there is a line to select even then.
    LoadListing(state, {});
    EXPECT_EQ(state.listing.lines, QStringList{""});
    EXPECT_EQ(state.listing.selected, 0);

    // б is described twice, with а between. Each name is taken once, in order of first appearance,
    // which gives б, а.
    LoadListing(state, program({"    ДЕЛАЙ б"}, {"ПРОЦЕДУРА б", "КОНЕЦ ПРОЦЕДУРЫ", "ПРОЦЕДУРА а", "КОНЕЦ ПРОЦЕДУРЫ",
                                                "ПРОЦЕДУРА б", "КОНЕЦ ПРОЦЕДУРЫ"}));
    EXPECT_EQ(state.listing.selected, 4);
    EXPECT_EQ(state.procNames, (QStringList{"б", "а"}));
    EXPECT_EQ(state.statistics[4], "вызовов процедур 1");

    // Random lines from the keyword pieces; every operation stays inside the listing.
    const QStringList pieces = {"ЕСЛИ впереди стена", "ВСЁ", "ИНАЧЕ", "ТО", "ПОКА впереди стена", "НЦ", "КЦ",
                                "ПРОЦЕДУРА а", "КОНЕЦ ПРОЦЕДУРЫ", "ДЕЛАЙ а", "ШАГ", "", "КОН", "НАЧ", "Дано: Испо"};
    // The fixed seed gives the same listings and operations on each run, so a failure can be
    // repeated.
    QRandomGenerator random(2024);
    for (int round = 0; round < 300; ++round) {
        QStringList lines;
        // Zero to seven lines, each indented by zero to two blanks. Ends may come without their
        // beginnings and beginnings without their ends, so a search for a matching end can run off
        // the listing.
        for (int n = int(random.bounded(8)); n > 0; --n)
            lines << QString(int(random.bounded(3)), ' ') + pieces[random.bounded(int(pieces.size()))];
        LoadListing(state, lines);
        // The selected line need not suit the operation: DeleteProcedure may meet ШАГ, for
        // example.
        state.listing.selected = int(random.bounded(state.listing.size()));
        // Return values and messages are ignored, since a refusal is a valid outcome; only the
        // selection is judged afterwards.
        switch (random.bounded(8)) {
        case 0: DeleteConstruct(state); break;
        case 1: DeleteElseBranch(state); break;
        case 2: DeleteProcedure(state, messages); break;
        case 3: DeleteLine(state); break;
        case 4: GuardSelection(state.listing); break;
        case 5: InsertBranch(state, kw::IfNoWall); break;
        // Adding а makes sure that index 0 exists even if the random listing describes no
        // procedure. The name may then be in the list twice.
        case 6: state.procNames << "а"; state.procSelected = 0; ChooseProcedure(state, ProcPurpose::Call, messages); break;
        default: DeleteLineByKey(state); break;
        }
        // Editing indexes the lines by the selection, so it must stay within them. ASSERT ends the
        // test at the first round that breaks this.
        ASSERT_TRUE(state.listing.valid(state.listing.selected));
    }
}

}  // namespace
