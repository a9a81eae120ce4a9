// vertorun of a listing file, as verto_free saves it or a teacher's editor writes it, against the
// interpreter run on the free task's field with the window's recording view: the same final
// position, heading and messages. Then what the tool does with a command line, an endless listing,
// a garbage file and a termination signal.

#include "../recording_run_view.h"
#include "../test_app.h"

#include "grid_executor/interpreter.h"
#include "grid_executor/listing_file.h"
#include "grid_executor/tools/vertorun.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <signal.h>

namespace {

enum class Encoding { Windows1251, Utf8, Utf8WithMark };

struct ListingCase {
    const char* name;
    QStringList body;  // between "НАЧ" and "КОН"
    int status;
    Encoding encoding = Encoding::Windows1251;
};

void PrintTo(const ListingCase& c, std::ostream* out) { *out << c.name; }

QByteArray BytesOf(const QStringList& lines, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1251: return EncodeListing(lines);
    case Encoding::Utf8: return (lines.join("\r\n") + "\r\n").toUtf8();
    case Encoding::Utf8WithMark: return "\xEF\xBB\xBF" + (lines.join("\n") + "\n").toUtf8();
    }
    return {};
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What one call of the tool printed and returned.
struct Printed {
    int status;
    QString out, err;
};

Printed RunTool(const QStringList& arguments)
{
    Printed printed;
    QTextStream out(&printed.out), err(&printed.err);
    printed.status = RunVertorun(arguments, out, err);
    out.flush();
    err.flush();
    return printed;
}

QList<QJsonObject> Events(const QString& printed)
{
    QList<QJsonObject> events;
    for (const QString& line : printed.split('\n', Qt::SkipEmptyParts))
        events << QJsonDocument::fromJson(line.toUtf8()).object();
    return events;
}

class Vertorun : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Vertorun, ReproducesTheWindowsRun)
{
    TestApp();  // the field picture draws text
    const ListingCase& c = GetParam();
    FieldModel field;
    ResetTask(field.Task);
    ClearWalls(field.Task);
    Listing listing;
    BuildSkeleton(listing, field.Task);
    for (qsizetype k = 0; k < c.body.size(); ++k)
        listing.lines.insert(4 + k, c.body[k]);
    QTemporaryDir dir;
    const QString file = dir.filePath("walk.txt");
    WriteFile(file, BytesOf(listing.lines, c.encoding));

    // The window: the free task's field, the executor at its start, the high speed.
    PlaceAtStart(field);
    RecordingRunView view;
    Interpreter window(field, listing, view, view);
    window.SetSpeed(Speed::High);
    window.RunAlgorithm();

    const QString picture = dir.filePath("field.png");
    const Printed printed = RunTool({file, "--json", "--png", picture});
    EXPECT_EQ(printed.status, c.status) << printed.err.toStdString();
    QStringList messages;
    QJsonObject end;
    int lines = 0;
    for (const QJsonObject& e : Events(printed.out)) {
        const QString event = e["event"].toString();
        if (event == "error")
            messages << "Error " + e["text"].toString();
        else if (event == "information")
            messages << "Information " + e["text"].toString();
        else if (event == "end")
            end = e;
        else if (event == "line")
            ++lines;
    }
    EXPECT_EQ(lines, int(view.SelectedLines().size()));
    EXPECT_EQ(messages, view.Messages());
    EXPECT_EQ(end["x"].toInt(), field.Exec.ExecX);
    EXPECT_EQ(end["y"].toInt(), field.Exec.ExecY);
    EXPECT_EQ(end["heading"].toInt(), field.Exec.ExecHeading);
    EXPECT_FALSE(QImage(picture).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Listings, Vertorun,
    ::testing::Values(
        ListingCase{"Walk", {"ШАГ", "ШАГ", "ПОВОРОТ", "ПОВОРОТ", "ПОВОРОТ", "ПРЫЖОК"}, 0},
        ListingCase{"LoopToTheWall", {"ПОКА впереди НЕ стена", "НЦ", "   ШАГ", "КЦ", "ПОВОРОТ"}, 0},
        ListingCase{"IntoTheWall", {"ПОВОРОТ", "ШАГ"}, 1},
        ListingCase{"BranchNeverClosed", {"ЕСЛИ впереди стена", "   ТО", "       ШАГ"}, 1},
        // Saved by a teacher's editor: the same run, not a listing of unknown lines that moves nothing.
        ListingCase{"WalkInUtf8", {"ШАГ", "ШАГ", "ПОВОРОТ", "ПОВОРОТ", "ПОВОРОТ", "ПРЫЖОК"}, 0, Encoding::Utf8},
        ListingCase{"LoopInUtf8WithAMark", {"ПОКА впереди НЕ стена", "НЦ", "   ШАГ", "КЦ"}, 0, Encoding::Utf8WithMark}),
    [](const ::testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

TEST(VertorunCommandLine, SaysWhatItTakesAndRefusesWhatItCannotUse)
{
    TestApp();
    QTemporaryDir dir;
    const QString file = dir.filePath("walk.txt");
    WriteFile(file, EncodeListing({"НАЧ", "КОН"}));
    const struct {
        QStringList arguments;
        int status;
        const char* out;  // a part of what is printed on standard output
        const char* err;  // and on standard error
    } cases[] = {
        {{"--help"}, 0, "Usage: vertorun [options] LISTING", ""},
        {{"-h"}, 0, "--max-steps <N>", ""},
        {{file}, 0, "end: (0, 0) heading 0", ""},
        {{}, 2, "", "vertorun: no listing file\nTry \"vertorun --help\"."},
        {{file, "--fast"}, 2, "", "vertorun: Unknown option 'fast'."},
        {{file, "other.txt"}, 2, "", "vertorun: unexpected argument \"other.txt\""},
        {{file, "--png"}, 2, "", "vertorun: Missing value after '--png'."},
        {{file, "--max-steps", "0"}, 2, "", "--max-steps takes a whole number of at least 1, not \"0\""},
        {{file, "--max-steps", "many"}, 2, "", "--max-steps takes a whole number of at least 1, not \"many\""},
        {{"/no/such/listing.txt"}, 2, "", "vertorun: /no/such/listing.txt: Не удалось открыть файл /no/such/listing.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Printed printed = RunTool(c.arguments);
        EXPECT_EQ(printed.status, c.status);
        EXPECT_TRUE(printed.out.contains(QString::fromUtf8(c.out))) << printed.out.toStdString();
        EXPECT_TRUE(printed.err.contains(QString::fromUtf8(c.err))) << printed.err.toStdString();
    }
}

// Jumps to (1, 0) and back for ever.
const QStringList Endless = {"АЛГОРИТМ ПУТЬ_0", "НАЧ", "ПОКА впереди НЕ стена", "НЦ", "    ПРЫЖОК", "    ПОВОРОТ",
                             "    ПОВОРОТ", "КЦ", "КОН"};

TEST(VertorunRun, TheStepBoundEndsAnEndlessListing)
{
    TestApp();
    QTemporaryDir dir;
    const QString file = dir.filePath("endless.txt");
    WriteFile(file, EncodeListing(Endless));
    const Printed printed = RunTool({file, "--max-steps", "50"});
    EXPECT_EQ(printed.status, 1);
    // Fifty lines with what they did, then nothing of the run but how it ended.
    EXPECT_EQ(printed.out.count(QRegularExpression("^line: ", QRegularExpression::MultilineOption)), 50);
    const QStringList lines = printed.out.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[lines.size() - 3], "    step limit: did not end within 50 steps");
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("    end: ("));
    EXPECT_TRUE(printed.err.contains("endless.txt: did not end within 50 steps (--max-steps)"));

    const QList<QJsonObject> events = Events(RunTool({file, "--json", "--max-steps", "50"}).out);
    ASSERT_GE(events.size(), 2);
    EXPECT_EQ(events[events.size() - 2]["event"].toString(), "step limit");
    EXPECT_EQ(events[events.size() - 2]["steps"].toInt(), 50);
}

// Every character a terminal would act on: controls below the blank, DEL, the C1 controls, and
// the line and paragraph separators.
bool HoldsControls(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c < QChar(0x20) && c != '\n') || (c >= QChar(0x7F) && c <= QChar(0x9F)) || c == QChar(0x2028) ||
               c == QChar(0x2029);
    });
}

TEST(VertorunRun, ControlCharactersOfAGarbageListingArePrintedEscaped)
{
    TestApp();
    QTemporaryDir dir;
    const QString file = dir.filePath("garbage.txt");
    // A terminal's colour and bell, DEL, a NUL, and U+0085 and U+2028 in a UTF-8 file.
    const QString garbage = QString::fromUtf8("ШАГ\x1B[31m\x07\x7F") + QChar(0) + QChar(0x85) + QChar(0x2028) + "x";
    WriteFile(file, (QStringList{"НАЧ", garbage, "КОН"}.join("\n") + "\n").toUtf8());

    const Printed text = RunTool({file});
    EXPECT_EQ(text.status, 0);
    EXPECT_FALSE(HoldsControls(text.out));
    EXPECT_TRUE(text.out.contains("line: 2 ШАГ\\x1B[31m\\x07\\x7F\\x00\\x85\\u2028x\n")) << text.out.toStdString();

    // JSON escapes them the JSON way: the text read back is the line as it stands.
    const Printed json = RunTool({file, "--json"});
    EXPECT_FALSE(HoldsControls(json.out));
    const QList<QJsonObject> events = Events(json.out);
    const auto line = std::find_if(events.begin(), events.end(), [](const QJsonObject& e) { return e["line"].toInt() == 2; });
    ASSERT_NE(line, events.end());
    EXPECT_EQ((*line)["text"].toString(), "2 " + garbage);
}

// The tool itself, stopped by SIGTERM in the middle of an endless run: its output ends with whole
// lines, the last of them the end of the run, and then it ends by the signal.
TEST(VertorunProgram, ATerminationSignalEndsTheRunWithWholeOutput)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("endless.txt");
    WriteFile(file, EncodeListing(Endless));
    QProcess program;
    program.start(VERTORUN_PROGRAM, {file, "--max-steps", "1000000000"});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForReadyRead(10000));  // running
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(program.exitCode(), SIGTERM);  // for a program a signal ended, the signal's number
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QStringList lines = out.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.last(), "");  // the output ends with a whole line
    EXPECT_EQ(lines[lines.size() - 3], "    interrupted: by signal 15");
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("    end: (")) << lines[lines.size() - 2].toStdString();
}

}  // namespace
