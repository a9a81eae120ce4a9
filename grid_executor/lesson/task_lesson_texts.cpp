/*
 * Composes the Russian messages of a lesson from numbers and names. The texts for a question that
 * has ended finish with NextText, which announces the next question or adds nothing, and the three
 * texts for the end of a lesson share Score. The functions keep no state, so they can be called in
 * any order.
 */
#include "grid_executor/lesson/task_lesson_texts.h"

namespace {

// What comes after a question has ended: the next one, or nothing when the lesson ends.
QString NextText(int next)
{
    // The line break belongs to this text, so callers can append it without asking whether a
    // question follows.
    return next > 0 ? QStringLiteral("\rДалее - вопрос %1.").arg(next) : QString();
}

QString Score(int answered, int questions)
{
    return QStringLiteral("Решено задач: %1 из %2.").arg(answered).arg(questions);
}

}  // namespace

QString MinutesText(qint64 ms)
{
    // Rounded up, so that 0:00 appears only when no time is left: 1 ms gives 0:01 and 244001 ms
    // gives 245 seconds, shown as 4:05.
    const qint64 seconds = (ms + 999) / 1000;
    // Minutes are not carried into hours: 65 minutes read 65:00.
    return QString::number(seconds / 60) + u':' + QString::number(seconds % 60).rightJustified(2, u'0');
}

QString TaskSolvedText(int question, int next)
{
    return QStringLiteral("Верно! Задача вопроса %1 решена.").arg(question) + NextText(next);
}

QString TaskTimeOverText(int question, int next)
{
    return QStringLiteral("Время на задачу вопроса %1 истекло.\rЗадача не решена.").arg(question) + NextText(next);
}

QString TaskUncheckableText(int question, int next, const QString& problems)
{
    // The problems are joined on after arg() has done its work, so a percent sign in them stays as
    // it is.
    return QStringLiteral("Задачу вопроса %1 нельзя проверить: в файле заданий\r").arg(question) + problems +
           QStringLiteral("\rВопрос засчитан. Сообщите учителю.") + NextText(next);
}

QString TaskPaceText(int part, qint64 leftMs)
{
    // Any part other than 3 is worded as a tenth.
    const QString share = part == 3 ? QStringLiteral("треть") : QStringLiteral("десятая часть");
    return QStringLiteral("Осталась ") + share + QStringLiteral(" времени на задачу: ") + MinutesText(leftMs) + u'.';
}

QString TaskMarkText(int mark, int answered, int questions)
{
    return QStringLiteral("Урок окончен.\r") + Score(answered, questions) + QStringLiteral("\rВаша оценка: %1").arg(mark);
}

QString TaskQuestionsExhaustedText(int mark, int answered, int questions)
{
    return QStringLiteral("Вопросы закончились.\r") + Score(answered, questions) +
           QStringLiteral("\rВаша оценка: %1").arg(mark);
}

QString TaskEndedEarlyText(int mark, int answered, int questions)
{
    return QStringLiteral("Урок прерван.\r") + Score(answered, questions) + QStringLiteral("\rОценка: %1").arg(mark);
}

QString TaskNoPupilNameText() { return QStringLiteral("Введите свою фамилию и имя."); }

QString TaskResultsNotCreatedText(const QString& folder)
{
    return QStringLiteral("Не удаётся создать файл результатов в папке\r") + folder +
           QStringLiteral("\rСообщите учителю.");
}

QString TaskResultsNotWrittenText(const QString& file)
{
    return QStringLiteral("Не удаётся записать результаты в файл\r") + file +
           QStringLiteral("\rУрок продолжается; сообщите учителю.");
}

QString TaskNoMarkText(int mark) { return QStringLiteral("В файле заданий нет заданий на оценку %1.").arg(mark); }
