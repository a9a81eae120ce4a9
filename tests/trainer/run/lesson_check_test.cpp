/*
 * Runs schemes through the engine's checker and compares its verdict on each test line, then
 * checks the text a pupil sees when the check fails. EngineSchemeChecker gives a checker that
 * takes scheme bytes, test lines and a folder, and returns a SchemeCheck with one entry per test
 * line. CheckFailedText turns such a result and a list of line numbers into the message. Its tests
 * build the SchemeCheck by hand, so they need no engine run.
 */
#include "lesson_fixture.h"

namespace {

// The second line needs a real Y: -2 + 5.5 = 3.5. One sum scheme can therefore pass or fail on it
// by its declarations alone.
const QStringList SumLines{"X(цел) = 1; Y(цел) = 2; -> Z(цел) = 3", "X(цел) = -2; Y(вещ) = 5.5; -> Z(вещ) = 3.5"};

}  // namespace

TEST(LessonCheck, RunsThePupilsSchemeOnEveryTestLineOnTheEngine)
{
    // Expected holds one entry per line of SumLines, in the same order; the loop below reads
    // entries 0 and 1 directly.
    struct Row {
        const char* Case;
        QByteArray Scheme;
        std::vector<LineCheck> Expected;
    };
    // A value is written as name, wanted, got, right or not. An empty "got" means the scheme has
    // no such variable.
    const Row rows[] = {
        {"right on both lines", TwoInputs("X+Y").replace("Цел X, Y, Z;  Вещ  ;", "Цел X;  Вещ  Y, Z;"),
         {{SumLines[0], LineVerdict::Passed, {{"Z", "3", "3", true}}},
          {SumLines[1], LineVerdict::Passed, {{"Z", "3.5", "3.5", true}}}}},
        // Y and Z integer: 5.5 is taken as 6.
        {"wrong on one line", TwoInputs("X+Y"),
         {{SumLines[0], LineVerdict::Passed, {{"Z", "3", "3", true}}},
          {SumLines[1], LineVerdict::WrongValues, {{"Z", "3.5", "4", false}}}}},
        {"no Z at all", LinearScheme("X, Y, W", "X, Y", "X+Y").replace("Z := X+Y", "W := X+Y").replace("4\\ Z", "4\\ W"),
         {{SumLines[0], LineVerdict::WrongValues, {{"Z", "3", "", false}}},
          {SumLines[1], LineVerdict::WrongValues, {{"Z", "3.5", "", false}}}}},
        {"a fault of the scheme", LinearScheme("X, Y", "X, Y", "X+Y"),
         {{SumLines[0], LineVerdict::Message, {}, "Ошибка !\r\rНет описания переменной\rс именем Z."},
          {SumLines[1], LineVerdict::Message, {}, "Ошибка !\r\rНет описания переменной\rс именем Z."}}},
        {"a loop that never ends", EndlessLoop(),
         {{SumLines[0], LineVerdict::StepLimit}, {SumLines[1], LineVerdict::StepLimit}}},
    };
    // One checker serves all rows, and the endless loop must come back as StepLimit instead of
    // hanging the test.
    const SchemeChecker check = EngineSchemeChecker(20'000);
    for (const Row& row : rows) {
        const SchemeCheck result = check(row.Scheme, SumLines, QDir());
        EXPECT_EQ(result.Lines, row.Expected) << row.Case;
        EXPECT_EQ(result.Passed(), row.Expected[0].Verdict == LineVerdict::Passed &&
                                       row.Expected[1].Verdict == LineVerdict::Passed)
            << row.Case;
    }
}

TEST(LessonCheck, AFailedLineShowsItsInputValues)
{
    const auto Q = [](const char* utf8) { return QString::fromUtf8(utf8); };
    const SchemeCheck check{{
        {Q("X(цел) = 2; Y(вещ) = 0.5; -> Z(вещ) = 2.5"), LineVerdict::Passed, {{"Z", "2.5", "2.5", true}}},
        {Q("X(цел) = -3; Y(вещ) = 0.5; -> Z(вещ) = 3"), LineVerdict::WrongValues, {{"Z", "3", "-7", false}}},
        {Q("$B(цел)[16] = B16.arr; -> X(цел) = 1"), LineVerdict::StepLimit},
    }};
    // Inputs are shown without their types, so X(цел) = -3 becomes X = -3, while a table keeps its
    // size: $B[16]. A passed line shows no inputs.
    EXPECT_EQ(CheckFailedText(check, {1, 2, 3}),
              Q("Схема дала неверный результат.\r\rПройдено тестов: 1 из 3.\r"
                "Тест 1: верно.\r"
                "Тест 2 (X = -3; Y = 0.5): неверно: Z = -7, а нужно 3.\r"
                "Тест 3 ($B[16] = B16.arr): схема не дошла до конца -\rвозможно, цикл никогда не заканчивается.\r\r"
                "Исправьте схему и снова нажмите кнопку \"Проверить\"."));
}

TEST(LessonCheck, ASchemeThatDoesNotReadFailsEveryLine)
{
    const SchemeCheck result = EngineSchemeChecker()("это не схема\n", SumLines, QDir());
    // The lines still get one entry each, with no values and no message text.
    EXPECT_EQ(result.Lines,
              (std::vector<LineCheck>{{SumLines[0], LineVerdict::Message}, {SumLines[1], LineVerdict::Message}}));
    EXPECT_FALSE(result.Passed());
    EXPECT_FALSE(SchemeCheck{}.Passed()) << "no line, no pass";
}

TEST(LessonCheck, ThePupilSeesWhatWentWrongOnEachLineByItsNumber)
{
    const SchemeCheck check{{
        {"1", LineVerdict::Passed, {{"Z", "3", "3", true}}},
        {"2", LineVerdict::WrongValues, {{"Z", "3.5", "4", false}, {"W", "1", "1", true}, {"V", "2", "", false}}},
        {"3", LineVerdict::StepLimit},
        {"4", LineVerdict::Message, {}, "Ошибка !\r\rНет описания переменной\rс именем Z."},
        {"5", LineVerdict::Message},
    }};
    // Numbers pair with entries by position, so the fourth entry is called test 5, but the total
    // counts entries: 1 of 5. W is right and is left out.
    EXPECT_EQ(CheckFailedText(check, {1, 2, 3, 5, 7}),
              "Схема дала неверный результат.\r\rПройдено тестов: 1 из 5.\r"
              "Тест 1: верно.\r"
              "Тест 2: неверно: Z = 4, а нужно 3.5; V = нет такой переменной, а нужно 2.\r"
              "Тест 3: схема не дошла до конца -\rвозможно, цикл никогда не заканчивается.\r"
              "Тест 5: исполнение схемы остановлено сообщением:\rОшибка !\r\rНет описания переменной\rс именем Z.\r"
              "Тест 7: схему не удалось прочитать.\r\r"
              "Исправьте схему и снова нажмите кнопку \"Проверить\".");
}
