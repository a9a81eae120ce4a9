#pragma once
// `flowtask results FOLDER`: the class table of the lessons whose results files (*.csv, written by
// the lesson) lie in a folder, one row per pupil's lesson, that is per results file: the pupil, the
// mark sought, the questions answered, the mark reached and the time taken. The folder is shared
// with the class, so a file is read only when it is a regular file of at most MaxResultsFileBytes
// (a FIFO or a device is never opened), and every file passed over is named with the reason.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <variant>
#include <vector>

// A class's file is a few kilobytes.
constexpr qint64 MaxResultsFileBytes = 1 << 20;

struct ClassRow {
    QString Pupil;
    QDateTime Started;
    QString TaskFile;
    QString File;           // the results file the row comes from
    int Mark = 0;           // sought
    int QuestionCount = 0;  // N
    int Asked = 0;          // questions with a line
    int Answered = 0;
    std::optional<int> Reached;  // once the lesson is over: the answers needed, or every question
    long long Seconds = 0;

    bool operator==(const ClassRow&) const = default;
};

struct ClassResults {
    std::vector<ClassRow> Rows;  // by pupil, then by start, then by file
    // "FILE:LINE: ..." for each line that is not a result, "FILE: skipped: ..." for each file not read
    QStringList Faults;
};

// Why the folder itself cannot be read: "does not exist", "is not a folder" ...
struct FolderFault {
    QString Why;
};

std::variant<ClassResults, FolderFault> ReadClassResults(const QString& folder);

// A pupil's name in the table: control characters escaped ("\x1B", "\u202E"), cut with "…" to at
// most MaxNameColumn characters.
constexpr int MaxNameColumn = 32;
QString NameCell(const QString& text);

// Prints the table to `out` and the faults to `err`; the exit status: 0 printed, 1 a line was not a
// result or a file was skipped, 2 the folder could not be read.
int PrintClassResults(const QString& folder, QTextStream& out, QTextStream& err);
