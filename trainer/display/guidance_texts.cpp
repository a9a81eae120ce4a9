/*
 * Composes the trainer's Russian guidance and writes it into a HelpField as paragraphs of
 * formatted runs. A message number or step kind is turned into text, either from a fixed table or
 * from pieces that depend on the block, the loop, the variable count and the build, and a Show
 * function then puts that text into the field. ShowHelp can add to what is there; ShowStepText and
 * ShowProblem replace it. Unknown numbers give an empty text instead of an error. Problem texts
 * also pass through ShowMinusSigns, which splits their runs at hyphens.
 */
#include "trainer/display/guidance_texts.h"

#include "trainer/display/trainer_fonts.h"

#include <array>

namespace {

// Messages that read the same in every build; the others are composed below.
const std::array<const char*, 52> FixedMessages = {
    /*0*/ "Щелкните по пункту меню \"Начать\".",
    /*1*/ "Построим схему алгоритма.  (Щёлкните по кнопке \"Далее >\".)",
    nullptr,
    /*3*/ "...и переносим его на рабочее поле, т.е. ставим указатель мыши в нужное место и щёлкаем левой кнопкой.",
    /*4*/ "Теперь укажем операции в каждом блоке.",
    nullptr,
    nullptr,
    /*7*/ "(Нажмите кнопку \"OK\" в панели диалога).",
    /*8*/ "Теперь протестируем алгоритм с заданными тестовыми данными.",
    /*9*/ "Нажмите кнопку \"Контрольный тест\".",
    /*10*/ "Начнем исполнение алгоритма - щёлкнем по кнопке \"Исполнить алгоритм\".",
    /*11*/ "Щёлкните по пункту меню \"Начать\".",
    nullptr,
    nullptr,
    /*14*/ "Для прерывания исполнения алгоритма щёлкните по кнопке \"Прервать исполнение\".",
    nullptr,
    nullptr,
    /*17*/ "Это информационное поле.",
    /*18*/ "Это меню выбора режимов работы.",
    /*19*/ "Это панель инструментов.",
    /*20*/ "Это панель символов блоков.",
    /*21*/ "Это поле условия задачи.",
    /*22*/ "Это поле схемы алгоритма.",
    /*23*/ "Это поле трассировки исполнения алгоритма.",
    nullptr,
    /*25*/ "Выделена память для хранения таблицы.  Но значения элементов таблицы не определены.",
    /*26*/ "Демонстрируется содержимое ячеек памяти после исполнения алгоритма.  ",
    nullptr,
    /*28*/ "Исполнение алгоритма прервано.  Если хотите посмотреть снова, щёлкните по кнопке \"Исполнить алгоритм\", "
           "иначе щёлкните пункт меню \"Выход\".",
    /*29*/ "Это кнопка \"Удалить блок\".",
    /*30*/ "Это кнопка \"Редактировать блок\".",
    /*31*/ "Это кнопка \"Исполнить алгоритм\".",
    /*32*/ "Это кнопка \"Исполнить следующий блок\".",
    /*33*/ "Это кнопка \"Исполнить до конца\".",
    /*34*/ "Это кнопка \"Прервать исполнение\".",
    /*35*/ "Это кнопка блока \"Начало схемы алгоритма\".",
    /*36*/ "Это кнопка блока \"Описание переменных\".",
    /*37*/ "Это кнопка блока \"Ввод данных\".",
    /*38*/ "Это кнопка блока \"Вывод данных\".",
    /*39*/ "Это кнопка блока \"Присваивание\".",
    /*40*/ "Значение условия  -  \"Истина\".   Исполняется ветвь  \"Да\".",
    /*41*/ "Значение условия  -  \"Ложь\".   Исполняется ветвь  \"Нет\".",
    /*42*/ "Значение условия  -  \"Истина\".    Исполняется тело цикла.",
    /*43*/ "Значение условия  -  \"Ложь\".    Работа цикла завершена.",
    /*44*/ "Значение условия  -  \"Истина\".    Работа цикла завершена.",
    /*45*/ "Значение условия  -  \"Ложь\".    Выполняется возврат к началу цикла.",
    /*46*/ "Прочитайте и уясните условие задачи.",
    /*47*/ "Для продолжения щёлкните по пункту меню \"Начать\".",
    /*48*/ "Нажмите кнопку \"OK\" в панели диалога.",
    /*49*/ "Для продолжения щёлкните кнопку \"Дадее\".",
    nullptr,
    nullptr,
};

// Messages 15, 16 and 27: the example builds write two blanks after their commas.
QString StartMessage(int number, bool exampleMode)
{
    // HelpMessageText calls this for 15, 16 and 27 only, so the default branch stands for 27.
    switch (number) {
    case 15:
        return exampleMode ? QStringLiteral("Для того,  чтобы начать построение схемы алгоритма,  щёлкните по пункту меню \"Разработка\".")
                           : QStringLiteral("Для того, чтобы начать построение схемы алгоритма, щёлкните по пункту меню \"Разработка\".");
    case 16:
        return exampleMode ? QStringLiteral("Для того, чтобы начать отладку и тестирование схемы алгоритма,  щёлкните по пункту меню \"Отладка\".")
                           : QStringLiteral("Для того, чтобы начать отладку и тестирование схемы алгоритма, щёлкните по пункту меню \"Отладка\".");
    default:
        return exampleMode ? QStringLiteral("Для того, чтобы начать исполнение алгоритма,  щёлкните по кнопке \"Исполнить алгоритм\".")
                           : QStringLiteral("Для того, чтобы начать исполнение алгоритма щёлкните по кнопке \"Исполнить алгоритм\".");
    }
}

// A count of 0 also takes the singular wording.
bool OneVariable(const GuidanceContext& context) { return context.VariableCount < 2; }

QString LoopStart(const GuidanceContext& context)
{
    // The blanks at the end separate this opening from the sentence that StepExplanation adds to
    // it.
    return QStringLiteral("Начало цикла ") + context.LoopName + QStringLiteral(".    ");
}

QString LoopEnd(const GuidanceContext& context)
{
    return QStringLiteral("Конец цикла ") + context.LoopName + QStringLiteral(".    ");
}

}  // namespace

QString HelpParagraph::text() const
{
    // Joins the runs with nothing between them, so blanks have to be part of the runs themselves;
    // fonts and colours are dropped.
    QString all;
    for (const TextRun& run : Runs)
        all += run.Text;
    return all;
}

QString HelpField::text() const
{
    // Newlines stand only between paragraphs: none follows the last, and a field without
    // paragraphs gives an empty text.
    QStringList lines;
    for (const HelpParagraph& paragraph : Paragraphs)
        lines << paragraph.text();
    return lines.join(u'\n');
}

// The base format of guidance: bold, black and not underlined. Callers that want something else
// change the run they get back, as ShowProblem does for its heading.
TextRun HelpRun(const QString& text, int points) { return {text, TimesFamily, points, true, false, Qt::black}; }

QString BlockName(int kind)
{
    // The quotes are part of the name, so messages insert it as it is. Kinds not listed, 6 among
    // them, give an empty text, and the message is then composed without a name.
    switch (kind) {
    case 1: return QStringLiteral("\"Начало схемы алгоритма\"");
    case 2: return QStringLiteral("\"Конец схемы алгоритма\"");
    case 3: return QStringLiteral("\"Ввод данных\"");
    case 4: return QStringLiteral("\"Вывод данных\"");
    case 5: return QStringLiteral("\"Присваивание\"");
    case 7: return QStringLiteral("\"Описание переменных\"");
    default: return QString();
    }
}

QString BlockPhrase(int kind)
{
    // Names what the user types into the dialog for a block. The start and end blocks, kinds 1 and
    // 2, have nothing to enter and so no phrase.
    switch (kind) {
    case 3: case 4: return QStringLiteral("список данных");
    case 5: return QStringLiteral("имя переменной и арифметическое выражение");
    case 7: return QStringLiteral("список переменных");
    default: return QString();
    }
}

QString HelpMessageText(int number, int blockKind, const GuidanceContext& context)
{
    // The numbers with a case here are exactly those whose entry in FixedMessages is null. A
    // message that comes to depend on the block or the context needs both: a case here and a null
    // there, so that the later entries keep their index.
    switch (number) {
    case 2:
        return QStringLiteral("Берем в панели блоков (щёлкаем левой кнопкой мыши) символ ") + BlockName(blockKind) +
               QStringLiteral("...");
    case 5:
        return QStringLiteral("Выделяем символ ") + BlockName(blockKind) +
               QStringLiteral("дважды щёлкнув по нему левой кнопкой мыши, ") +
               QStringLiteral("выбираем инструмент \"Редактировать\" из палитры ") +
               QStringLiteral("\"Правка\" и, щёлкнув по нему,...");
    case 6:
        return QStringLiteral("...получаем панель диалога, в которой вводим ") + BlockPhrase(blockKind) +
               QStringLiteral(".");
    case 12:
        // Only the first sentence depends on the build; the advice after it is shared.
        return (context.ExampleMode ? QStringLiteral("Демонстрация завершена.")
                                    : QStringLiteral("Исполнение алгоритма завершено.")) +
               QStringLiteral("  Если хотите посмотреть ещё раз, ") +
               QStringLiteral("щёлкните по кнопке \"Исполнить алгоритм\", ") +
               QStringLiteral("иначе щёлкните пункт меню \"Выход\".");
    case 13:
        // Example builds offer only the step button, so the sentence ends there; otherwise the
        // button that runs to the end is named too.
        return QStringLiteral("Для продолжения исполнения алгоритма щёлкните по кнопке \"Исполнить следующий блок\"") +
               (context.ExampleMode ? QStringLiteral(".") : QStringLiteral(" или по кнопке \"Исполнить до конца\"."));
    case 15: case 16: case 27:
        return StartMessage(number, context.ExampleMode);
    case 24:
        return OneVariable(context)
                   ? QStringLiteral("Выделена память для хранения переменной.    Но её значение не определено.")
                   : QStringLiteral("Выделена память для хранения переменных.    Но их значения не определены.");
    // Messages 50 and 51 exist in example builds alone. Elsewhere the text is empty, but ShowHelp
    // still adds a paragraph for it.
    case 50:
        return context.ExampleMode
                   ? QStringLiteral("Это таблица соответствия входных фактических и формальных параметров процедуры.")
                   : QString();
    case 51:
        return context.ExampleMode
                   ? QStringLiteral("Это таблица соответствия выходных фактических и формальных параметров процедуры.")
                   : QString();
    default:
        // The range is tested before the table is read, so a negative or too large number gives an
        // empty text, as a null entry does.
        if (number < 0 || number >= int(FixedMessages.size()) || FixedMessages[number] == nullptr)
            return QString();
        // The table holds plain char literals with Cyrillic text, so they must be decoded as
        // UTF-8; a Latin-1 reading would garble them.
        return QString::fromUtf8(FixedMessages[number]);
    }
}

QString StepExplanation(int stepKind, const QString& value, const GuidanceContext& context)
{
    // Step kinds are numbered apart from the messages of HelpMessageText: 12 is a condition being
    // tested here, but the end of a run there. Several kinds, such as 9, 11, 14, 15 and 18, ignore
    // `value`.
    switch (stepKind) {
    case 1: return QStringLiteral("Начало схемы алгоритма") + value;
    case 2: return QStringLiteral("Конец схемы алгоритма") + value;
    case 3: return QStringLiteral("Выпоняется ввод значения переменной  ") + value;
    case 4: return QStringLiteral("Выпоняется ввод значений переменных  ") + value;
    case 5: return QStringLiteral("Выпоняется вывод значения переменной  ") + value;
    case 6: return QStringLiteral("Выпоняется вывод значений переменных  ") + value;
    case 7: return QStringLiteral("Вычисляется значение переменной  ") + value;
    case 8: return QStringLiteral("Описание переменных:  ") + value;
    case 9:
        return QStringLiteral("Если все ясно, щёлкните по пункту меню \"Выход\", в противном случае щелкните по пункту "
                              "меню \"Повторить\".");
    case 10:
        // `value` follows the noun directly, so a blank between them has to come with `value`;
        // kinds 1 and 2 append it in the same way.
        return OneVariable(context)
                   ? QStringLiteral("Выделена память для хранения переменной") + value +
                         QStringLiteral(".    Но её значение не определено.")
                   : QStringLiteral("Выделена память для хранения переменных") + value +
                         QStringLiteral(".    Но их значения не определены.");
    case 11: return QStringLiteral("Демонстрируется содержимое ячеек памяти после исполнения алгоритма.");
    case 12: return QStringLiteral("Проверяеется условие  ") + value + QStringLiteral(".");
    case 13:
        // Kinds 13 and 17 test at the loop's start whether to continue, kind 16 at its end whether
        // to finish. Kind 17 also names the loop variable, whose value is worked out before the
        // test.
        return LoopStart(context) + QStringLiteral("Проверяется условие продолжения  ") + value + QStringLiteral(".");
    case 14: return LoopEnd(context) + QStringLiteral("Выполняется возврат к началу цикла.");
    case 15: return LoopStart(context) + QStringLiteral("Исполняется тело цикла.");
    case 16:
        return LoopEnd(context) + QStringLiteral("Проверяется условие завершения  ") + value + QStringLiteral(".");
    case 17:
        return LoopStart(context) + QStringLiteral("Вычисляется параметр цикла  ") + context.LoopVariable +
               QStringLiteral(".    ") + QStringLiteral("Проверяется условие продолжения  ") + value +
               QStringLiteral(".");
    case 18:
        return QStringLiteral("Исполнение алгоритма завершено. Протестируем алгоритм с другим набором тестовых данных.  "
                              "Щёлкните по кнопке \"Исполнить алгоритм\".");
    default: return QString();
    }
}

// Messages and step texts are set in 9 points without an indent.
HelpParagraph HelpLine(const QString& text) { return {{HelpRun(text, 9)}, 10, 0}; }

// Problem texts are a point larger than messages, and their indent is chosen by the caller.
HelpParagraph IndentedLine(int indent, const QString& text) { return {{HelpRun(text, 10)}, 0, indent}; }

void ShowHelp(HelpField& field, bool append, int number, int blockKind, const GuidanceContext& context)
{
    // With append false the old paragraphs go first, so the message stands alone; otherwise it
    // becomes a new last paragraph.
    if (!append)
        field.Paragraphs.clear();
    field.Paragraphs << HelpLine(HelpMessageText(number, blockKind, context));
}

void ShowStepText(HelpField& field, int stepKind, const QString& value, const GuidanceContext& context)
{
    // Assigning a new list drops the previous step's text, so explanations never pile up while an
    // algorithm runs.
    field.Paragraphs = {HelpLine(StepExplanation(stepKind, value, context))};
}

void ShowProblem(HelpField& field, int mode, int number, const QString& taskText, const QString& controlText)
{
    // Number 0 means an unnumbered task: the heading is then "Задача:", while 3 gives "Задача 3:".
    const QString n = number != 0 ? QStringLiteral(" ") + QString::number(number) : QString();
    const QString gap = QStringLiteral("     ");
    QString heading;
    QString rest;
    // Modes 1 and 3 keep this indent; the longer heading of mode 2 takes 93.
    int indent = 50;
    if (mode == 1) {
        heading = QStringLiteral("Задача") + n + QStringLiteral(":");
        rest = gap + taskText;
    } else if (mode == 2) {
        heading = QStringLiteral("Контрольный тест") + n + QStringLiteral(".");
        rest = gap + controlText;
        indent = 93;
    } else if (mode == 3) {
        // Mode 3 shows the task and its control test in one paragraph under the task's heading,
        // with the same gap before each.
        heading = QStringLiteral("Задача") + n + QStringLiteral(":");
        rest = gap + taskText + gap + controlText;
    }
    // A mode other than 1, 2 or 3 leaves heading and rest empty. The paragraph then holds one
    // empty run, which ShowMinusSigns drops, so the field ends up without text.
    HelpParagraph paragraph = IndentedLine(indent, rest);
    TextRun headingRun = HelpRun(heading, 10);
    // The heading is a run of its own, so the underline stops at its last character and does not
    // run on under the gap, which belongs to the text after it.
    headingRun.Underline = true;
    if (!heading.isEmpty())
        paragraph.Runs.prepend(headingRun);
    field.Paragraphs = {paragraph};
    // Has to come after the paragraphs are assigned, since it rewrites the runs already in the
    // field.
    ShowMinusSigns(field);
}

// Each hyphen becomes a run of its own holding MinusSign, in the base format at 10 points whatever
// the text around it looks like. It makes no difference between a minus and a hyphen within a
// word.
void ShowMinusSigns(HelpField& field)
{
    for (HelpParagraph& paragraph : field.Paragraphs) {
        // The new runs are gathered apart, because changing paragraph.Runs while the loop below
        // walks through it would break the walk.
        QList<TextRun> runs;
        for (const TextRun& run : paragraph.Runs) {
            const QStringList pieces = run.Text.split(u'-');
            // A sign goes before each piece but the first: "x-1" gives "x", sign, "1". For "-5"
            // the first piece is empty and skipped, leaving sign, "5"; a text without hyphens
            // stays one run.
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    runs << HelpRun(QString(MinusSign), 10);
                // Pieces keep the format of the run they came from, so an underlined heading stays
                // underlined.
                if (!pieces[i].isEmpty())
                    runs << TextRun{pieces[i], run.Family, run.Points, run.Bold, run.Underline, run.Colour};
            }
        }
        paragraph.Runs = runs;
    }
}
