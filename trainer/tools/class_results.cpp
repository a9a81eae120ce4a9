/*
 * Folds the result lines of a folder's CSV files into one row per lesson, then prints the rows as
 * an aligned table. The files are read one after another into a single map, so the lines of one
 * lesson add up even when they lie in several files. Sorting and printing wait until every file
 * has been read, because the order of the rows, the width of the first column and the closing
 * count depend on all of them. A file or line that cannot be read becomes a fault and does not
 * stop the rest.
 */
#include "trainer/tools/class_results.h"

#include "trainer/run/lesson_results.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>
#include <tuple>

namespace {

// One pupil's lesson: the pupil, when it began, from which file, for which mark.
using LessonKey = std::tuple<QString, QDateTime, QString, int>;

// Minutes are not carried into hours: 65 seconds give "1:05" and 3725 give "62:05".
QString Minutes(int seconds) { return QString::number(seconds / 60) + ":" + QString::number(seconds % 60).rightJustified(2, '0'); }

void AddLine(std::map<LessonKey, ClassRow>& lessons, const ResultLine& line)
{
    // A key met for the first time makes an empty row, so the counts below start from zero.
    ClassRow& row = lessons[{line.Pupil, line.LessonStart, line.TaskFile, line.Mark}];
    row.Pupil = line.Pupil;
    row.Started = line.LessonStart;
    row.TaskFile = line.TaskFile;
    row.Mark = line.Mark;
    row.QuestionCount = line.QuestionCount;
    ++row.Asked;
    row.Answered += CountsAsAnswered(line.Answered) ? 1 : 0;
    row.Seconds += line.Seconds;
    // Must follow the counting above. With 4 answers needed of 5 questions, the lesson is over at
    // the fourth answer, or at the fifth line with fewer. Reached is worked out anew at each line,
    // so the last line read decides it.
    const bool over = row.Answered >= line.Needed || row.Asked >= line.QuestionCount;
    row.Reached = over ? std::optional<int>(MarkReached(line.Mark, line.Needed, row.Answered)) : std::nullopt;
}

// The lines of a results file; the header, with the byte-order mark before it, is passed over.
void ReadFile(const QString& fileName, std::map<LessonKey, ClassRow>& lessons, QStringList& faults)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        faults << fileName + ": cannot be read";
        return;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString text = lines[i];
        if (text.endsWith('\r'))
            text.chop(1);
        // The mark has to go before the comparison with the header, or the header would be
        // reported as a fault.
        if (i == 0 && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        if (text.isEmpty() || (i == 0 && text == ResultsHeader()))
            continue;
        if (const std::optional<ResultLine> line = ParseResultCsvLine(text))
            AddLine(lessons, *line);
        else
            faults << fileName + ":" + QString::number(i + 1) + ": not a result line";
    }
}

}  // namespace

std::optional<ClassResults> ReadClassResults(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    std::map<LessonKey, ClassRow> lessons;
    ClassResults results;
    for (const QString& name : dir.entryList({"*.csv"}, QDir::Files, QDir::Name))
        ReadFile(dir.filePath(name), lessons, results.Faults);
    for (const auto& [key, row] : lessons)
        results.Rows.push_back(row);
    // The map orders pupils by case; this order ignores case. Rows equal in name and start keep
    // the map's order, by task file and mark.
    std::stable_sort(results.Rows.begin(), results.Rows.end(), [](const ClassRow& a, const ClassRow& b) {
        const int byName = QString::compare(a.Pupil, b.Pupil, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.Started < b.Started;
    });
    return results;
}

int PrintClassResults(const QString& folder, QTextStream& out, QTextStream& err)
{
    const std::optional<ClassResults> results = ReadClassResults(folder);
    if (!results) {
        err << "flowtask: the folder " << folder << " cannot be read\n";
        return 2;
    }
    for (const QString& fault : results->Faults)
        err << fault << '\n';
    int width = 5;  // "pupil"
    for (const ClassRow& row : results->Rows)
        width = std::max(width, int(row.Pupil.size()));
    out << QString("pupil").leftJustified(width) << "  mark  answered  reached   time  started           task file\n";
    int over = 0;
    for (const ClassRow& row : results->Rows) {
        over += row.Reached ? 1 : 0;
        // The task file is filled in last, so a "%1" in its name is not taken for a place to fill.
        out << row.Pupil.leftJustified(width) << QString("  %1  %2  %3  %4  %5  %6\n")
                                                     .arg(row.Mark, 4)
                                                     .arg(QString("%1/%2").arg(row.Answered).arg(row.QuestionCount), 8)
                                                     .arg(row.Reached ? QString::number(*row.Reached) : QString("-"), 7)
                                                     .arg(Minutes(row.Seconds), 5)
                                                     .arg(row.Started.toString("yyyy-MM-dd HH:mm"), -16)
                                                     .arg(row.TaskFile);
    }
    out << results->Rows.size() << (results->Rows.size() == 1 ? " lesson" : " lessons");
    if (int(results->Rows.size()) > over)
        out << ", " << results->Rows.size() - over << " not over (mark reached shown as -)";
    out << '\n';
    return results->Faults.isEmpty() ? 0 : 1;
}
