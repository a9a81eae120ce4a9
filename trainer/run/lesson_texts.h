#pragma once
// What the lesson says to the pupil, in the words of the trainer's other messages; "\r" is a line
// break of the message window.

#include "trainer/run/lesson_check.h"

#include <QList>
#include <QString>

// The clock of the lesson window: the caption, and the time left as "м:сс", whole seconds rounded
// up so that "0:00" shows only when the time is over.
// "неверно: Z = 5, а нужно 8" for the values a test line's run left against the line's expected
// side, or "верно" (with the values when `showEqual`: "верно: Z = 8").
QString ValuesVerdict(const std::vector<ExpectedValue>& values, bool showEqual);

QString LessonClockCaption();
QString TimeLeftText(qint64 milliseconds);

// "Вопрос 2 из 3" above the problem, and the line that says what the pupil works for.
QString QuestionCaption(int question, int questionCount);
QString MarkSoughtText(int mark, int questionCount, int needed);

// A pace warning when a third (fraction 3) or a tenth (fraction 10) of the time for the task is left.
QString PaceWarningText(int fraction, qint64 timeLeft);

// How a question ended; `next` is the question that comes after it, 0 when the lesson ends.
QString TimeOverText(int question, int next);
QString CorrectText(int question, int next);
QString UncheckedText(int question, int next);
QString UnreadableText(int question, int next);

// A check that did not pass: each test line with what went wrong; `numbers` are the lines' numbers
// among the variant's test lines.
QString CheckFailedText(const SchemeCheck& check, const QList<int>& numbers);

// The end of the lesson: the needed answers reached, the questions exhausted, or the lesson ended
// before either.
struct LessonScore {
    int Mark = 0;           // sought
    int Needed = 0;         // K
    int QuestionCount = 0;  // N
    int Answered = 0;
    int Reached = 0;        // the mark reached
};
QString MarkText(const LessonScore& score);
QString QuestionsExhaustedText(const LessonScore& score);
QString EndedEarlyText(const LessonScore& score);

// The question before the window closes in the middle of a lesson.
QString StopQuestionText();

// Refusals, shown as error boxes.
QString NoPupilNameText();
QString NoMarkBlocksText(const QString& taskFile);
QString TaskFileTooLargeText(const QString& taskFile, qint64 maxBytes);
QString ResultsNotCreatedText(const QString& folder);
QString ResultsNotWrittenText(const QString& fileName);
