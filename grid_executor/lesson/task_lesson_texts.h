#pragma once
// What the pupil's window of a lesson of Шустрилка tasks says, in Russian; "\r" breaks a line of a
// message box.

#include <QString>

QString TaskSolvedText(int question, int next);
QString TaskTimeOverText(int question, int next);
QString TaskUncheckableText(int question, int next, const QString& problems);
// `part` is 3 for a third of the time left, 10 for a tenth.
QString TaskPaceText(int part, qint64 leftMs);
QString TaskMarkText(int mark, int answered, int questions);
QString TaskQuestionsExhaustedText(int mark, int answered, int questions);
QString TaskEndedEarlyText(int mark, int answered, int questions);
QString TaskNoPupilNameText();
QString TaskResultsNotCreatedText(const QString& folder);
QString TaskResultsNotWrittenText(const QString& file);
QString TaskNoMarkText(int mark);
// "4:05"
QString MinutesText(qint64 ms);
