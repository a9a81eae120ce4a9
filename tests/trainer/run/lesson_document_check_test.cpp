// «Проверить урок» on a document in memory: the verdicts of a correct and a wrong variant, and a
// message placed at the mark, question, variant and test line it comes from.

#include "trainer/run/lesson_document_check.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The six cell lines match LastBlRow = 6 with one column. X+Y occurs once, so replacing it changes
// just the assignment.
const QString SumScheme = "#LastBlRow = 6\n#LastBlCol = 1\n1\\ \\ 0\\ 0\\\\\n7\\ Цел  X, Y, Z;  Вещ  ;\\ 0\\ 0\\\\\n"
                          "3\\ X, Y\\ 0\\ 0\\\\\n5\\ Z := X+Y\\ 0\\ 0\\\\\n4\\ Z\\ 0\\ 0\\\\\n2\\ \\ 0\\ 0\\\\";

// Mark 5: the sum with its right scheme, the sum with the product's scheme, and a question whose
// variant has no scheme.
LessonDocument SumLesson()
{
    LessonDocument d;
    RecordingSink s;
    const QDir arrays(TEST_DATA_DIR "/Arrays");
    // A place starts with the block's position in the document, not its mark: {1, ...} is the
    // block of mark 5. Each level must exist before anything is put in it.
    EXPECT_TRUE(d.InsertBlock(1, 5, s));
    EXPECT_TRUE(d.InsertQuestion({1, 1}, s) && d.InsertQuestion({1, 2}, s));
    for (int v = 1; v <= 2; ++v) {
        EXPECT_TRUE(d.InsertVariant({1, 1, v}));
        EXPECT_TRUE(d.SetProblemText({1, 1, v}, "Найдите сумму Z целых X и Y.", s));
        EXPECT_TRUE(d.SetTestLine({1, 1, v}, 1, "X(цел) = 1; Y(цел) = 2; -> Z(цел) = 3", arrays, s));
    }
    EXPECT_TRUE(d.SetCorrectScheme({1, 1, 1}, SumScheme, s));
    // The replacement works on a copy. With X = 1 and Y = 2 the product is 2 where the test line
    // wants 3, which gives the FAIL text expected below.
    EXPECT_TRUE(d.SetCorrectScheme({1, 1, 2}, QString(SumScheme).replace("X+Y", "X*Y"), s));
    EXPECT_TRUE(d.InsertVariant({1, 2, 1}));
    EXPECT_TRUE(d.SetProblemText({1, 2, 1}, "Найдите Z = 2X.", s));
    EXPECT_TRUE(d.SetTestLine({1, 2, 1}, 1, "X(цел) = 4; -> Z(цел) = 8", arrays, s));
    EXPECT_TRUE(s.messages.empty());
    return d;
}

std::vector<VariantResult> Verdicts(const LessonCheck& check)
{
    std::vector<VariantResult> results;
    for (const VariantReport& variant : check.Report.Variants)
        results.push_back(variant.Result);
    return results;
}

TEST(LessonDocumentCheck, PassesTheRightSchemeAndFailsTheWrongOne)
{
    const LessonCheck check = CheckLessonDocument(SumLesson(), "урок.cod", QDir(TEST_DATA_DIR "/Arrays"));
    EXPECT_EQ(Verdicts(check),
              (std::vector<VariantResult>{VariantResult::Passed, VariantResult::Failed, VariantResult::NoScheme}));
    // A failed test is a note, not a message, so the count stays 0. The variant without a scheme
    // adds no entry either, which leaves two entries for three variants.
    EXPECT_EQ(check.Report.MessageCount, 0);
    ASSERT_EQ(check.Entries.size(), 2u);
    const LessonCheckEntry& right = check.Entries[0];
    EXPECT_EQ(right.What, LessonCheckEntry::Kind::Note);
    EXPECT_EQ(right.Text, "test 1: pass");
    // The place begins with a line of the written file: 6 is the % of the first variant, after
    // $B5, three # lines and ^SB1. Mark, question and variant follow.
    EXPECT_EQ(right.Place, (TaskCheckPlace{6, 5, 1, 1}));
    const LessonCheckEntry& wrong = check.Entries[1];
    EXPECT_EQ(wrong.Text, "test 1: FAIL, Z = 2, expected 3");
    EXPECT_EQ(wrong.Place.Mark, 5);
    EXPECT_EQ(wrong.Place.Question, 1);
    EXPECT_EQ(wrong.Place.Variant, 2);
}

TEST(LessonDocumentCheck, PlacesAMessageAtItsTestLine)
{
    RecordingSink sink;
    // The two test lines differ only in the type of Z: цол in the second is no type.
    const QByteArray bytes = "$B4\r\n#Время = 1:00\r\n#N = 1\r\n#K = 1\r\n^SB1\r\n%\r\nТекст\r\n@\r\n"
                             "X(цел) = 1; -> Z(цел) = 1\r\nX(цел) = 1; -> Z(цол) = 1\r\n$E4\r\n";
    const std::optional<LessonDocument> document = LessonDocument::Read("урок.prb", bytes, sink);
    // A faulty test line does not stop the document from being read; the fault shows up in the
    // check.
    ASSERT_TRUE(document);
    const LessonCheck check = CheckLessonDocument(*document, "урок.prb", QDir(TEST_DATA_DIR "/Arrays"));
    EXPECT_EQ(Verdicts(check), std::vector<VariantResult>{VariantResult::Faulty});
    ASSERT_FALSE(check.Entries.empty());
    const LessonCheckEntry& first = check.Entries.front();
    EXPECT_EQ(first.What, LessonCheckEntry::Kind::Message);
    EXPECT_EQ(first.Text, "Ошибка в записи типа переменной Z !");
    EXPECT_EQ(first.Place, (TaskCheckPlace{10, 4, 1, 1, 2}));
}

TEST(LessonDocumentCheck, SaysWhenTheNameIsNoTaskFiles)
{
    // The document itself is sound, so the refusal can come only from the extension of the name.
    const LessonCheck check = CheckLessonDocument(SumLesson(), "урок.txt", QDir());
    EXPECT_FALSE(check.Report.Opened);
    ASSERT_EQ(check.Entries.size(), 1u);
    EXPECT_EQ(check.Entries[0].Text, "Недопустимое расширение файла тестовых заданий!\r\rурок.txt");
}

}  // namespace
