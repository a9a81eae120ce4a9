// flowlesson's file dialog opens in the sample lessons installed beside the program: bin/flowlesson
// finds share/school-algorithms/lessons of the same prefix, and nothing where there is none.
#include "trainer/shell/lesson_form.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SampleLessonsFolder, IsTheShareFolderOfTheProgramsPrefixWhenItIsThere)
{
    const QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath("bin"));
    const QString program = root.filePath("bin");
    EXPECT_EQ(SampleLessonsFolder(program), QString()) << "nothing installed";

    QFile notAFolder(root.filePath("share/school-algorithms/lessons"));
    ASSERT_TRUE(root.mkpath("share/school-algorithms"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    EXPECT_EQ(SampleLessonsFolder(program), QString()) << "a file of that name is no folder of lessons";

    ASSERT_TRUE(notAFolder.remove());
    ASSERT_TRUE(root.mkpath("share/school-algorithms/lessons"));
    EXPECT_EQ(SampleLessonsFolder(program), QDir::cleanPath(root.filePath("share/school-algorithms/lessons")));
}
