/*
 * Checks the tables that hold a program's variables, vectors and matrices: clearing them, telling
 * defined values from undefined ones, finding entries by name and reading elements by type.
 * Entries are numbered from 1, which leaves 0 free to mean "not found". The counts, not the
 * contents of the slots, decide what is declared.
 */
#include "trainer/expr/value_store.h"

#include <gtest/gtest.h>

TEST(ValueStore, ClearStoreForgetsEverythingAndResetsDeclarations)
{
    ValueStore store;
    store.VarCount = 3;
    store.VectCount = 2;
    store.MatrCount = 1;
    store.TableCount = 2;
    store.ParVarCount = store.ParVectCount = store.ParMatrCount = 1;
    // Each field checked below is set to something other than its reset value, so a field that
    // ClearStore skipped would show.
    store.Tables[1] = ArrElem{"B", KindMatrix, TypeReal, 4, 5};

    ClearStore(store);

    EXPECT_EQ(store.VarCount + store.VectCount + store.MatrCount + store.TableCount, 0);
    EXPECT_EQ(store.ParVarCount + store.ParVectCount + store.ParMatrCount, 0);
    const ArrElem& reset = store.Tables[1];
    EXPECT_TRUE(reset.Name.isEmpty());
    EXPECT_EQ(reset.ArrKind, KindVector);
    EXPECT_EQ(reset.VarType, TypeInt);
    EXPECT_EQ(reset.Dim1 + reset.Dim2, 0);
}

// The limit works on one side only: a large negative number is still defined, while 9.99e19 itself
// already counts as undefined.
TEST(ValueStore, DefinedMeansBelowTheLimit)
{
    EXPECT_TRUE(IsDefined(9.98e19L));
    EXPECT_TRUE(IsDefined(-1e30L));
    EXPECT_FALSE(IsDefined(9.99e19L));
    EXPECT_FALSE(IsDefined(UndefValue));
    EXPECT_FALSE(IsDefined(1e25L));
}

TEST(ValueStore, FindByExactNameWithinTheCount)
{
    ValueStore store;
    store.Vars[1].Name = "X";
    store.Vars[2].Name = "Sum";
    store.Vars[3].Name = "Hidden";
    // The third slot is filled but not counted, so its name must stay unfound.
    store.VarCount = 2;
    EXPECT_EQ(FindVar(store.Vars, store.VarCount, u"Sum"), 2);
    EXPECT_EQ(FindVar(store.Vars, store.VarCount, u"sum"), 0);  // letter case counts
    EXPECT_EQ(FindVar(store.Vars, store.VarCount, u"Hidden"), 0);  // beyond the count
    EXPECT_EQ(FindVar(store.Vars, 1000, u"Missing"), 0);  // a count beyond the table reads no further
}

// With a sink passed, finding the name is the error, since the name is then taken for a new
// declaration. A miss returns 0 and adds no message.
TEST(ValueStore, FindReportsATakenName)
{
    ValueStore store;
    store.Vars[1].Name = "N";
    store.VarCount = 1;
    store.Vects[1].Name = "B";
    store.VectCount = 1;
    store.Matrs[1].Name = "M";
    store.MatrCount = 1;
    RecordingSink sink;

    EXPECT_EQ(FindVar(store.Vars, store.VarCount, u"N", &sink), 1);
    EXPECT_EQ(FindVect(store.Vects, store.VectCount, u"B", &sink), 1);
    EXPECT_EQ(FindMatr(store.Matrs, store.MatrCount, u"M", &sink), 1);
    EXPECT_EQ(FindMatr(store.Matrs, store.MatrCount, u"Q", &sink), 0);
    const std::vector<RecordedMessage> expected = {
        {MessageKind::Error, "Ошибка !\r\rИмя N уже использовано\rдля описания переменной."},
        {MessageKind::Error, "Ошибка !\r\rИмя B уже использовано для\rописания одномерного массива (вектора)."},
        {MessageKind::Error, "Ошибка !\r\rИмя M уже использовано для\rописания двумерного массива (матрицы)."}};
    EXPECT_EQ(sink.messages, expected);
}

// Integer elements are rounded to the nearest whole number, ties to even, and the range is checked
// after rounding: 2147483647.4 becomes 2147483647 and fits, 2147483647.5 becomes 2147483648 and
// gives no value. Real elements come back unchanged, even beyond the 32-bit range.
TEST(ValueStore, ElementsReadByTheirType)
{
    const struct {
        std::uint8_t type;
        Real stored;
        std::optional<Real> read;
    } cases[] = {
        {TypeInt, 2.5L, 2},  // ties to even
        {TypeInt, 3.5L, 4},
        {TypeInt, -2.5L, -2},
        {TypeInt, 2.4999L, 2},
        {TypeInt, 2147483647.4L, 2147483647},
        {TypeInt, -2147483648.0L, -2147483648.0L},
        {TypeInt, 2147483647.5L, std::nullopt},  // rounds to 2^31, beyond 32 bits
        {TypeInt, -3e9L, std::nullopt},
        {TypeReal, 2.5L, 2.5L},
        {TypeReal, 3e9L, 3e9L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.stored));
        EXPECT_EQ(ReadElement(c.type, c.stored), c.read);
    }
}
