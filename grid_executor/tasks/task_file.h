#pragma once
// Task files of Шустрилка lessons ("*.vrt"), read in UTF-8 or Windows-1251 as listing files are
// and written in Windows-1251 with CR LF. The format, for teachers, is described in
// docs/verto_tasks.md; in short:
//
//   $B5                       the block of mark 5 (one digit), as in the trainer's task files
//   #Время = 5:00             time for one task, minutes:seconds
//   #N = 2                    questions, 1..9
//   #K = 2                    questions needed for the mark, 1..N
//   ^SB1                      question 1: its tasks follow, one of them is drawn
//   # 176 1 1  300            a task: its number, А (column, row), and optionally its own time in
//                             seconds
//   text lines                shown to the pupil
//   Z                         the end of the text; the set-up follows, one statement a line:
//   А 1 1 вправо              А with its heading (вправо, вверх, влево, вниз)
//   Б 3 5 вниз                Б, its heading optional
//   ЦЕЛЬ Б | ЦЕЛЬ ОБРАЗЕЦ | ЦЕЛЬ Б ОБРАЗЕЦ
//   ОБРАЗЕЦ НА БУМАГЕ         the pupil's field does not show the pattern
//   ГОР 2..5 7                horizontal walls under the cells 2..5 of row 7
//   ВЕРТ 4 0..3               vertical walls right of the cells of column 4, rows 0..3
//   1  3  3   0  5  7         walls as triples kind (0 horizontal, 1 vertical), column, row
//   ПРЫГ ГОР 3 3 ВЕРТ 5 5     a jumping wall with its positions 1 and 2 (three at most)
//   ОТРЕЗОК 1 1 5 1           a straight piece of the pattern, from cell to cell
//   ПОЛЕ коридор              a field of the check; with ПУСТЬ lines a family of fields:
//   ПУСТЬ L = 3..10           a parameter and its values; bounds may use earlier parameters
//   ГОР 0..L-1 4              walls, А and Б may use the parameters
//   СЕМЯ 7                    the seed of the sample of a family with more than 200 fields
//   КОНЕЦ ПОЛЯ
//   ЭТАЛОН                    the teacher's reference listing, its lines as in a listing file
//   ...
//   КОНЕЦ ЭТАЛОНА
//   E                         the end of the task
//   $E5                       the end of the block
//
// Lines beginning with "//" outside a text and a reference are comments; blank lines are skipped
// there. Any message refuses the whole file: a reading gives either the lesson or its messages,
// each naming the file and the line, never part of a lesson.

#include "grid_executor/tasks/task_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Files above this size are refused: a lesson is some kilobytes.
constexpr qint64 MaxTaskFileBytes = 1024 * 1024;
// Bounds that keep a check within seconds.
constexpr int MaxFieldBlocks = 20;        // field blocks of one task
constexpr int MaxFamilyParameters = 6;    // parameters of one family
constexpr int MaxNumberInFile = 999;      // any number written in a set-up
constexpr int MaxTaskSeconds = 3600;

// The extension of task files, without the dot.
inline const QString TaskFileExtension = QStringLiteral("vrt");

struct TaskFileMessage {
    QString File;
    int Line = 0;  // 0: about the whole file
    QString Text;

    // "уроки/буквы.vrt, строка 12: ..."
    QString ToText() const;
    bool operator==(const TaskFileMessage&) const = default;
};

struct LessonRead {
    std::optional<VertoLesson> Lesson;
    std::vector<TaskFileMessage> Messages;  // empty when Lesson holds the file
    bool Unopened = false;  // the file is missing, not a regular file, too large or unreadable
    // The messages as one text for a message box: "\r" between them, at most `limit` of them.
    QString MessagesText(int limit = 10) const;
};

struct TaskRead {
    std::optional<VertoTask> Task;
    std::vector<TaskFileMessage> Messages;
};

// A lesson from the lines of a file; `fileName` names it in messages.
LessonRead ParseLesson(const QStringList& lines, const QString& fileName);
LessonRead DecodeLesson(const QByteArray& bytes, const QString& fileName);
LessonRead ReadLessonFile(const QString& path);

// One task from its lines, from its "#" line to its "E" line (or the end of the lines). The sample
// text of verto_free's window reads this way.
TaskRead ParseTask(const QStringList& lines, const QString& fileName);

// A number of a field description as a teacher types it ("L-1", "3", "G+2"), with the parameters
// declared so far; nothing and the message when it does not read.
struct FamilyExprRead {
    std::optional<FamilyExpr> Expr;
    QString Message;
};
FamilyExprRead ReadFamilyExpr(const QString& text, const QStringList& parameters);

QStringList LessonLines(const VertoLesson& lesson);
QStringList TaskLines(const VertoTask& task);
QByteArray EncodeLesson(const VertoLesson& lesson);
// Written to a new file that then replaces the old one; on failure the message to show.
QString WriteLessonFile(const QString& path, const VertoLesson& lesson);
