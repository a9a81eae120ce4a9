// The catalogue of guidance messages and step explanations, the problem statement and the minus
// signs.

#include "trainer/display/guidance_texts.h"
#include "trainer/display/trainer_fonts.h"

#include <gtest/gtest.h>

namespace {

// Checks the wording and the formatting of the guidance shown to the user. Two builders make
// contexts that differ in their first flag alone, and tables of cases compare each composed text
// exactly, spaces and spelling included, so an edit to the catalogue has to be repeated here. The
// later tests fill a HelpField through ShowHelp, ShowStepText or ShowProblem and then look at its
// paragraphs, indents and text runs. The last one follows hyphens as they turn into typographic
// minuses in runs of their own.
GuidanceContext Example(int variables = 3) { return {true, variables, QStringLiteral("C1"), QStringLiteral("k")}; }
// The same context with the first flag off. Messages 12, 13, 15, 16 and 27 are worded differently
// by that flag, and 50 and 51 have a text only when it is on.
GuidanceContext Demo(int variables = 3) { return {false, variables, QStringLiteral("C1"), QStringLiteral("k")}; }

// One row of a table, used for messages and for step explanations alike; the step test does not
// use blockKind.
struct MessageCase {
    int number;
    int blockKind;
    GuidanceContext context;
    const char* text;
};

TEST(Guidance, MessagesAsComposed)
{
    // A block kind without a name leaves its gap empty and keeps the rest: message 2 with kind 9
    // reads "символ ...", and message 6 with kind 1 ends in "вводим .". Message 24 goes by the
    // number of variables: 0 and 1 take the singular, 2 the plural. Numbers outside the catalogue,
    // here -1 and 52, give an empty text.
    const MessageCase cases[] = {
        {0, 0, Example(), "Щелкните по пункту меню \"Начать\"."},
        {2, 3, Demo(), "Берем в панели блоков (щёлкаем левой кнопкой мыши) символ \"Ввод данных\"..."},
        {2, 9, Demo(), "Берем в панели блоков (щёлкаем левой кнопкой мыши) символ ..."},
        {5, 6, Demo(),
         "Выделяем символ дважды щёлкнув по нему левой кнопкой мыши, выбираем инструмент \"Редактировать\" из "
         "палитры \"Правка\" и, щёлкнув по нему,..."},
        {5, 7, Demo(),
         "Выделяем символ \"Описание переменных\"дважды щёлкнув по нему левой кнопкой мыши, выбираем инструмент "
         "\"Редактировать\" из палитры \"Правка\" и, щёлкнув по нему,..."},
        {6, 5, Demo(), "...получаем панель диалога, в которой вводим имя переменной и арифметическое выражение."},
        {6, 4, Demo(), "...получаем панель диалога, в которой вводим список данных."},
        {6, 1, Demo(), "...получаем панель диалога, в которой вводим ."},
        {10, 0, Demo(), "Начнем исполнение алгоритма - щёлкнем по кнопке \"Исполнить алгоритм\"."},
        {12, 0, Example(),
         "Демонстрация завершена.  Если хотите посмотреть ещё раз, щёлкните по кнопке \"Исполнить алгоритм\", "
         "иначе щёлкните пункт меню \"Выход\"."},
        {12, 0, Demo(),
         "Исполнение алгоритма завершено.  Если хотите посмотреть ещё раз, щёлкните по кнопке \"Исполнить "
         "алгоритм\", иначе щёлкните пункт меню \"Выход\"."},
        {13, 0, Example(), "Для продолжения исполнения алгоритма щёлкните по кнопке \"Исполнить следующий блок\"."},
        {13, 0, Demo(),
         "Для продолжения исполнения алгоритма щёлкните по кнопке \"Исполнить следующий блок\" или по кнопке "
         "\"Исполнить до конца\"."},
        {15, 0, Example(),
         "Для того,  чтобы начать построение схемы алгоритма,  щёлкните по пункту меню \"Разработка\"."},
        {15, 0, Demo(), "Для того, чтобы начать построение схемы алгоритма, щёлкните по пункту меню \"Разработка\"."},
        {16, 0, Example(),
         "Для того, чтобы начать отладку и тестирование схемы алгоритма,  щёлкните по пункту меню \"Отладка\"."},
        {16, 0, Demo(),
         "Для того, чтобы начать отладку и тестирование схемы алгоритма, щёлкните по пункту меню \"Отладка\"."},
        {27, 0, Example(),
         "Для того, чтобы начать исполнение алгоритма,  щёлкните по кнопке \"Исполнить алгоритм\"."},
        {27, 0, Demo(), "Для того, чтобы начать исполнение алгоритма щёлкните по кнопке \"Исполнить алгоритм\"."},
        {24, 0, Example(1), "Выделена память для хранения переменной.    Но её значение не определено."},
        {24, 0, Example(0), "Выделена память для хранения переменной.    Но её значение не определено."},
        {24, 0, Example(2), "Выделена память для хранения переменных.    Но их значения не определены."},
        {26, 0, Example(), "Демонстрируется содержимое ячеек памяти после исполнения алгоритма.  "},
        {28, 0, Example(),
         "Исполнение алгоритма прервано.  Если хотите посмотреть снова, щёлкните по кнопке \"Исполнить "
         "алгоритм\", иначе щёлкните пункт меню \"Выход\"."},
        {41, 0, Example(), "Значение условия  -  \"Ложь\".   Исполняется ветвь  \"Нет\"."},
        {45, 0, Example(), "Значение условия  -  \"Ложь\".    Выполняется возврат к началу цикла."},
        {49, 0, Example(), "Для продолжения щёлкните кнопку \"Дадее\"."},
        {50, 0, Example(), "Это таблица соответствия входных фактических и формальных параметров процедуры."},
        {51, 0, Example(), "Это таблица соответствия выходных фактических и формальных параметров процедуры."},
        {50, 0, Demo(), ""},
        {51, 0, Demo(), ""},
        {52, 0, Example(), ""},
        {-1, 0, Example(), ""},
    };
    for (const MessageCase& c : cases)
        EXPECT_EQ(HelpMessageText(c.number, c.blockKind, c.context), QString::fromUtf8(c.text))
            << "message " << c.number << " kind " << c.blockKind;
    // Numbers 0 to 49 must all give some text for kind 3, so a message lost from the catalogue is
    // noticed even if the table above has no row for it.
    for (int n = 0; n <= 49; ++n)
        EXPECT_FALSE(HelpMessageText(n, 3, Demo()).isEmpty()) << n;
}

TEST(Guidance, StepExplanations)
{
    // The mark "<v>" shows where the value lands in each sentence. Steps 9, 14 and 18 take none
    // and must drop it. Steps 13, 14, 16 and 17 name the loop C1 from the context, and 17 also its
    // parameter k. Step 10 chooses singular or plural by the variable count, here 1 and 5. Steps 0
    // and 19 lie outside the range and give an empty text.
    const MessageCase cases[] = {
        {1, 0, Example(), "Начало схемы алгоритма<v>"},
        {3, 0, Example(), "Выпоняется ввод значения переменной  <v>"},
        {6, 0, Example(), "Выпоняется вывод значений переменных  <v>"},
        {8, 0, Example(), "Описание переменных:  <v>"},
        {9, 0, Example(),
         "Если все ясно, щёлкните по пункту меню \"Выход\", в противном случае щелкните по пункту меню "
         "\"Повторить\"."},
        {10, 0, Example(1), "Выделена память для хранения переменной<v>.    Но её значение не определено."},
        {10, 0, Example(5), "Выделена память для хранения переменных<v>.    Но их значения не определены."},
        {12, 0, Example(), "Проверяеется условие  <v>."},
        {13, 0, Example(), "Начало цикла C1.    Проверяется условие продолжения  <v>."},
        {14, 0, Example(), "Конец цикла C1.    Выполняется возврат к началу цикла."},
        {16, 0, Example(), "Конец цикла C1.    Проверяется условие завершения  <v>."},
        {17, 0, Example(),
         "Начало цикла C1.    Вычисляется параметр цикла  k.    Проверяется условие продолжения  <v>."},
        {18, 0, Example(),
         "Исполнение алгоритма завершено. Протестируем алгоритм с другим набором тестовых данных.  Щёлкните по "
         "кнопке \"Исполнить алгоритм\"."},
        {0, 0, Example(), ""},
        {19, 0, Example(), ""},
    };
    for (const MessageCase& c : cases)
        EXPECT_EQ(StepExplanation(c.number, QStringLiteral("<v>"), c.context), QString::fromUtf8(c.text))
            << "step " << c.number;
}

TEST(Guidance, ShowHelpClearsOrAppendsAndFormats)
{
    HelpField field;
    // The flag false starts the field afresh and true adds to it, so these two calls leave two
    // paragraphs, message 40 first.
    ShowHelp(field, false, 40, 0, Example());
    ShowHelp(field, true, 42, 0, Example());
    // ASSERT stops the test here if a paragraph is missing, since the lines below index into the
    // list.
    ASSERT_EQ(field.Paragraphs.size(), 2);
    EXPECT_EQ(field.Paragraphs[1].text(), HelpMessageText(42, 0, Example()));
    const HelpParagraph& line = field.Paragraphs[0];
    EXPECT_EQ(line.FirstIndent, 10);
    EXPECT_EQ(line.RestIndent, 0);
    ASSERT_EQ(line.Runs.size(), 1);
    // A guidance message is one single run of 9 points without underline, while a problem
    // statement is set in 10 points.
    EXPECT_EQ(line.Runs[0], (TextRun{HelpMessageText(40, 0, Example()), TimesFamily, 9, true, false, Qt::black}));
    ShowHelp(field, false, 77, 0, Example());  // outside the catalogue: one empty paragraph
    ASSERT_EQ(field.Paragraphs.size(), 1);
    EXPECT_EQ(field.text(), QString());
    // The value is put at the end of the sentence for step 7, and nothing of the earlier messages
    // may remain in the field's text.
    ShowStepText(field, 7, QStringLiteral("Z = 8.5"), Example());
    EXPECT_EQ(field.text(), QStringLiteral("Вычисляется значение переменной  Z = 8.5"));
}

TEST(Problem, HeadingsBodiesAndIndents)
{
    struct Case {
        int mode, number;
        const char* heading;
        const char* body;
        int indent;
    };
    // Mode 1 shows the problem, 2 the test data, 3 both and 4 neither. Number 0 leaves the number
    // out of the heading but keeps its colon or full stop. Each part of the body is led by five
    // spaces, in mode 3 the second part too. The later lines are indented by 93 under the test
    // heading and by 50 otherwise.
    const Case cases[] = {
        {1, 0, "Задача:", "     Найти Z", 50},
        {1, 3, "Задача 3:", "     Найти Z", 50},
        {2, 0, "Контрольный тест.", "     X = 2", 93},
        {2, 12, "Контрольный тест 12.", "     X = 2", 93},
        {3, 1, "Задача 1:", "     Найти Z     X = 2", 50},
        {4, 1, "", "", 50},
    };
    for (const Case& c : cases) {
        HelpField field;
        ShowProblem(field, c.mode, c.number, QStringLiteral("Найти Z"), QStringLiteral("X = 2"));
        // Mode 4 has nothing to show, yet it still leaves one paragraph in the field.
        ASSERT_EQ(field.Paragraphs.size(), 1);
        const HelpParagraph& p = field.Paragraphs[0];
        EXPECT_EQ(p.text(), QString::fromUtf8(c.heading) + QString::fromUtf8(c.body)) << c.mode << " " << c.number;
        EXPECT_EQ(p.FirstIndent, 0);
        EXPECT_EQ(p.RestIndent, c.indent);
        // With an empty heading there is no heading run to compare, so the runs are indexed only
        // when the case has one.
        if (*c.heading) {
            EXPECT_EQ(p.Runs[0], (TextRun{QString::fromUtf8(c.heading), TimesFamily, 10, true, true, Qt::black}));
            EXPECT_FALSE(p.Runs[1].Underline);
            EXPECT_EQ(p.Runs[1].Points, 10);
        }
    }
}

TEST(Problem, MinusSignsBecomeTypographicMinusesAndTheHeadingKeepsItsUnderline)
{
    HelpField field;
    // Both hyphens count, the sign in "-2" and the subtraction in "5-3"; the "#" must come through
    // unchanged.
    ShowProblem(field, 1, 2, QStringLiteral("X = -2, Y = 5-3; #1"), QString());
    const HelpParagraph& p = field.Paragraphs[0];
    EXPECT_EQ(p.text(), QStringLiteral("Задача 2:     X = ") + MinusSign + QStringLiteral("2, Y = 5") + MinusSign +
                            QStringLiteral("3; #1"));
    EXPECT_TRUE(p.Runs[0].Underline);
    int minuses = 0;
    // Each minus is split off into its own run. It takes the body's size and has no underline, so
    // the underline of the heading must not spread to it.
    for (const TextRun& run : p.Runs) {
        EXPECT_FALSE(run.Text.contains(u'-'));
        if (run.Text == QString(MinusSign)) {
            ++minuses;
            EXPECT_EQ(run, (TextRun{QString(MinusSign), TimesFamily, 10, true, false, Qt::black}));
        }
    }
    // The count makes sure that both minuses were found as separate runs; the checks inside the
    // loop would also pass if there were none.
    EXPECT_EQ(minuses, 2);

    // A guidance message is converted by a separate call after ShowHelp, whereas ShowProblem has
    // already done it by the time it returns.
    HelpField help;
    ShowHelp(help, false, 40, 0, Example());
    ShowMinusSigns(help);
    EXPECT_EQ(help.text(), QStringLiteral("Значение условия  ") + MinusSign + QStringLiteral("  \"Истина\".   Исполняется ветвь  \"Да\"."));
}

}  // namespace
