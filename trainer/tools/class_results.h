#pragma once
// `flowtask results FOLDER`: the class table of the lessons whose results files (*.csv, written by
// the lesson) lie in a folder, one row per pupil's lesson: the pupil, the mark sought, the
// questions answered, the mark reached and the time taken.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <vector>

struct ClassRow {
    QString Pupil;
    QDateTime Started;
    QString TaskFile;
    int Mark = 0;           // sought
    int QuestionCount = 0;  // N
    int Asked = 0;          // questions with a line
    int Answered = 0;
    std::optional<int> Reached;  // once the lesson is over: the answers needed, or every question
    int Seconds = 0;

    bool operator==(const ClassRow&) const = default;
};

struct ClassResults {
    std::vector<ClassRow> Rows;  // by pupil, then by start
    QStringList Faults;          // "FILE:LINE: ..." for each line that is not a result
};

// Nothing when the folder cannot be read.
std::optional<ClassResults> ReadClassResults(const QString& folder);

// Prints the table to `out` and the faults to `err`; the exit status: 0 printed, 1 a line was not a
// result, 2 the folder could not be read.
int PrintClassResults(const QString& folder, QTextStream& out, QTextStream& err);
