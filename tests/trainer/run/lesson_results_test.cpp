/*
 * Checks the text form of a question's result, the mark worked out from the answers given, and the
 * files a lesson leaves in its results folder. The first tests work on strings and numbers alone;
 * the later ones create files under a temporary directory that goes away with the test. Where
 * several lessons compete for a name, or a name is already taken by something else, the test
 * starts RESULTS_WRITER as a process of its own and afterwards reads what is left on disk. Start
 * and Line give the tests one moment and one set of values, from which the expected texts and file
 * names follow.
 */
#include "trainer/run/lesson_results.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <climits>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <memory>
#include <vector>

namespace {

const QDateTime Start(QDate(2024, 5, 14), QTime(10, 0));

ResultLine Line(const QString& pupil, const QString& taskFile = "урок.prb")
{
    // After the task file come the mark sought 5, question 2 of 3, 2 answers needed, variant 1,
    // the verdict, 0 test lines passed of 0 run, 1 check and 95 seconds. The time of the line is
    // Start plus those same 95 seconds.
    return {Start.addSecs(95), pupil, Start, taskFile, 5, 2, 3, 2, 1, Answer::Unchecked, 0, 0, 1, 95};
}

QByteArray ReadBytes(const QString& fileName)
{
    // A file that can't be opened and an empty one both give an empty array, so a test that must
    // tell them apart asks QFileInfo::exists or EntryText as well.
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    // Opening with WriteOnly empties a file already there, and the bytes reach the disk when
    // `file` is destroyed on return. A failed ASSERT leaves only this function: the caller goes on
    // with the failure recorded.
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Starts `count` writers with `arguments(id)`, lets them go at once and waits for them all.
void RunWritersAtOnce(int count, const std::function<QStringList(int id)>& arguments, const QString& go)
{
    // QProcess can be neither copied nor moved, hence the pointers. If an ASSERT below returns
    // early, destroying them kills the writers still running, so none outlives the test.
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int id = 1; id <= count; ++id) {
        writers.push_back(std::make_unique<QProcess>());
        // The path of the go file is the last argument in either mode, after those that
        // `arguments` supplies for this id. Ids count from 1.
        writers.back()->start(RESULTS_WRITER, arguments(id) << go);
    }
    // Every process must be up before the go file appears; otherwise the first could finish its
    // lines before the last had started, and the appends would hardly overlap.
    for (const auto& writer : writers)
        ASSERT_TRUE(writer->waitForStarted(10'000));
    WriteFile(go, QByteArray());
    for (const auto& writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(60'000));
        // The exit code means something only after a normal exit, so a crash is looked for
        // separately.
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0);
    }
}

}  // namespace

TEST(ResultsCsv, WritesEachQuestionAsOneLineAndReadsItBack)
{
    const ResultLine plain = Line("Иванов Пётр");
    EXPECT_EQ(ResultCsvLine(plain),
              "2024-05-14 10:01:35;Иванов Пётр;2024-05-14 10:00:00;урок.prb;5;2;3;2;1;без проверки;0;0;1;95");
    // The samples put each separator's trouble where it can occur: a comma in the pupil's name and
    // in the task file's name, and quotation marks that have to be doubled or otherwise escaped
    // and restored. The last two take the verdicts that `plain` lacks, with larger counts.
    for (const ResultLine& line : {plain, Line("Иванов, 7Б"), Line("\"Ёжик\" в тумане"), Line("Ким", "урок, часть 2.prb"),
                                   ResultLine{Start, "Ли", Start, "a.cod", 3, 1, 1, 1, 0, Answer::NotAnswered, 0, 0, 0, 0},
                                   ResultLine{Start, "Ли", Start, "a.cod", 4, 9, 9, 9, 12, Answer::Correct, 3, 3, 17, 3599}})
        EXPECT_EQ(ParseResultCsvLine(ResultCsvLine(line)), line) << ResultCsvLine(line).toStdString();

    // Whatever else a file holds is not a result.
    const QString good = ResultCsvLine(plain);
    // In turn: the header, nothing, too few fields, an unknown verdict, a negative number, a word
    // for a number, a broken time, a quotation mark that is never closed, and a fifteenth field.
    // Each must give nullopt rather than a partly filled result.
    for (const QString& text : {ResultsHeader(), QString(), QString("a,b"), QString(good).replace("без проверки", "может быть"),
                                QString(good).replace(";95", ";-95"), QString(good).replace(";95", ";x"),
                                QString(good).replace("10:01:35", "утро"), "\"" + good, good + ";1"})
        EXPECT_EQ(ParseResultCsvLine(text), std::nullopt) << text.toStdString();
}

TEST(ResultsCsv, ReadsLinesOfEitherSeparatorAndQuotesBoth)
{
    // Spreadsheets of a Russian locale separate by «;»; earlier lessons wrote «,».
    EXPECT_TRUE(ResultsHeader().startsWith("время;ученик;начало урока;"));
    EXPECT_TRUE(IsResultsHeader(ResultsHeader()));
    // The header is recognised with either separator, but a tab is not one of them.
    EXPECT_TRUE(IsResultsHeader(QString(ResultsHeader()).replace(';', ',')));
    EXPECT_FALSE(IsResultsHeader(QString(ResultsHeader()).replace(';', '\t')));
    struct Row {
        QString Text;
        std::optional<ResultLine> Read;
    };
    // A line has one separator throughout. In a semicolon line an unquoted comma belongs to the
    // name, as in «Иванов, 7Б»; in a comma line the semicolon is kept by quotes. The last row
    // changes from «;» to «,» after the third field and is refused.
    const Row rows[] = {
        {"2024-05-14 10:01:35,Иванов Пётр,2024-05-14 10:00:00,урок.prb,5,2,3,2,1,без проверки,0,0,1,95",
         Line("Иванов Пётр")},
        {"2024-05-14 10:01:35;Иванов Пётр;2024-05-14 10:00:00;урок.prb;5;2;3;2;1;без проверки;0;0;1;95",
         Line("Иванов Пётр")},
        {"2024-05-14 10:01:35,\"Иванов; 7Б\",2024-05-14 10:00:00,урок.prb,5,2,3,2,1,без проверки,0,0,1,95",
         Line("Иванов; 7Б")},
        {"2024-05-14 10:01:35;Иванов, 7Б;2024-05-14 10:00:00;урок.prb;5;2;3;2;1;без проверки;0;0;1;95",
         Line("Иванов, 7Б")},
        {"2024-05-14 10:01:35;Иванов;2024-05-14 10:00:00,урок.prb,5,2,3,2,1,без проверки,0,0,1,95", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ParseResultCsvLine(row.Text), row.Read) << row.Text.toStdString();
    // The written line quotes a name holding either character, although only «;» separates its
    // fields, so the name stays in one piece for a reader that splits at commas.
    for (const QString pupil : {"Иванов; 7Б", "Иванов, 7Б"}) {
        const QString written = ResultCsvLine(Line(pupil));
        EXPECT_TRUE(written.contains(";\"" + pupil + "\";")) << written.toStdString();
        EXPECT_EQ(ParseResultCsvLine(written), Line(pupil));
        // Turns the whole line into one separated by commas. The first replacement also changes
        // the name «Иванов; 7Б» to «Иванов, 7Б», which is why the expected pupil has the comma in
        // both rounds; the quotes then keep that comma from splitting the name.
        EXPECT_EQ(ParseResultCsvLine(QString(written).replace(";", ",").replace(pupil, QString(pupil).replace(";", ","))),
                  Line(QString(pupil).replace(";", ",")));
    }
}

// A lesson writes marks 0..9, at most 9 questions of which the mark needs at most all, at most
// 3 test lines, and times and counts far below those that would overflow a sum.
TEST(ResultsCsv, NumbersBeyondWhatALessonWritesAreNoResult)
{
    struct Row {
        int Field;  // counted from 0: 4 the mark ... 13 the seconds
        const char* Text;
        bool Read;
    };
    // Each row changes one field of a good line: question 2 of 3, 2 answers needed, 0 lines passed
    // of 0 run. Some limits are therefore relative: N = 1 fails because the question is 2, and 1
    // passed fails because 0 were run. 2147483647 still fits an int, so a range check has to
    // refuse it, while 99999999999 does not fit at all.
    const Row rows[] = {
        {4, "0", true},        {4, "9", true},        {4, "10", false},       {4, "2147483647", false},
        {5, "1", true},        {5, "3", true},        {5, "4", false},        {5, "0", false},  // question of N = 3
        {6, "9", true},        {6, "10", false},      {6, "1", false},        // N below the question 2
        {7, "3", true},        {7, "4", false},       {7, "2147483647", false},  // K of N = 3
        {8, "1000000", true},  {8, "1000001", false}, {8, "2147483647", false},
        {10, "1", false},      {11, "3", true},       {11, "4", false},       // passed above run (0), run of 3
        {12, "1000000", true}, {12, "1000001", false},
        {13, "86400", true},   {13, "86401", false},  {13, "2147483647", false}, {13, "99999999999", false},
    };
    // Plain splitting is enough here, since «Ким» and the task file's name hold no separator and
    // so no quotes. The 14 fields have the indexes 0 to 13 that Field refers to.
    const QStringList good = ResultCsvLine(Line("Ким")).split(';');
    for (const Row& row : rows) {
        QStringList fields = good;
        fields[row.Field] = row.Text;
        EXPECT_EQ(ParseResultCsvLine(fields.join(';')).has_value(), row.Read) << row.Field << " = " << row.Text;
    }
}

TEST(ResultsCsv, TheMarkFallsFromTheOneSoughtInProportionToTheAnswersMissing)
{
    struct Row {
        int Sought, Needed, Answered, Reached;
    };
    // The rows agree with 2 + (Sought - 2) * Answered / Needed, rounded down, with Answered held
    // between 0 and Needed. For {5, 2, 1} that is 2 + 3 * 1 / 2 = 3, for {9, 3, 1} it is 2 + 7 / 3
    // = 4, and {5, 2, 3} stays at 5. With INT_MAX the product no longer fits 32 bits.
    const Row rows[] = {
        {5, 2, 2, 5}, {5, 2, 3, 5}, {5, 2, 1, 3}, {5, 2, 0, 2},  //
        {5, 3, 2, 4}, {5, 3, 1, 3}, {5, 3, 0, 2},                //
        {5, 5, 4, 4}, {5, 5, 3, 3}, {5, 5, 2, 3}, {5, 5, 1, 2},  //
        {5, 1, 0, 2}, {4, 2, 1, 3}, {4, 3, 1, 2}, {3, 3, 2, 2}, {3, 1, 0, 2},
        {2, 2, 0, 2}, {9, 3, 1, 4},  // a scale of the file's own: still down to 2
        // Numbers no lesson writes overflow nothing: still from the mark sought down to 2.
        {INT_MAX, INT_MAX, 0, 2}, {INT_MAX, INT_MAX, INT_MAX - 1, INT_MAX - 1}, {5, 2, INT_MIN, 2},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MarkReached(row.Sought, row.Needed, row.Answered), row.Reached)
            << row.Sought << " " << row.Needed << " " << row.Answered;
}

TEST(ResultsFiles, APupilsNameNeverLeadsOutOfTheFolderOrIntoAnotherFile)
{
    struct Row {
        // Shown is the name as the lesson displays it, Stem the part of the file name made from
        // it.
        QString Typed, Shown, Stem;
    };
    // Runs of white space shrink to one space in the name shown, and runs of characters unfit for
    // a file name to one underscore in the stem; a name with nothing usable becomes «ученик». The
    // \x01 literal is split because the b after it would be read as another hex digit. The emoji
    // takes two UTF-16 units where one place is left, so it is dropped whole rather than cut in
    // half.
    const Row rows[] = {
        {"Иванов Пётр", "Иванов Пётр", "Иванов_Пётр"},
        {"  Петрова\tАнна \n 7Б ", "Петрова Анна 7Б", "Петрова_Анна_7Б"},
        {"../../etc/passwd", "../../etc/passwd", "etc_passwd"},
        {"..", "..", "ученик"},
        {"/", "/", "ученик"},
        {"C:\\Windows\\win.ini", "C:\\Windows\\win.ini", "C_Windows_win_ini"},
        {"a\x01" "b\u200Ec", "abc", "abc"},
        {"Салтыков-Щедрин", "Салтыков-Щедрин", "Салтыков-Щедрин"},
        {QString(200, 'x'), QString(MaxPupilName, 'x'), QString(MaxPupilName, 'x')},
        {QString(MaxPupilName - 1, 'x') + "😀", QString(MaxPupilName - 1, 'x'), QString(MaxPupilName - 1, 'x')},
    };
    QTemporaryDir dir;
    // The folder does not exist yet: the first Create has to make it.
    const QDir folder(dir.filePath("итоги"));
    for (const Row& row : rows) {
        EXPECT_EQ(CleanPupilName(row.Typed), row.Shown) << row.Typed.toStdString();
        EXPECT_EQ(PupilFileStem(row.Typed), row.Stem) << row.Typed.toStdString();
        const std::optional<ResultsFile> file = ResultsFile::Create(folder, row.Typed, Start);
        ASSERT_TRUE(file) << row.Typed.toStdString();
        EXPECT_EQ(QFileInfo(file->FileName()).absoluteDir(), folder) << row.Typed.toStdString();
        EXPECT_EQ(QFileInfo(file->SchemeFileName(1)).absoluteDir(), folder) << row.Typed.toStdString();
    }
    // Looks one level up, where a name with «..» or a slash would have left a stray entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"итоги"});
    // «..» and «/» share the stem «ученик» and the same start, so this count also shows that the
    // second of them got a file of its own.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), std::size(rows));
}

TEST(ResultsFiles, EachLessonWritesAFileOfItsOwn)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    std::optional<ResultsFile> first = ResultsFile::Create(folder, "Ким", Start);
    // Same pupil and same second as `first`, so only the suffix _2 tells the two files apart.
    const std::optional<ResultsFile> second = ResultsFile::Create(folder, "Ким", Start);
    const std::optional<ResultsFile> later = ResultsFile::Create(folder, "Ким", Start.addSecs(1));
    ASSERT_TRUE(first && second && later);
    EXPECT_EQ(QFileInfo(first->FileName()).fileName(), "Ким_2024-05-14_10-00-00.csv");
    EXPECT_EQ(QFileInfo(second->FileName()).fileName(), "Ким_2024-05-14_10-00-00_2.csv");
    EXPECT_EQ(QFileInfo(later->FileName()).fileName(), "Ким_2024-05-14_10-00-01.csv");
    // The scheme's name is built on that of its results file, suffix included, which keeps the
    // schemes of two lessons begun in the same second apart.
    EXPECT_EQ(QFileInfo(second->SchemeFileName(3)).fileName(), "Ким_2024-05-14_10-00-00_2_вопрос3.txt");

    ASSERT_TRUE(first->Append(Line("Ким")));
    ASSERT_TRUE(first->SaveScheme(2, "#LastBlRow = 1\r\n"));
    // Saving a question's scheme again replaces the earlier text; a results line, by contrast, is
    // added after the ones already there.
    ASSERT_TRUE(first->SaveScheme(2, "#LastBlRow = 2\r\n"));
    // The file begins with the UTF-8 byte order mark, and each line ends in CR LF.
    EXPECT_EQ(ReadBytes(first->FileName()),
              "\xEF\xBB\xBF" + ResultsHeader().toUtf8() + "\r\n" + ResultCsvLine(Line("Ким")).toUtf8() + "\r\n");
    EXPECT_EQ(ReadBytes(first->SchemeFileName(2)), "#LastBlRow = 2\r\n");
    // The header is written by Create, before any question is finished.
    EXPECT_EQ(ReadBytes(second->FileName()), "\xEF\xBB\xBF" + ResultsHeader().toUtf8() + "\r\n");

    // A file that is gone cannot be appended to (nor is it made anew without its header).
    QFile::remove(first->FileName());
    EXPECT_FALSE(first->Append(Line("Ким")));
    EXPECT_FALSE(QFileInfo::exists(first->FileName()));
}

TEST(ResultsFiles, TheTeacherChoosesTheFolderBesideTheTaskFile)
{
    QTemporaryDir dir;
    const QString task = dir.filePath("урок.prb");
    const QString setting = dir.filePath("flowlesson.ini");
    struct Row {
        QByteArray Setting;  // empty: no setting file
        QString Folder;
    };
    // A relative path counts from the task file's folder and an absolute one stands as it is. With
    // no setting file, an empty value or another key, the folder is «Результаты». A tilde means
    // the home directory only when alone or followed by a slash: «~чужой» is an ordinary folder
    // name.
    const Row rows[] = {
        {QByteArray(), dir.filePath("Результаты")},
        {"results = итоги/7Б\n", dir.filePath("итоги/7Б")},
        {"results=../общая\n", QDir::cleanPath(dir.filePath("../общая"))},
        {"results=/srv/класс\n", "/srv/класс"},
        {"[General]\nresults=\n", dir.filePath("Результаты")},
        {"other=1\n", dir.filePath("Результаты")},
        {"results = ~/Результаты уроков\n", QDir::homePath() + "/Результаты уроков"},
        {"results = ~\n", QDir::homePath()},
        {"results = ~чужой/итоги\n", dir.filePath("~чужой/итоги")},
    };
    for (const Row& row : rows) {
        // Takes away the setting of the row before, so that a row with an empty Setting really is
        // tried without a file.
        QFile::remove(setting);
        if (!row.Setting.isEmpty())
            WriteFile(setting, row.Setting);
        EXPECT_EQ(ResultsFolderFor(task), row.Folder) << row.Setting.toStdString();
    }
}

TEST(ResultsFiles, AppendsFromManyProcessesAtOnceLoseAndMixNothing)
{
    QTemporaryDir dir;
    constexpr int Writers = 8;
    constexpr int Lines = 400;

    // Into one file: each line whole, none lost.
    const QString shared = dir.filePath("общий.csv");
    WriteFile(shared, QByteArray());
    RunWritersAtOnce(Writers, [&](int id) { return QStringList{"shared", shared, QString::number(id), QString::number(Lines)}; },
                     dir.filePath("go-shared"));
    const QList<QByteArray> lines = ReadBytes(shared).split('\n');
    // Splitting at the newline gives one piece more than there are lines, the empty one after the
    // last newline: 8 * 400 + 1 = 3201.
    ASSERT_EQ(lines.size(), Writers * Lines + 1);
    EXPECT_TRUE(lines.last().isEmpty());
    QSet<QByteArray> seen;
    for (const QByteArray& line : lines.mid(0, Writers * Lines)) {
        // A shared line is the writer's id, a second field and 300 copies of a letter chosen by
        // the id, so id 1 writes b. Two lines mixed together would show in the number of fields or
        // as a foreign letter in the long field.
        const QList<QByteArray> fields = line.split(',');
        ASSERT_EQ(fields.size(), 3) << line.left(80).toStdString();
        const int id = fields[0].toInt();
        EXPECT_EQ(fields[2], QByteArray(300, char('a' + id % 26))) << line.left(80).toStdString();
        // A line written twice would keep the total right while another was lost; the set of pairs
        // of id and second field would then be too small.
        seen.insert(fields[0] + "," + fields[1]);
    }
    EXPECT_EQ(seen.size(), Writers * Lines);

    // Pupils of one name starting in the same second: a file each, every line in it.
    const QString folder = dir.filePath("итоги");
    RunWritersAtOnce(
        Writers, [&](int id) { return QStringList{"lesson", folder, "Ким", QString::number(id), QString::number(Lines)}; },
        dir.filePath("go-lessons"));
    const QStringList files = QDir(folder).entryList({"*.csv"}, QDir::Files);
    ASSERT_EQ(files.size(), Writers);
    QSet<int> writers;
    for (const QString& name : files) {
        const QStringList text = QString::fromUtf8(ReadBytes(QDir(folder).filePath(name))).split("\r\n");
        // The header, 400 result lines and the empty piece after the last CR LF make 402, so
        // text[n] is result line n.
        ASSERT_EQ(text.size(), Lines + 2) << name.toStdString();
        const std::optional<ResultLine> first = ParseResultCsvLine(text[1]);
        ASSERT_TRUE(first);
        // The variant tells the writers apart here: it must be the same all through a file and
        // differ from file to file.
        writers.insert(first->Variant);
        for (int n = 1; n <= Lines; ++n) {
            const std::optional<ResultLine> line = ParseResultCsvLine(text[n]);
            ASSERT_TRUE(line) << text[n].toStdString();
            EXPECT_EQ(line->Variant, first->Variant);
            // The check count rises by one with each line, which shows that the lines of a lesson
            // stay in order and that none is missing.
            EXPECT_EQ(line->Checks, n);
        }
    }
    EXPECT_EQ(writers.size(), Writers);
    QSet<QByteArray> schemes;
    for (const QString& name : QDir(folder).entryList({"*_вопрос1.txt"}, QDir::Files))
        schemes.insert(ReadBytes(QDir(folder).filePath(name)));
    // Eight different contents mean that no lesson has saved its scheme over another's.
    EXPECT_EQ(schemes.size(), Writers);
}

namespace {

// What a classmate puts in the results folder at a name the lesson is about to take.
enum class Planted { LinkToAFile, DanglingLink, AFile, AFifo };

// The entry at `fileName` as it is, without following a link: its kind and what it holds or points to.
QString EntryText(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.isSymLink())
        return "link to " + info.symLinkTarget();
    struct stat status {};
    // lstat describes the entry itself. It also lets a FIFO be recognised before ReadBytes is
    // reached, because opening a FIFO for reading waits until someone writes to it.
    if (::lstat(QFile::encodeName(fileName).constData(), &status) != 0)
        return "none";
    if (S_ISFIFO(status.st_mode))
        return "FIFO";
    return "file: " + QString::fromUtf8(ReadBytes(fileName));
}

}  // namespace

// A lesson's process writes its results file and a question's scheme into a folder where names it
// may take hold a link to a file outside, a link to nothing, a classmate's file or a FIFO: it never
// writes through the link nor over the file, takes the next free name, and waits on nothing.
TEST(ResultsFiles, APlantedLinkOrFileIsNeverWrittenThroughNorOver)
{
    // What the writer's files are called when every name is free.
    const QString base = "Ким_2024-05-14_10-00-00";
    struct Row {
        const char* Name;
        QString At;  // in the results folder
        Planted What;
        QString Results;  // the names the lesson takes
        QString Scheme;
    };
    // A taken results name moves both files on, since the scheme's name follows it: _2.csv and
    // _2_вопрос1.txt. If only the scheme's name is taken, the results file keeps its own and the
    // scheme alone gets the number: _вопрос1_2.txt.
    const Row rows[] = {
        {"a link at the results file's name", base + ".csv", Planted::LinkToAFile, base + "_2.csv",
         base + "_2_вопрос1.txt"},
        {"a link to nothing there", base + ".csv", Planted::DanglingLink, base + "_2.csv", base + "_2_вопрос1.txt"},
        {"a link at the scheme's name", base + "_вопрос1.txt", Planted::LinkToAFile, base + ".csv",
         base + "_вопрос1_2.txt"},
        {"a link to nothing at the scheme's name", base + "_вопрос1.txt", Planted::DanglingLink, base + ".csv",
         base + "_вопрос1_2.txt"},
        {"a classmate's file at the scheme's name", base + "_вопрос1.txt", Planted::AFile, base + ".csv",
         base + "_вопрос1_2.txt"},
        {"a FIFO at the scheme's name", base + "_вопрос1.txt", Planted::AFifo, base + ".csv", base + "_вопрос1_2.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        QTemporaryDir dir;
        const QDir folder(dir.filePath("итоги"));
        ASSERT_TRUE(folder.mkpath("."));
        const QString outside = dir.filePath("дневник.txt");
        WriteFile(outside, "оценки класса");
        const QString planted = folder.filePath(row.At);
        switch (row.What) {
        case Planted::LinkToAFile: ASSERT_TRUE(QFile::link(outside, planted)); break;
        // The target «новый.txt» does not exist. Creating a file through such a link would make
        // the target appear, which is checked below.
        case Planted::DanglingLink: ASSERT_TRUE(QFile::link(dir.filePath("новый.txt"), planted)); break;
        case Planted::AFile: WriteFile(planted, "схема одноклассника"); break;
        case Planted::AFifo: ASSERT_EQ(::mkfifo(QFile::encodeName(planted).constData(), 0644), 0); break;
        }
        const QString before = EntryText(planted);

        const QString go = dir.filePath("go");
        // The go file is there before the writer starts, since there are no others to wait for.
        WriteFile(go, QByteArray());
        QProcess writer;
        writer.start(RESULTS_WRITER, {"lesson", folder.path(), "Ким", "1", "1", go});
        // The time limit is part of the test: a writer stuck on opening the FIFO would never
        // finish.
        ASSERT_TRUE(writer.waitForFinished(10'000));
        EXPECT_EQ(writer.exitCode(), 0);

        EXPECT_EQ(ReadBytes(outside), "оценки класса");
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("новый.txt")));
        EXPECT_EQ(EntryText(planted), before);
        // QString::fromUtf8 drops the byte order mark, so the header follows "file: " directly.
        EXPECT_TRUE(EntryText(folder.filePath(row.Results)).startsWith("file: " + ResultsHeader()))
            << EntryText(folder.filePath(row.Results)).toStdString();
        EXPECT_EQ(EntryText(folder.filePath(row.Scheme)), "file: #LastBlRow = 1\r\n#Writer = 1\r\n");
        // QDir::System is needed to have FIFOs and broken links listed. The three entries are the
        // planted one, the results file and the scheme.
        EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 3);
    }
}

// A link put in the place of a file the lesson made, once it is there, is never written through:
// the scheme saved again replaces the link with the lesson's own file, and a line is not appended.
TEST(ResultsFiles, ALinkPutInPlaceOfTheLessonsOwnFileIsNotWrittenThrough)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath("дневник.txt");
    WriteFile(outside, "оценки класса");
    std::optional<ResultsFile> file = ResultsFile::Create(QDir(dir.filePath("итоги")), "Ким", Start);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->SaveScheme(1, "первая"));
    const QString scheme = file->SchemeFileName(1);
    ASSERT_TRUE(QFile::remove(scheme));
    ASSERT_TRUE(QFile::link(outside, scheme));
    EXPECT_TRUE(file->SaveScheme(1, "вторая"));
    // The name stays the same, without _2: it already belongs to this lesson, unlike a name found
    // taken at the first save.
    EXPECT_EQ(file->SchemeFileName(1), scheme);
    EXPECT_EQ(EntryText(scheme), "file: вторая");

    ASSERT_TRUE(QFile::remove(file->FileName()));
    ASSERT_TRUE(QFile::link(outside, file->FileName()));
    // The earlier lines went with the removed file, so the append fails instead of putting a new
    // file in place of the link, as SaveScheme does.
    EXPECT_FALSE(file->Append(Line("Ким")));
    EXPECT_EQ(ReadBytes(outside), "оценки класса");
    // The scheme and the link at the results file's name. Hidden and system entries are counted
    // too, so a temporary file left by the replacement would show.
    EXPECT_EQ(QDir(dir.filePath("итоги")).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}
