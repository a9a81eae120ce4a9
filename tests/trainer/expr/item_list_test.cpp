// Item lists, indexed names and the index check of one element, over the example store.

#include "expr_fixture.h"

#include "trainer/expr/item_list.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Keeps the store, the boxes and the list of the latest Parse together, so one test can parse
// several texts against the same store.
struct Lists {
    ValueStore store = ExampleStore();
    RecordingSink sink;
    ItemList list;

    bool Parse(const char* text, bool constants)
    {
        sink.clear();
        ParsedList parsed = ParseItemList(Q(text), constants, store, sink);
        // The list is taken over even when parsing failed, which lets the fault tests look at the
        // items read before the fault.
        list = std::move(parsed.Items);
        return parsed.Ok;
    }
};

// Items are numbered from 1. Each holds the kind, the entry's number in its own table and the
// index texts as written; indices are not evaluated here, and a whole table such as V has both
// left empty.
TEST(ParseItemList, VariablesElementsAndWholeTables)
{
    Lists l;
    ASSERT_TRUE(l.Parse("X, B[I+1], M[1,E], V", false));
    EXPECT_TRUE(l.sink.messages.empty());
    ASSERT_EQ(l.list.List.Count, 4);
    EXPECT_EQ(l.list.List.Items[1], (InOutElem{ItemVar, 1, "", ""}));
    EXPECT_EQ(l.list.List.Items[2], (InOutElem{ItemVector, 1, "I+1", ""}));
    EXPECT_EQ(l.list.List.Items[3], (InOutElem{ItemMatrix, 1, "1", "E"}));
    EXPECT_EQ(l.list.List.Items[4], (InOutElem{ItemVector, 2, "", ""}));
}

// Constants have their own numbering, apart from the list positions: in "5, X, -2.5E1" the third
// item is constant 2, whose value is -25.
TEST(ParseItemList, ConstantsOnlyWhereAllowed)
{
    Lists l;
    ASSERT_TRUE(l.Parse("5, X, -2.5E1", true));
    ASSERT_EQ(l.list.List.Count, 3);
    EXPECT_EQ(l.list.List.Items[1], (InOutElem{ItemConst, 1, "", ""}));
    EXPECT_EQ(l.list.List.Items[3], (InOutElem{ItemConst, 2, "", ""}));
    ASSERT_EQ(l.list.Consts.Count, 2);
    EXPECT_EQ(l.list.Consts.Values[1], 5);
    EXPECT_EQ(l.list.Consts.Values[2], -25);

    EXPECT_FALSE(l.Parse("5", false));
    EXPECT_EQ(l.sink.single(), Q("Ошибка!\r\rСтрока  5  не является\rименем переменной."));
    // The same Lists held two constants a moment ago; the count of 0 shows that the refused parse
    // replaced the list instead of adding to it.
    EXPECT_EQ(l.list.Consts.Count, 0);
}

struct ListFault {
    const char* text;
    const char* message;  // the last box
    // Counts the items before the faulty one: "X, Q" keeps X, so 1.
    int itemsKept;
};

class ParseItemListFaults : public testing::TestWithParam<ListFault> {};

TEST_P(ParseItemListFaults, ReportsAndKeepsWhatWasRead)
{
    const ListFault& c = GetParam();
    Lists l;
    EXPECT_FALSE(l.Parse(c.text, true));
    ASSERT_FALSE(l.sink.messages.empty());
    // Only the last box is compared, since a fault inside an index may show the translator's own
    // box first.
    EXPECT_EQ(l.sink.messages.back().text, Q(c.message));
    EXPECT_EQ(l.list.List.Count, c.itemsKept);
}

// The last case gives 21 constants, one above the limit, and the first 20 stay in the list.
INSTANTIATE_TEST_SUITE_P(Texts, ParseItemListFaults, testing::Values(
    ListFault{"X, Q", "Ошибка !\r\rНет описания переменной или массива\rс именем Q.", 1},
    ListFault{"X, B[1", "Ошибка в записи элемента массива!\r\rНет закрывающей скобки \"]\".", 1},
    ListFault{"Q[1]", "Ошибка !\r\rНет описания массива с именем Q.", 0},
    ListFault{"M[1]", "Ошибка !\r\rПропущен разделитель индексов в записи\rэлемента матрицы M[1].", 0},
    ListFault{"Б", "Ошибка!\r\rСтрока  Б  не является\rименем переменной (русская буква Б).", 0},
    ListFault{"X,,Y", "Ошибка!\r\rНе задано имя переменной.", 1},
    ListFault{"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21",
              "Ошибка:  слишком много элементов списка!\r\rЧисло элементов списка должно быть\r"
              "в пределах от  1  до  20.",
              20}));

// An index text ends at the first "]", so the inner element loses its closing bracket and the
// translator refuses it. The parser adds no second box and keeps no item.
TEST(ParseItemList, AnElementInsideAnIndexIsNotAnExpression)
{
    Lists l;
    EXPECT_FALSE(l.Parse("B[B[1]]", false));
    // The translator's box on the cut index text «B[1».
    ASSERT_EQ(l.sink.messages.size(), 1u);
    EXPECT_EQ(l.list.List.Count, 0);
}

TEST(ParseIndexedName, MissingBracketsAndWhatFollowsTheFirstClose)
{
    Lists l;
    // Whatever follows the first "]" is ignored, and the spaces inside the brackets stay in the
    // index texts.
    const IndexedName element = ParseIndexedName("M[ 2 , X ]junk", l.store, l.sink);
    ASSERT_TRUE(element.Ok);
    EXPECT_EQ(element.Kind, ItemMatrix);
    EXPECT_EQ(element.Index1, " 2 ");
    EXPECT_EQ(element.Index2, " X ");
    EXPECT_FALSE(ParseIndexedName("B(1)", l.store, l.sink).Ok);
    EXPECT_EQ(l.sink.messages.back().text, Q("Ощибка в записи переменной с индексом!"));
}

// One item to evaluate and the outcome expected. On failure both indices are 0, and j is 0 for a
// vector as well; an empty message means that no box may appear.
struct IndexCase {
    InOutElem item;
    bool ok;
    int i, j;
    const char* message;
};

// An index is evaluated, rounded half to even and then checked against the table's bounds, the
// first index before the second. For "3" and "1/0" the row is already out of range, so the
// division is never evaluated and only the row's box appears. 1E30 is reported as a range fault
// with its value in the message, although it would not fit an int.
TEST(EvalItemIndices, RoundsAndChecksEachIndexInTurn)
{
    const IndexCase cases[] = {
        {{ItemVector, 1, "I+0.5", ""}, true, 3, 0, ""},  // 2.5 + 0.5
        {{ItemVector, 1, "I", ""}, true, 2, 0, ""},      // 2.5 goes to the even 2
        {{ItemVector, 1, "17", ""}, false, 0, 0, "Ошибка !\r\rЗначение индекса массива = 17\rвне допустимых пределов [1..16]."},
        {{ItemVector, 1, "0.4", ""}, false, 0, 0, "Ошибка !\r\rЗначение индекса массива = 0\rвне допустимых пределов [1..16]."},
        {{ItemVector, 1, "1E30", ""}, false, 0, 0, "Ошибка !\r\rЗначение индекса массива = 1E30\rвне допустимых пределов [1..16]."},
        {{ItemMatrix, 1, "2", "3"}, true, 2, 3, ""},
        {{ItemMatrix, 1, "3", "1/0"}, false, 0, 0,
         "Ошибка !\r\rЗначение 1-го индекса массива = 3\rвне допустимых пределов [1..2,...]."},
        {{ItemMatrix, 1, "1", "4"}, false, 0, 0,
         "Ошибка !\r\rЗначение 2-го индекса массива = 4\rвне допустимых пределов [...,1..3]."},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.item.Index1.toStdString() + " " + c.item.Index2.toStdString());
        // Each case gets a fresh engine, so single() sees only the boxes of that case.
        ExprEngine engine;
        const ItemIndices at = EvalItemIndices(engine.context, c.item, engine.store);
        EXPECT_EQ(at.Ok, c.ok);
        EXPECT_EQ(at.I, c.i);
        EXPECT_EQ(at.J, c.j);
        EXPECT_EQ(engine.sink.single(), Q(c.message));
    }
}

// When the index expression itself fails there is no value to check, so no range box may follow
// the evaluator's box.
TEST(EvalItemIndices, AnEvaluationFaultShowsOnlyItsOwnBox)
{
    ExprEngine engine;
    const ItemIndices at = EvalItemIndices(engine.context, {ItemVector, 1, "1/0", ""}, engine.store);
    EXPECT_FALSE(at.Ok);
    EXPECT_EQ(engine.sink.messages.size(), 1u);
}

}  // namespace
