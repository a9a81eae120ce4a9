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

TEST(ValueStore, DefinedMeansBelowTheLimit)
{
    EXPECT_TRUE(IsDefined(9.98e19L));
    EXPECT_TRUE(IsDefined(-1e30L));
    EXPECT_FALSE(IsDefined(9.99e19L));
    EXPECT_FALSE(IsDefined(UndefValue));
    EXPECT_FALSE(IsDefined(1e25L));
}
