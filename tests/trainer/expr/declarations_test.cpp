// Names, declaration blocks and literals: the texts a pupil types, with the boxes they give.

#include "trainer/expr/declarations.h"
#include "trainer/expr/names.h"
#include "trainer/expr/number_text.h"

#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, so that Russian letters compare as characters and not as single
// bytes.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

struct NameCase {
    const char* name;
    NameKind kind;
    bool ok;
    const char* after;    // the name as it comes back, when it passes
    const char* message;  // the only box, or "" for none
};

class CheckNameCases : public testing::TestWithParam<NameCase> {};

TEST_P(CheckNameCases, AcceptsOrReportsOnce)
{
    const NameCase& c = GetParam();
    RecordingSink sink;
    const std::optional<QString> name = CheckName(Q(c.name), c.kind, sink);
    EXPECT_EQ(name.has_value(), c.ok);
    // For a refused name value_or gives back the expected text itself, so this line tests only
    // names that pass. The after field of a refused row has no effect.
    EXPECT_EQ(name.value_or(Q(c.after)), Q(c.after));
    if (*c.message) {
        // An ASSERT, so that single() is reached only when there is exactly one box.
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.single(), Q(c.message));
    } else {
        EXPECT_TRUE(sink.messages.empty());
    }
}

// Blanks and tabs around a name are dropped before the check, and a text of blanks alone counts as
// no name. The kind only chooses the noun in the box: переменной, массива, цикла or процедуры. A
// Russian letter is named in the box: in Bя the B passes and я is the one reported. Ten good
// letters pass with a box and come back as the first eight.
INSTANTIATE_TEST_SUITE_P(Names, CheckNameCases, testing::Values(
    NameCase{"  X1_ \t", NameKind::Variable, true, "X1_", ""},
    NameCase{"_a", NameKind::Loop, true, "_a", ""},
    NameCase{"  ", NameKind::Procedure, false, "", "Ошибка!\r\rНе задано имя процедуры."},
    NameCase{"Число", NameKind::Variable, false, "Число",
             "Ошибка!\r\rСтрока  Число  не является\rименем переменной (русская буква Ч)."},
    NameCase{"Bя", NameKind::Table, false, "Bя",
             "Ошибка!\r\rСтрока  Bя  не является\rименем массива (русская буква я)."},
    NameCase{"X Y", NameKind::Variable, false, "X Y", "Ошибка!\r\rСтрока  X Y  не является\rименем переменной."},
    NameCase{"1X", NameKind::Loop, false, "1X", "Ошибка!\r\rСтрока  1X  не является\rименем цикла."},
    NameCase{"ABCDEFGHIJ", NameKind::Variable, true, "ABCDEFGH",
             "Слишком длинное имя !\r\rЧисло символов в имени переменной\rне длжно быть больше 8."}));

// The characters are checked before the length. ABCDEFGHI! has ten characters, but its last one
// refuses it, so the length is not reported.
TEST(CheckName, LongNameWarnsAndCutsButABadOneIsNotCut)
{
    RecordingSink sink;
    EXPECT_EQ(CheckName("ABCDEFGHIJ", NameKind::Variable, sink), "ABCDEFGH");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages.front().kind, MessageKind::Warning);
    sink.clear();
    EXPECT_FALSE(CheckName("ABCDEFGHI!", NameKind::Variable, sink));
    ASSERT_EQ(sink.messages.size(), 1u);  // refused without the warning of a long name
    EXPECT_EQ(sink.messages.front().kind, MessageKind::Error);
}

// The assignment looks a name that keeps the rule up as written, without CheckName: that must be
// exactly the names CheckName hands back unchanged and without a box.
TEST(KeepsNameRule, ExactlyTheNamesCheckNamePassesAsTheyStand)
{
    // ABCDEFGHI has nine letters: CheckName passes it but hands back eight, so the rule must say
    // no. The same goes for " X", which passes only after trimming.
    for (const char* name : {"X", "_", "x1_Y", "ABCDEFGH", "ABCDEFGHI", "", " X", "X ", "1X", "X-1", "B[1]", "Число",
                             "Xя", "X\t", "_9"}) {
        SCOPED_TRACE(name);
        RecordingSink sink;
        const std::optional<QString> checked = CheckName(Q(name), NameKind::Variable, sink);
        // An empty optional is unequal to any string, so a refused name gives false here, as does
        // one that was trimmed or cut.
        EXPECT_EQ(KeepsNameRule(Q(name)), checked == Q(name) && sink.messages.empty());
    }
}

TEST(CheckNameList, JoinsTrimmedNamesAndStopsAtTheFirstBadOne)
{
    RecordingSink sink;
    // The list is an in-out argument: on success it is rewritten with the trimmed names joined by
    // a comma and one blank.
    QString list = " X ,Y,  Zed";
    ASSERT_TRUE(CheckNameList(list, sink));
    EXPECT_EQ(list, "X, Y, Zed");
    // An empty list is no fault, so a block may leave out its integer or its real part.
    list = "";
    EXPECT_TRUE(CheckNameList(list, sink));
    // The second name is refused. The caller's text must then stay as it was, and the names behind
    // it bring no further box.
    list = "A, Б, В";
    EXPECT_FALSE(CheckNameList(list, sink));
    EXPECT_EQ(list, Q("A, Б, В"));
    EXPECT_EQ(sink.messages.size(), 1u);
}

// The integer part is looked for only ahead of the real one. In "Вещ Y; Цел X;" all that follows
// Вещ goes to the real list, Цел included, and just the closing semicolon is dropped. The keywords
// are case-sensitive, so "цел X;" gives two empty lists.
TEST(SplitTypedLists, IntegerPartBeforeRealPart)
{
    struct Case {
        const char* text;
        const char* ints;
        const char* reals;
    } cases[] = {
        {"Цел X;  Вещ  Y, Z;", "X", "Y, Z"},
        {"Вещ Y; Цел X;", "", "Y; Цел X"},
        {"цел X;", "", ""},
        {"Цел B[1..16], Nmb[1..16];", "B[1..16], Nmb[1..16]", ""},
        {"Вещ ;", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedLists lists = SplitTypedLists(Q(c.text));
        EXPECT_EQ(lists.IntList, Q(c.ints));
        EXPECT_EQ(lists.RealList, Q(c.reals));
    }
}

// A store and its sink for several declarations in a row. Boxes pile up in the sink until a test
// clears it.
struct Declared {
    ValueStore store;
    RecordingSink sink;
};

TEST(DeclareVariables, IntegersThenReals)
{
    Declared d;
    ASSERT_TRUE(DeclareVariables(Q("Цел X;  Вещ  Y, Z;"), d.store, d.sink));
    // Slots count from 1, so VarCount is also the index of the last variable: X is in slot 1 and Z
    // in slot 3.
    ASSERT_EQ(d.store.VarCount, 3);
    EXPECT_EQ(d.store.Vars[1].Name, "X");
    EXPECT_EQ(d.store.Vars[1].VarType, TypeInt);
    EXPECT_EQ(d.store.Vars[3].Name, "Z");
    EXPECT_EQ(d.store.Vars[3].VarType, TypeReal);
    EXPECT_EQ(d.store.Vars[3].Value, UndefValue);
    EXPECT_TRUE(d.sink.messages.empty());

    // Passing the block again rebuilds the same declarations, values lost.
    d.store.Vars[1].Value = 5;
    ASSERT_TRUE(DeclareVariables(Q("Цел X;  Вещ  Y, Z;"), d.store, d.sink));
    EXPECT_EQ(d.store.VarCount, 3);
    EXPECT_EQ(d.store.Vars[1].Value, UndefValue);
}

TEST(DeclareVariables, LowerCaseKeywordDeclaresNothingSilently)
{
    Declared d;
    EXPECT_TRUE(DeclareVariables(Q("цел X;"), d.store, d.sink));
    EXPECT_EQ(d.store.VarCount, 0);
    EXPECT_TRUE(d.sink.messages.empty());
}

TEST(DeclareVariables, RealPartFirstFails)
{
    Declared d;
    EXPECT_FALSE(DeclareVariables(Q("Вещ Y; Цел X;"), d.store, d.sink));
    // The real list arrives as "Y; Цел X". It holds no comma, so it is checked as one name and the
    // box quotes it whole.
    EXPECT_EQ(d.sink.single(), Q("Ошибка!\r\rСтрока  Y; Цел X  не является\rименем переменной."));
    EXPECT_EQ(d.store.VarCount, 0);
}

TEST(DeclareVariables, NameOfAVectorIsTakenAndEarlierNamesStay)
{
    Declared d;
    ASSERT_TRUE(DeclareTables(Q("Цел B[1..3];"), d.store, d.sink));
    // Names are stored one by one: X is in before B is refused, and Y behind it is not reached.
    // Hence the count of 1 below.
    EXPECT_FALSE(DeclareVariables(Q("Цел X, B, Y;"), d.store, d.sink));
    EXPECT_EQ(d.sink.single(), Q("Ошибка !\r\rИмя B уже использовано для\rописания одномерного массива (вектора)."));
    EXPECT_EQ(d.store.VarCount, 1);
    d.sink.clear();
    // The X left by the failed call is no obstacle, since each call rebuilds the variables. The
    // clash is between the two X of this block, so the integer and real lists share one set of
    // names.
    EXPECT_FALSE(DeclareVariables(Q("Цел X; Вещ X"), d.store, d.sink));
    EXPECT_EQ(d.sink.single(), Q("Ошибка !\r\rИмя X уже использовано\rдля описания переменной."));
}

TEST(DeclareVariables, FiftyFitTheFiftyFirstIsRefused)
{
    Declared d;
    QString list;
    // V1 to V51 have at most three characters, which keeps the warning for long names out of the
    // sink.
    for (int k = 1; k <= 51; ++k)
        list += (k > 1 ? "," : "") + QString("V%1").arg(k);
    EXPECT_FALSE(DeclareVariables(Q("Вещ ") + list, d.store, d.sink));
    EXPECT_EQ(d.store.VarCount, MaxVars);
    EXPECT_EQ(d.sink.single(), Q("Ошибка:  слишком много переменных!\r\rЧисло переменных должно быть\r"
                                 "в пределах от  1  до  50."));
}

TEST(DeclareVariables, InAProcedureTheFormalParametersStay)
{
    Declared d;
    d.store.Vars[1] = VarElem{"N", TypeInt, 16};
    // ParVarCount marks slot 1 as a formal parameter. A new declaration goes back to that mark and
    // not to zero.
    d.store.VarCount = d.store.ParVarCount = 1;
    ASSERT_TRUE(DeclareVariables(Q("Вещ S"), d.store, d.sink));
    ASSERT_TRUE(DeclareVariables(Q("Вещ S"), d.store, d.sink));
    // N and one S: the second call replaced the S of the first. N kept its 16, and its name stays
    // taken for the locals, as the last check shows.
    EXPECT_EQ(d.store.VarCount, 2);
    EXPECT_EQ(d.store.Vars[1].Value, 16);
    EXPECT_FALSE(DeclareVariables(Q("Вещ N"), d.store, d.sink));
}

TEST(DeclareTables, TwoVectorsOfSixteenUndefinedElements)
{
    Declared d;
    ASSERT_TRUE(DeclareTables(Q("Цел  B[1..16], Nmb[1..16];"), d.store, d.sink));
    EXPECT_TRUE(d.sink.messages.empty());
    ASSERT_EQ(d.store.VectCount, 2);
    EXPECT_EQ(d.store.Vects[2].Name, "Nmb");
    EXPECT_EQ(d.store.Vects[2].Len, 16);
    EXPECT_EQ(d.store.Vects[2].VarType, TypeInt);
    // Elements count from 1 as well, so 16 is the last one in use.
    EXPECT_EQ(d.store.Vects[2].Elem[16], UndefValue);
}

TEST(DeclareTables, MatricesAndTheFirstOneDotDot)
{
    Declared d;
    // The length is read behind the first "1..". In 11..5 that match begins at the second digit,
    // so B gets 5 elements. A pair of dimensions makes a matrix, rows first.
    ASSERT_TRUE(DeclareTables(Q("Цел B[11..5]; Вещ M[1..5,1..10]"), d.store, d.sink));
    EXPECT_EQ(d.store.Vects[1].Len, 5);
    ASSERT_EQ(d.store.MatrCount, 1);
    EXPECT_EQ(d.store.Matrs[1].RowCount, 5);
    EXPECT_EQ(d.store.Matrs[1].ColCount, 10);
    EXPECT_EQ(d.store.Matrs[1].VarType, TypeReal);
    EXPECT_EQ(d.store.Matrs[1].Elem[5][10], UndefValue);
}

struct TableCase {
    const char* text;
    const char* message;
    int vectors;  // allocated all the same
};

class DeclareTablesFaults : public testing::TestWithParam<TableCase> {};

TEST_P(DeclareTablesFaults, OneBoxAndWhatCameBeforeIsAllocated)
{
    const TableCase& c = GetParam();
    Declared d;
    EXPECT_FALSE(DeclareTables(Q(c.text), d.store, d.sink));
    // back() on an empty list is undefined, so the test stops here if there was no box.
    ASSERT_FALSE(d.sink.messages.empty());
    EXPECT_EQ(d.sink.messages.back().text, Q(c.message));
    EXPECT_EQ(d.store.VectCount, c.vectors);
    // Holds for the row with five tables too: the fifth is refused before it is counted.
    EXPECT_LE(d.store.TableCount, MaxTables);
}

// The rows cover the form of the text, the limits (20 elements, 10 rows, 10 columns, 4 tables) and
// the names. Positions in a number count within the number alone: in B[1..16 ] the blank is the
// third character of "16 ". Each matrix dimension needs its own "1..", so M[1..5,5] fails. A
// semicolon separates tables as a comma does, which is why C follows B in the row with five
// tables.
INSTANTIATE_TEST_SUITE_P(Texts, DeclareTablesFaults, testing::Values(
    TableCase{"Цел B[0..16]", "Ошибка в записи размерности таблицы!", 0},
    TableCase{"Цел A[1..2], B[1..21]",
              "Ошибка:   N = 21 !\r\rЧисло элементов вектора должно быть\rв пределах от  1  до  20.", 1},
    TableCase{"Вещ M[1..11,1..5]",
              "Ошибка:   N = 11 !\r\rЧисло строк матрицы должно быть\rв пределах от  1  до  10.", 0},
    TableCase{"Вещ M[1..5,1..11]",
              "Ошибка:   M = 11 !\r\rЧисло столбцов матрицы должно быть\rв пределах от  1  до  10.", 0},
    TableCase{"Вещ M[1..5,5]", "Ошибка в записи размерности таблицы!", 0},
    TableCase{"Цел B[1..x]", "Ошибка ввода в позиции:  1", 0},
    TableCase{"Цел B[1..16 ]", "Ошибка ввода в позиции:  3", 0},
    TableCase{"Цел A[1..1], B[1..1]; C[1..1], D[1..1], E[1..1]",
              "Ошибка:  слишком много таблиц!\r\rЧисло таблиц должно быть\rв пределах от  1  до  4.", 4},
    TableCase{"Цел A[1..2] B[1..2]", "Ошибка в записи разделителя таблиц!", 1},
    TableCase{"Цел A[1..2], B", "Ошибка !\r\rСтрока Bне является\rописанием таблицы.", 1},
    TableCase{"Цел A[1..2], A[1..3]", "Ошибка !\r\rИмя A уже использовано\rдля описания таблицы.", 1},
    TableCase{"Цел A1..2]", "Ошибка в записи таблицы!", 0},
    // A fault in the integer list fails the block although the real list is sound.
    TableCase{"Цел B[1..0]; Вещ C[1..3]",
              "Ошибка:   N = 0 !\r\rЧисло элементов вектора должно быть\rв пределах от  1  до  20.", 0}));

// The reverse of a variable named like a vector: a name is taken whichever kind was declared
// first.
TEST(DeclareTables, AVariableNameIsTaken)
{
    Declared d;
    ASSERT_TRUE(DeclareVariables(Q("Цел B"), d.store, d.sink));
    EXPECT_FALSE(DeclareTables(Q("Цел B[1..3]"), d.store, d.sink));
    EXPECT_EQ(d.sink.single(), Q("Ошибка !\r\rИмя B уже использовано\rдля описания переменной."));
}

TEST(AllocateTables, ProcedureTablesThatDoNotFitAreRefused)
{
    Declared d;
    // Two vectors are parameters, so two of the four slots are left. Three new tables are within
    // the limit for tables; it is the vector slots that run out. A and B go to slots 3 and 4, and
    // C is refused.
    d.store.VectCount = d.store.ParVectCount = 2;
    d.store.Vects[1].Name = "P";
    d.store.Vects[2].Name = "Q";
    EXPECT_FALSE(DeclareTables(Q("Цел A[1..2], B[1..2], C[1..2]"), d.store, d.sink));
    EXPECT_EQ(d.sink.single(), Q("Ошибка:  слишком много массивов!\r\rЧисло массивов должно быть\r"
                                 "в пределах от  1  до  4."));
    EXPECT_EQ(d.store.VectCount, MaxVects);
    EXPECT_EQ(d.store.Vects[1].Name, "P");
    EXPECT_EQ(d.store.Vects[3].Name, "A");
}

TEST(NumberText, PositionOfTheFirstCharacterThatDoesNotFit)
{
    struct Case {
        const char* text;
        bool real;
        Real value;
        // Counts from 1; 0 means the whole text was read. It may lie one past the end, as 3 for
        // "1E". A number out of range is reported at its first character: 3000000000 does not fit
        // 32 bits and gives 1. Leading blanks are skipped, but a trailing one is a fault.
        int errorPos;
    } cases[] = {
        {"  -12", false, -12, 0}, {"+7", false, 7, 0},     {"12a", false, 0, 3},
        {"", false, 0, 1},        {"1.5", false, 0, 2},    {"3000000000", false, 0, 1},
        {" -2.5E1", true, -25, 0}, {".5", true, 0.5L, 0}, {"5.", true, 5, 0},
        {"1E", true, 0, 3},       {"1.2.3", true, 0, 4},   {"E5", true, 0, 1},
        {"2 ", true, 0, 2},       {"1E99999", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingSink sink;
        // Each text is parsed twice, once for the position and once for the value, with the same
        // sink. A faulty text can thus leave two boxes, so front() is compared below and not
        // single().
        const int pos = c.real ? ParseRealText(Q(c.text), sink).ErrorPos : ParseIntText(Q(c.text), sink).ErrorPos;
        const Real value = c.real ? ParseRealText(Q(c.text), sink).Value : ParseIntText(Q(c.text), sink).Value;
        EXPECT_EQ(pos, c.errorPos);
        if (pos == 0) {
            EXPECT_EQ(value, c.value);
            EXPECT_TRUE(sink.messages.empty());
        } else {
            EXPECT_EQ(sink.messages.front().text, "Ошибка ввода в позиции:  " + QString::number(c.errorPos));
        }
    }
}

}  // namespace
