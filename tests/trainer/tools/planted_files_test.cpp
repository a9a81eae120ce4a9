// What a classmate may plant in a folder the tools read: a FIFO, a device, a link to either, a
// folder, a file too large, a loop of links, a name that is no text. The tools run as the teacher
// runs them, as processes of their own, so that a tool that waits on a FIFO or reads a device
// without end is stopped by the test instead of stopping it.

#include "trainer/run/lesson_results.h"
#include "trainer/scheme/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ProcessRun {
    bool finished = false;  // within the time given; a tool that did not is killed
    int status = -1;
    QString out;
    QString err;
};

ProcessRun RunProgram(const QString& program, const QStringList& arguments)
{
    constexpr int TimeoutMs = 10'000;  // the tools answer in milliseconds
    QProcess process;
    process.start(program, arguments);
    ProcessRun run;
    if (!process.waitForStarted(TimeoutMs))
        return run;
    run.finished = process.waitForFinished(TimeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void MakeFifo(const QString& fileName) { ASSERT_EQ(::mkfifo(QFile::encodeName(fileName).constData(), 0644), 0); }

void MakeLink(const QString& target, const QString& link) { ASSERT_TRUE(QFile::link(target, link)) << link.toStdString(); }

void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What is put in the place of a file a tool reads.
enum class Plant { Fifo, LinkToFifo, LinkToZero, LinkToRandom, Folder, DanglingLink, LinkLoop };

struct PlantCase {
    const char* name;
    Plant plant;
};

void PlantAt(const QString& fileName, Plant plant)
{
    switch (plant) {
    case Plant::Fifo: return MakeFifo(fileName);
    case Plant::LinkToFifo:
        MakeFifo(fileName + ".fifo");
        return MakeLink(fileName + ".fifo", fileName);
    case Plant::LinkToZero: return MakeLink("/dev/zero", fileName);
    case Plant::LinkToRandom: return MakeLink("/dev/urandom", fileName);
    case Plant::Folder: ASSERT_TRUE(QDir().mkpath(fileName)); return;
    case Plant::DanglingLink: return MakeLink(fileName + ".none", fileName);
    case Plant::LinkLoop:
        MakeLink(fileName + ".other", fileName);
        return MakeLink(fileName, fileName + ".other");
    }
}

const QString SortScheme = QStringLiteral(SCHEME_DATA_DIR "/sort_example.txt");
const QString TableLine = "$B(цел)[16] = B16.arr; -> X(цел) = 1";

}  // namespace

// A table file of a test line that is not a regular file is refused as the trainer refuses a table
// file it cannot open, at once: a FIFO is never waited on, a device never read.
TEST(PlantedFiles, FlowrunRefusesATableFileThatIsNotARegularFile)
{
    const PlantCase cases[] = {
        {"a FIFO", Plant::Fifo},           {"a link to a FIFO", Plant::LinkToFifo},
        {"a link to /dev/zero", Plant::LinkToZero}, {"a link to /dev/urandom", Plant::LinkToRandom},
        {"a folder", Plant::Folder},       {"a loop of links", Plant::LinkLoop},
    };
    for (const PlantCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString table = dir.filePath("B16.arr");
        PlantAt(table, c.plant);
        const ProcessRun run = RunProgram(FLOWRUN_PROGRAM, {SortScheme, "--test", TableLine, "--arrays", dir.path()});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "flowrun: " + SortScheme + ": the test line could not be read: Невозможно найти файл " +
                               table + " ! Убедитесь в правильности пути и имени файла.\n");
    }
    // The same table as a regular file, and as a link to one, is read.
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(SCHEME_DATA_DIR "/b16.arr", dir.filePath("values.arr")));
    MakeLink(dir.filePath("values.arr"), dir.filePath("B16.arr"));
    const ProcessRun run = RunProgram(FLOWRUN_PROGRAM, {SortScheme, "--test", TableLine, "--arrays", dir.path(), "--quiet"});
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.err, QString());
    EXPECT_TRUE(run.out.contains("ran to the end")) << run.out.toStdString();
}

// flowtask results reads only regular files of at most 1 MiB (after following a link), and names
// every file it passes over with the reason; the lessons it can read are in the table.
TEST(PlantedFiles, FlowtaskResultsSkipsWhatIsNotAResultsFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QDateTime start(QDate(2024, 5, 14), QTime(9, 0));
    std::optional<ResultsFile> lesson = ResultsFile::Create(folder, "Ким", start);
    ASSERT_TRUE(lesson);
    ASSERT_TRUE(lesson->Append({start.addSecs(60), "Ким", start, "урок.prb", 5, 1, 1, 1, 1, Answer::Correct, 1, 1, 1, 60}));
    struct Planted {
        const char* name;
        Plant plant;
        const char* why;
    };
    const Planted planted[] = {
        {"a.csv", Plant::Fifo, "not a regular file"},
        {"b.csv", Plant::LinkToFifo, "not a regular file"},
        {"c.csv", Plant::LinkToZero, "not a regular file"},
        {"d.csv", Plant::LinkToRandom, "not a regular file"},
        {"e.csv", Plant::Folder, "not a regular file"},
        {"f.csv", Plant::DanglingLink, "no such file"},
        {"g.csv", Plant::LinkLoop, "a loop of symbolic links"},
    };
    QString expected;
    for (const Planted& p : planted) {
        PlantAt(folder.filePath(p.name), p.plant);
        expected += folder.filePath(p.name) + ": skipped: " + p.why + "\n";
    }
    // A file of more than 1 MiB, even of results lines, and one named by bytes that are no text.
    const QByteArray line = ResultCsvLine({start, "Ли", start, "урок.prb", 5, 1, 1, 1, 1, Answer::Correct, 1, 1, 1, 60})
                                .toUtf8() + "\r\n";
    WriteBytes(folder.filePath("h.csv"), line.repeated((1 << 20) / line.size() + 1));
    expected += folder.filePath("h.csv") + ": skipped: larger than 1048576 bytes\n";
    const QByteArray noText = QFile::encodeName(folder.path()) + "/\xFF\xFE.csv";
    const int fd = ::open(noText.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, line.constData(), size_t(line.size())), line.size());
    ::close(fd);
    const QString badName = folder.filePath("\\xFF\\xFE.csv") + ": skipped: its name is not text in the system's encoding\n";

    const ProcessRun run = RunProgram(FLOWTASK_PROGRAM, {"results", dir.path()});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.toStdString(), (badName + expected).toStdString());
    EXPECT_EQ(run.out.toStdString(), "pupil  mark  answered  reached   time  started           task file\n"
                       "Ким       5       1/1        5   1:00  2024-05-14 09:00  урок.prb\n"
                       "1 lesson\n");
}

// A task file that is a FIFO or a device is refused by every command of flowtask at once.
TEST(PlantedFiles, FlowtaskRefusesATaskFileThatIsNotARegularFile)
{
    for (const PlantCase& c : {PlantCase{"a FIFO", Plant::Fifo}, PlantCase{"a link to /dev/zero", Plant::LinkToZero}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString plain = dir.filePath("урок.prb");
        const QString scrambled = dir.filePath("урок.cod");
        PlantAt(plain, c.plant);
        PlantAt(scrambled, c.plant);
        const ProcessRun check = RunProgram(FLOWTASK_PROGRAM, {"check", plain});
        ASSERT_TRUE(check.finished);
        EXPECT_EQ(check.status, 2);
        EXPECT_TRUE(check.out.contains("Невозможно найти файл")) << check.out.toStdString();
        const ProcessRun decode = RunProgram(FLOWTASK_PROGRAM, {"decode", scrambled, dir.filePath("новый.prb")});
        ASSERT_TRUE(decode.finished);
        EXPECT_EQ(decode.status, 2);
        EXPECT_EQ(decode.err.toStdString(), ("flowtask: cannot read " + scrambled + ": not a regular file\n").toStdString());
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("новый.prb")));
    }
}
