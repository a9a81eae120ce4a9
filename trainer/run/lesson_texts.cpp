/*
 * Builds each message as a finished string from the numbers, names and check results passed in;
 * nothing is stored or read elsewhere, so the caller sees to it that what a text says is true.
 * NextStep supplies the tail of the messages that end one question, and ScoreLines the tail of
 * those that end the lesson. CheckFailedText hands each test line to LineText, which takes the
 * pupil's input from InputData and the wrong values from ValuesVerdict.
 */
#include "trainer/run/lesson_texts.h"

#include <QRegularExpression>
#include <algorithm>
#include <QStringList>

namespace {

QString N(qint64 number) { return QString::number(number); }

// What follows the end of a question: the way to the next one, or nothing at the lesson's end.
QString NextStep(int next)
{
    // The two leading breaks belong to this sentence, so callers append the result untested: with
    // `next` 0 nothing is added, not even a blank line.
    return next > 0 ? "\r\rДля перехода к вопросу " + N(next) + " нажмите кнопку \"OK\"." : QString();
}

// Starts without a break, as each caller puts its own heading and blank line before it. The mark
// reached is printed as given, not worked out here.
QString ScoreLines(const LessonScore& score)
{
    return "Верных ответов: " + N(score.Answered) + " из " + N(score.QuestionCount) + ",\rнужно для оценки " +
           N(score.Mark) + ": " + N(score.Needed) + ".\r\rВаша оценка: " + N(score.Reached) + ".";
}

// The input side of a test line as the pupil reads it, without the types: "X = 4; Y = 2" from
// "X(цел) = 4; Y(цел) = 2; -> Z(цел) = 6"; empty for a line without "->".
QString InputData(const QString& testLine)
{
    const qsizetype arrow = testLine.indexOf("->");
    if (arrow < 0)
        return QString();
    // The blanks before the bracket go with the type, so "X (цел) = 4" and "X(цел) = 4" both give
    // "X = 4".
    static const QRegularExpression type("\\s*\\((цел|вещ)\\)", QRegularExpression::CaseInsensitiveOption);
    // For "X(цел) = 4; Y(цел) = 2; -> ..." the parts are "X(цел) = 4", " Y(цел) = 2" and " ".
    // SkipEmptyParts keeps the last one because it holds a blank; it becomes empty only after
    // simplified(), hence the second removal below.
    QStringList items = testLine.left(arrow).split(';', Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.replace(type, QString()).simplified();
    items.removeAll(QString());
    return items.join("; ");
}

}  // namespace

QString ValuesVerdict(const std::vector<ExpectedValue>& values, bool showEqual)
{
    // An empty list counts as equal and gives a plain "верно".
    const bool equal = std::all_of(values.begin(), values.end(), [](const ExpectedValue& v) { return v.Equal; });
    QStringList shown;
    // An empty Actual stands for a name the run's store does not hold, which is how
    // CompareWithExpected reports it.
    for (const ExpectedValue& value : values)
        if (!value.Equal)
            shown << value.Name + " = " + (value.Actual.isEmpty() ? QString("нет такой переменной") : value.Actual) +
                         ", а нужно " + value.Expected;
        else if (showEqual)
            shown << value.Name + " = " + value.Actual;
    const QString verdict = equal ? "верно" : "неверно";
    return shown.isEmpty() ? verdict : verdict + ": " + shown.join("; ");
}

namespace {

QString LineText(const LineCheck& line, int number)
{
    // A passed line shows no input data; for the others it lets the pupil repeat the failing case
    // by hand.
    const QString data = line.Verdict == LineVerdict::Passed ? QString() : InputData(line.TestLine);
    // With the data and a wrong value the whole line reads "Тест 2 (X = 4; Y = 2): неверно: Z = 5,
    // а нужно 8."
    const QString test = "Тест " + N(number) + (data.isEmpty() ? QString() : " (" + data + ")") + ": ";
    switch (line.Verdict) {
    case LineVerdict::Passed:
        return test + "верно.";
    case LineVerdict::WrongValues: return test + ValuesVerdict(line.Values, false) + ".";
    case LineVerdict::StepLimit:
        return test + "схема не дошла до конца -\rвозможно, цикл никогда не заканчивается.";
    case LineVerdict::Message:
        break;
    }
    // Reached only by the Message verdict; without a message text the fault is told as a scheme
    // that could not be read.
    if (line.Message.isEmpty())
        return test + "схему не удалось прочитать.";
    return test + "исполнение схемы остановлено сообщением:\r" + line.Message;
}

}  // namespace

QString LessonClockCaption() { return "До конца задания"; }

QString TimeLeftText(qint64 milliseconds)
{
    // Adding 999 before the division rounds up: 1 ms gives 1 second, 61000 ms gives 61 and so
    // "1:01". A negative time counts as 0.
    const qint64 seconds = (std::max<qint64>(milliseconds, 0) + 999) / 1000;
    // Minutes are not carried into hours, so an hour shows as "60:00".
    return N(seconds / 60) + ":" + QString::number(seconds % 60).rightJustified(2, '0');
}

QString QuestionCaption(int question, int questionCount) { return "Вопрос " + N(question) + " из " + N(questionCount); }

QString MarkSoughtText(int mark, int questionCount, int needed)
{
    return "Оценка " + N(mark) + ": вопросов " + N(questionCount) + ", нужно верных ответов " + N(needed) + ".";
}

QString PaceWarningText(int fraction, qint64 timeLeft)
{
    // Only 3 has a text of its own; any other fraction gets the wording for time running out.
    if (fraction == 3)
        return "Внимание!\r\rДо конца задания осталось " + TimeLeftText(timeLeft) +
               " -\rтреть времени, отведённого на задание.\r\rНе забудьте проверить схему: кнопка \"Проверить\".";
    return "Внимание!\r\rДо конца задания осталось " + TimeLeftText(timeLeft) +
           " -\rвремя на задание заканчивается.\r\rУспейте нажать кнопку \"Проверить\":\rответ засчитывается только после "
           "проверки.";
}

QString TimeOverText(int question, int next)
{
    return "Время, отведённое на задание, истекло.\r\rОтвет на вопрос " + N(question) + " не засчитан." + NextStep(next);
}

QString CorrectText(int question, int next)
{
    return "Ответ верный!\r\rСхема дала верные результаты на всех тестах.\rВопрос " + N(question) + " засчитан." +
           NextStep(next);
}

QString UncheckedText(int question, int next)
{
    // Promises the pupil that the scheme is kept for the teacher, so the caller has to save it.
    return "Эту задачу нельзя проверить автоматически:\rв файле заданий нет тестовых данных\rс ожидаемыми "
           "результатами.\r\rВопрос " +
           N(question) + " засчитан, схема сохранена для учителя." + NextStep(next);
}

QString UnreadableText(int question, int next)
{
    return "Вопрос " + N(question) + " не удалось прочитать из файла заданий.\r\rОн засчитан; сообщите об этом учителю." +
           NextStep(next);
}

QString CheckFailedText(const SchemeCheck& check, const QList<int>& numbers)
{
    QStringList lines{"Схема дала неверный результат.\r\rПройдено тестов: " + N(check.PassedCount()) + " из " +
                      N(qint64(check.Lines.size())) + "."};
    // A line without an entry in `numbers` falls back to its position counted from 1: three lines
    // with numbers {2, 4} are labelled 2, 4 and 3.
    for (std::size_t i = 0; i < check.Lines.size(); ++i)
        lines << LineText(check.Lines[i], i < std::size_t(numbers.size()) ? numbers[qsizetype(i)] : int(i) + 1);
    return lines.join("\r") + "\r\rИсправьте схему и снова нажмите кнопку \"Проверить\".";
}

QString MarkText(const LessonScore& score) { return "Урок окончен.\r\r" + ScoreLines(score); }

QString QuestionsExhaustedText(const LessonScore& score)
{
    return "Вопросы закончились. Урок окончен.\r\r" + ScoreLines(score);
}

QString EndedEarlyText(const LessonScore& score)
{
    return "Урок окончен досрочно:\rоставшиеся вопросы не засчитаны.\r\r" + ScoreLines(score);
}

QString StopQuestionText()
{
    return "Урок не окончен.\r\rЕсли выйти сейчас, оставшиеся вопросы\rне будут засчитаны.\r\rВыйти?";
}

QString NoPupilNameText() { return "Ошибка!\r\rНе заданы фамилия и имя ученика."; }

QString NoMarkBlocksText(const QString& taskFile)
{
    return "Ошибка в записи файла заданий\r" + taskFile + "\r\rОтсутствуют блоки заданий.";
}

QString TaskFileTooLargeText(const QString& taskFile, qint64 maxBytes)
{
    // Whole division: a limit of 65536 bytes reads 64, and one that is not a multiple of 1024 is
    // shown rounded down.
    return "Файл тестовых заданий\r" + taskFile + "\rслишком велик: больше " + N(maxBytes / 1024) + " Кбайт.";
}

QString ResultsNotCreatedText(const QString& folder)
{
    return "Невозможно создать файл результатов урока\rв папке " + folder + " !\r\rСообщите об этом учителю.";
}

QString ResultsNotWrittenText(const QString& fileName)
{
    return "Невозможно записать результаты урока\rв файл " + fileName + " !\r\rСообщите об этом учителю.";
}
