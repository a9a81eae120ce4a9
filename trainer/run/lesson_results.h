#pragma once
// The results of the lessons, for the teacher: one CSV file in UTF-8 per pupil's lesson, one line
// per question, its fields separated by «;» (the list separator of spreadsheets in a Russian
// locale), in a folder the teacher chooses; beside it the pupil's final scheme of each question.
// Thirty pupils saving into one shared folder at once never write the same file: each lesson
// creates files of its own (a name taken only when nothing is there, neither a file nor a link, so
// that nothing is written outside the folder or over another's file), and each line is added by
// one write on a file opened for appending, so that a line is whole or absent even where a file is
// shared and a lesson that is cut short keeps every question it finished.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QString>
#include <map>
#include <optional>

enum class Answer {
    Correct,      // the scheme passed every test line
    NotAnswered,  // the time ran out, or the lesson was ended first
    Unchecked,    // the variant could not be checked; counted as answered
};

// One question of one pupil's lesson.
struct ResultLine {
    QDateTime Time;         // when the question ended
    QString Pupil;
    QDateTime LessonStart;  // with the pupil, tells one lesson from another
    QString TaskFile;       // the task file's name, without its folder
    int Mark = 0;           // the mark sought
    int Question = 0;
    int QuestionCount = 0;  // N of the mark's block
    int Needed = 0;         // K, correct answers needed for the mark
    int Variant = 0;        // 0 when no variant of the question could be read
    Answer Answered = Answer::NotAnswered;
    int LinesPassed = 0;    // test lines passed by the last check
    int LineCount = 0;      // test lines the variant's check runs
    int Checks = 0;         // times «Проверить» was pressed
    int Seconds = 0;        // time taken

    bool operator==(const ResultLine&) const = default;
};

// The first line of every results file; the header of earlier lessons' files, separated by «,», is
// a header too.
QString ResultsHeader();
bool IsResultsHeader(const QString& text);
// A line of the file (without its line end), and back; nothing for a line that is not one, which
// includes a line of either separator whose numbers lie outside what a lesson writes.
QString ResultCsvLine(const ResultLine& line);
std::optional<ResultLine> ParseResultCsvLine(const QString& text);

// Answered counts a correct answer and one that could not be checked.
bool CountsAsAnswered(Answer answer);

// The lowest mark of the school scale, "неудовлетворительно".
constexpr int LowestMark = 2;

// The mark a pupil reaches working for `sought`: the mark itself with `needed` answers; with fewer
// it falls towards LowestMark in proportion to the answers missing (rounded against the pupil),
// so that no answer at all gives LowestMark whatever mark was sought.
int MarkReached(int sought, int needed, int answered);

// The pupil's name as typed, fit to be shown and written: blanks and line breaks collapse into
// single blanks, control characters go, at most MaxPupilName characters.
constexpr int MaxPupilName = 60;
QString CleanPupilName(const QString& typed);

// The part of a file name that comes from the pupil's name: letters, digits and "-" only (others
// become "_"), so that no name can lead out of the results folder or into a file of another name.
QString PupilFileStem(const QString& name);

// Adds `bytes` to the end of an existing file by one write on a file opened for appending.
bool AppendToFile(const QString& fileName, const QByteArray& bytes);

// The results of one pupil's lesson.
class ResultsFile {
public:
    // Creates the file "<name>_<yyyy-MM-dd_HH-mm-ss>.csv" in `folder` (made when missing), with
    // "_2", "_3" ... before ".csv" while that name is taken, and writes its header line.
    static std::optional<ResultsFile> Create(const QDir& folder, const QString& pupil, const QDateTime& start);

    const QString& FileName() const { return fileName_; }
    bool Append(const ResultLine& line) const;

    // The pupil's final scheme of a question, beside the results: "<file name>_вопрос<q>.txt",
    // or "…_вопрос<q>_2.txt" ... when that name was taken by the time it was first saved. Saved
    // again, it replaces the lesson's own file whole.
    QString SchemeFileName(int question) const;
    bool SaveScheme(int question, const QByteArray& schemeText);

private:
    explicit ResultsFile(QString fileName) : fileName_(std::move(fileName)) {}
    QString schemeBase(int question) const;

    QString fileName_;
    std::map<int, QString> schemeFiles_;  // the questions' schemes saved, by question
};

// Where the results of lessons from `taskFile` go: the folder that the setting "results" in the
// file "flowlesson.ini" beside the task file names (relative to the task file's folder; "~" at its
// start is the home folder), or else the folder "Результаты" beside the task file.
QString ResultsFolderFor(const QString& taskFile);
