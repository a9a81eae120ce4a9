/*
 * Tests the flowtask command, which checks task files and encodes or decodes them, along with the
 * sink that prints its messages and the report behind its check. Most tests write a task file into
 * a temporary folder or take a fixture, run the command through a helper, and compare the exit
 * status and the two captured output streams. Status 0 means success, 1 a check that opened the
 * file but has something to report, and 2 a request refused or a file that could not be taken in.
 * Expected texts include line numbers, so adding or removing a line in a fixture or a built file
 * shifts them.
 */
#include "task_files.h"
#include "tool_run.h"

#include "trainer/tools/flowtask.h"
#include "trainer/tools/task_check.h"
#include "trainer/tools/tool_sink.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// TEST_DATA_DIR must be a macro that expands to a string literal, because it is joined to "/" at
// compile time.
QString Fixture(const QString& name) { return QStringLiteral(TEST_DATA_DIR "/") + name; }

// A file that cannot be opened gives the same empty array as an empty file, so two failed reads
// compare equal. Callers need a further check that something was read.
QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// RunTool receives the command's entry function and returns its exit status with the text of both
// streams, which the tests read as status, out and err.
ToolRun Flowtask(const QStringList& arguments) { return RunTool(RunFlowtask, arguments); }

// The lines of `text` that begin with `prefix`.
QStringList LinesStartingWith(const QString& text, const QString& prefix)
{
    // Splitting at the newline leaves the line ends out of the results, and the matches keep the
    // order in which they were printed.
    QStringList found;
    for (const QString& line : text.split('\n'))
        if (line.startsWith(prefix))
            found << line;
    return found;
}

}  // namespace

TEST(ToolSink, PrintsEachMessageWithItsPlaceAndBreaksItsLines)
{
    // Each \r in the message starts a new output line indented by four spaces. Two in a row
    // therefore leave a line that holds nothing but the indent.
    EXPECT_EQ(FormatToolMessage(MessageKind::Error, "Ошибка!\r\rНет ответа к задаче 1!", "a.prb:7"),
              "a.prb:7: error: Ошибка!\n    \n    Нет ответа к задаче 1!");
    // With an empty place the prefix goes together with its colon, and the line begins at the kind
    // of message.
    EXPECT_EQ(FormatToolMessage(MessageKind::Warning, "Внимание", QString()), "warning: Внимание");

    QString printed;
    QTextStream out(&printed);
    ToolSink sink(out);
    int line = 3;
    sink.setPlace([&line] { return "t.prb:" + QString::number(line); });
    sink.information("один");
    line = 9;
    // No one is there to answer, so the sink says yes by itself and prints that answer below the
    // question.
    EXPECT_TRUE(sink.askYesNo("Заменить?"));
    EXPECT_EQ(printed, "t.prb:3: information: один\nt.prb:9: question: Заменить?\n    -> yes\n");
    // The recorded messages keep kind and text without the place or the answer, so tests can
    // compare them apart from the printed layout.
    const std::vector<RecordedMessage> expected{{MessageKind::Information, "один"}, {MessageKind::Question, "Заменить?"}};
    EXPECT_EQ(sink.messages, expected);
}

TEST(Flowtask, EncodeThenDecodeGivesTheFileBackByteForByte)
{
    QTemporaryDir dir;
    const QString scrambled = dir.filePath("lesson.cod");
    const QString plain = dir.filePath("lesson.prb");
    // The scrambled copy goes to the temporary folder, and the fixture serves as the source only.
    // It remains the reference for the comparison below.
    const ToolRun encoded = Flowtask({"encode", Fixture("lesson.prb"), scrambled});
    EXPECT_EQ(encoded.status, 0) << encoded.err.toStdString();
    const ToolRun decoded = Flowtask({"decode", scrambled, plain});
    EXPECT_EQ(decoded.status, 0) << decoded.err.toStdString();
    EXPECT_EQ(ReadBytes(plain), ReadBytes(Fixture("lesson.prb")));
    // This also guards the comparison above: had both plain reads failed and the scrambled one
    // too, all would be empty and equal, and this line would fail.
    EXPECT_NE(ReadBytes(scrambled), ReadBytes(plain));

    // The scrambled file checks exactly as the plain one, but for its name.
    const ToolRun plainCheck = Flowtask({"check", Fixture("lesson.prb")});
    const ToolRun scrambledCheck = Flowtask({"check", scrambled});
    EXPECT_EQ(scrambledCheck.status, plainCheck.status);
    // The report repeats the file's path in its lines, so the path is exchanged before the two
    // reports are compared as whole texts.
    QString expected = plainCheck.out;
    expected.replace(Fixture("lesson.prb"), scrambled);
    EXPECT_EQ(scrambledCheck.out, expected);
}

// Every refusal says on the error stream what is wrong, and with which file.
TEST(Flowtask, RefusesWhatItCannotDoAndSaysWhy)
{
    QTemporaryDir dir;
    const QString lesson = Fixture("lesson.prb");
    struct Row {
        const char* name;
        QStringList arguments;
        QString err;  // expected among the complaints
    };
    // The files x.cod and lesson.cod are never created in the temporary folder. Their rows still
    // expect a complaint about a name, so that complaint must not depend on the source being
    // readable.
    const Row rows[] = {
        {"no command", {}, "flowtask: no command\n"},
        {"unknown command", {"run", "x.prb"}, "flowtask: unknown command run\n"},
        {"too few arguments", {"encode", "x.prb"}, "flowtask: encode: expected PLAIN SCRAMBLED\n"},
        {"unknown option", {"check", lesson, "--fast"}, "flowtask: Unknown option 'fast'.\n"},
        {"a budget that is no number", {"check", lesson, "--max-steps", "many"},
         "flowtask: --max-steps takes a whole number of at least 1, not \"many\"\n"},
        {"a check option elsewhere", {"encode", lesson, dir.filePath("b.cod"), "--max-file-steps", "5"},
         "flowtask: encode: --max-file-steps is an option of check\n"},
        {"a plain file decoded", {"decode", lesson, dir.filePath("out.prb")},
         "flowtask: " + lesson + ": the scrambled task file to decode must be named *.cod\n"},
        {"a scrambled name encoded", {"encode", dir.filePath("x.cod"), dir.filePath("y.cod")},
         "flowtask: " + dir.filePath("x.cod") + ": the plain task file to encode must be named *.prb\n"},
        {"a scrambled name without COD", {"encode", lesson, dir.filePath("lesson.txt")},
         "flowtask: error: Недопустимое расширение файла тестовых заданий!\n    \n    " + dir.filePath("lesson.txt") +
             "\nflowtask: " + dir.filePath("lesson.txt") + ": the scrambled task file to write must be named *.cod\n"},
        {"a plain name without PRB", {"decode", dir.filePath("lesson.cod"), dir.filePath("lesson.cod.txt")},
         "flowtask: " + dir.filePath("lesson.cod.txt") + ": the plain task file to write must be named *.prb\n"},
        {"a missing source", {"encode", dir.filePath("none.prb"), dir.filePath("none.cod")}, "flowtask: cannot read"},
        {"a check of a missing file", {"check", dir.filePath("none.prb")},
         "flowtask: " + dir.filePath("none.prb") + ": could not be read: Невозможно найти файл " + dir.filePath("none.prb") +
             " ! Убедитесь в правильности пути и имени файла.\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ToolRun run = Flowtask(row.arguments);
        EXPECT_EQ(run.status, 2);
        // Only part of the error stream is compared, since a row may give just the start of a
        // message, as "cannot read" does. The status is the same 2 for every row.
        EXPECT_TRUE(run.err.contains(row.err)) << run.err.toStdString();
    }
    // A refusal must leave no target behind, not even an empty file. These four names are targets
    // from the rows above.
    EXPECT_FALSE(QFile::exists(dir.filePath("lesson.txt")));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.cod")));
    EXPECT_FALSE(QFile::exists(dir.filePath("y.cod")));
    EXPECT_FALSE(QFile::exists(dir.filePath("out.prb")));
}

TEST(Flowtask, HelpShowsEveryCommandAndOption)
{
    // Both spellings must print to the output stream and end with status 0, unlike the refusals.
    for (const char* help : {"--help", "-h"}) {
        const ToolRun run = Flowtask({help});
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.startsWith("usage:\n  flowtask check FILE [--max-steps N] [--max-file-steps N]\n"))
            << run.out.toStdString();
        // The space after N matters: in the usage line N is followed by "]", so these words match
        // only where the option itself is described.
        for (const char* word : {"flowtask encode PLAIN SCRAMBLED", "flowtask decode SCRAMBLED PLAIN",
                                 "--max-steps N ", "(default 1000000)", "--max-file-steps N ", "(default 10000000)"})
            EXPECT_TRUE(run.out.contains(word)) << word;
    }
}

// Messages about the whole file, met before any line was read, are placed at its name alone.
TEST(Flowtask, PlacesWithoutALineAreTheFileNameAlone)
{
    QTemporaryDir dir;
    // Opening for writing creates the file with no bytes, and the temporary QFile closes it at the
    // end of the statement.
    QFile(dir.filePath("empty.prb")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteTextFile(dir.filePath("lesson.txt"), {"$B5"}));
    struct Row {
        QString file;
        QStringList lines;  // the first lines of the report
    };
    const Row rows[] = {
        {dir.filePath("none.prb"), {dir.filePath("none.prb") + ": error: Невозможно найти файл"}},
        {dir.filePath("empty.prb"), {dir.filePath("empty.prb") + ": error: Пустой файл!"}},
        {dir.filePath("lesson.txt"),
         {dir.filePath("lesson.txt") + ": error: Недопустимое расширение файла тестовых заданий!", "    ",
          "    " + dir.filePath("lesson.txt"), dir.filePath("lesson.txt") + ": error: Файл тестовых заданий не открыт !"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        const ToolRun run = Flowtask({"check", row.file});
        EXPECT_EQ(run.status, 2);
        // As many leading lines as the row lists are taken and compared whole, so for lesson.txt
        // the message's four lines must come first and in this order.
        EXPECT_EQ(run.out.split('\n').mid(0, row.lines.size()), row.lines) << run.out.toStdString();
        // A line counter still at zero must not appear in the place, as it would in "empty.prb:0".
        EXPECT_FALSE(run.out.contains(row.file + ":0")) << run.out.toStdString();
    }
}

// A question without variants: the lesson, asked for its first variant, shows its own message; the
// check's summary follows.
TEST(Flowtask, AQuestionWithoutVariantsShowsTheLessonsMessage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("task.prb");
    struct Row {
        const char* name;
        QStringList secondQuestion;  // the lines between question 1 and the block's end
        QString message;             // the lesson's, after the file's name
    };
    const Row rows[] = {
        {"no sub-block", {}, "    \n    Отсутствует подблок заданий\n    для вопроса 2."},
        {"an empty sub-block", {"^SB2"}, "    \n    Вопрос 2 не найден."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The header promises two questions, but only question 1 gets a variant. The row's lines
        // fill the spot where question 2 would be.
        const QStringList lines = QStringList{"$B5", "#Время = 1:00", "#N = 2", "#K = 1", "^SB1"} +
                                  VariantLines({OneTest()}, AddingScheme()) + row.secondQuestion + QStringList{"$E5"};
        ASSERT_TRUE(WriteTextFile(file, lines));
        const ToolRun run = Flowtask({"check", file});
        EXPECT_EQ(run.status, 1);
        // Lines are counted from 1, so the number of the last line, $E5, equals the size of the
        // list.
        const QString end = QString::number(lines.size());  // the reader stops at the block's end
        EXPECT_TRUE(run.out.contains(file + ":" + end + ": error: Ошибка в записи файла заданий\n    " + file + "\n" +
                                     row.message + "\n" + file + ": check: mark 5, question 2 has no variant\n"))
            << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("   5         2        1     0      0      no  unreadable\n")) << run.out.toStdString();
    }
}

// A test line's run that takes all its steps did not end: the variant fails. The whole file's
// steps are shared: the line that meets their end, and every variant after it, is not checked.
TEST(Flowtask, CheckBoundsEachRunAndTheWholeFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("task.prb");
    // The adding scheme ends by itself and passes. The endless one uses up whatever bound it gets,
    // which makes the spending of steps predictable.
    const QStringList adding = VariantLines({OneTest()}, AddingScheme());
    const QStringList endless = VariantLines({OneTest()}, EndlessScheme());
    const QStringList endless3 = VariantLines({OneTest(), OneTest(), OneTest()}, EndlessScheme());
    struct Row {
        const char* name;
        std::vector<QStringList> variants;
        QStringList options;
        QStringList reported;  // the lines placed in the file, each after its variant's number
        QStringList results;   // of the table, in order
    };
    // In the last row, variant 2 and the first test of variant 3 take 1000 steps each. At most 500
    // of the 2500 remain, less than a full run, so test 2 of variant 3 meets the end of the shared
    // steps. Variant 3 still counts as FAIL because its first test had already failed, while
    // variants 4 and 5 are not checked.
    const Row rows[] = {
        {"the default bound of a test line", {endless}, {}, {"1: test 1: FAIL, did not end within 1000000 steps"}, {"FAIL"}},
        {"a bound of its own",
         {adding, endless},
         {"--max-steps", "1000"},
         {"1: test 1: pass", "2: test 1: FAIL, did not end within 1000 steps"},
         {"pass", "FAIL"}},
        {"the whole file's steps spent",
         {adding, endless, endless3, adding, endless},
         {"--max-steps", "1000", "--max-file-steps", "2500"},
         {"1: test 1: pass", "2: test 1: FAIL, did not end within 1000 steps",
          "3: test 1: FAIL, did not end within 1000 steps",
          "3: test 2: not checked, the 2500 steps for the whole file are spent",
          "3: test 3: not checked, the 2500 steps for the whole file are spent",
          "3: check: the 2500 steps for the whole file are spent; the correct schemes of the variants after this "
          "one are not run"},
         {"pass", "FAIL", "FAIL", "not checked", "not checked"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QStringList lines = BlockLines(5, row.variants);
        ASSERT_TRUE(WriteTextFile(file, lines));
        // Line numbers are worked out from the built lines, so the rows stay valid when the
        // helpers' schemes change in length.
        QStringList expected;  // each variant's number turned into the line of its "%"
        for (const QString& reported : row.reported) {
            int variant = reported.section(':', 0, 0).toInt();
            int line = 0;
            while (variant > 0)
                variant -= lines[line++] == "%";
            expected << file + ":" + QString::number(line) + reported.mid(reported.indexOf(':'));
        }
        const ToolRun run = Flowtask(QStringList{"check", file} + row.options);
        EXPECT_EQ(run.status, 1);
        // The first matching line is the summary of the mark, which the rows do not list, so it is
        // dropped. Joining the lines makes a failure print both texts in full.
        EXPECT_EQ(LinesStartingWith(run.out, file + ":").mid(1).join('\n'), expected.join('\n'));
        QStringList results;
        // Only the length of this sample row counts, not its values. The columns have a fixed
        // width, so cutting that many characters leaves the result alone, also for rows with a
        // two-digit line.
        for (const QString& line : LinesStartingWith(run.out, "   5"))
            results << line.mid(QString("   5         1        1     6      1     yes  ").size());
        EXPECT_EQ(results.join('|'), row.results.join('|'));
    }
}

// The fixture holds sound, faulty and schemeless variants, so one run covers the placed messages,
// the echoed test line, the table and the totals.
TEST(Flowtask, CheckReportsEveryMessageOnItsLine)
{
    const QString file = Fixture("lesson.prb");
    const ToolRun run = Flowtask({"check", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QString());
    const QStringList messages = LinesStartingWith(run.out, file + ":");
    const QStringList expected{
        file + ": mark 5: time for a task 3:00, questions 2, needed for the mark 2",
        file + ":7: test 1: pass",
        file + ":7: test 2: pass",
        file + ":26: error: Ошибка в записи типа переменной X !",
        file + ":26: error: Ошибка в файле заданий.",
        file + ":26: error: Ошибка в файле заданий.",
        file + ":36: error: Ошибка:   N = 12 !",
        file + ": mark 4: time for a task 5:00, questions 1, needed for the mark 1",
    };
    EXPECT_EQ(messages, expected) << run.out.toStdString();
    // This echoed test line is indented and does not begin with the file's name, so the list above
    // cannot contain it and it is looked up separately.
    EXPECT_TRUE(run.out.contains("    X(int) = 1; Y(цел) = 2; -> Z(цел) = 3\n"));

    const QStringList table = LinesStartingWith(run.out, "   ");
    const QStringList rows{
        "   5         1        1     7      2     yes  pass",
        "   5         1        2    23      1      no  faulty",
        "   5         2        1    28      1      no  no scheme",
        "   4         1        1    39      1      no  no scheme",
    };
    // The newline after each row pins the end of the result, so a longer word that begins the same
    // way would not match.
    for (const QString& row : rows)
        EXPECT_TRUE(run.out.contains(row + "\n")) << row.toStdString() << "\n" << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("4 variants, 4 messages, 0 findings\n"));
}

// A runner passed in takes the place of the real execution, which lets the test see which variants
// reach it and choose their outcome.
TEST(TaskCheck, ARunnerDecidesEachVariantWithACorrectScheme)
{
    QString printed;
    QTextStream out(&printed);
    std::vector<QStringList> seen;
    const VariantRunner runner = [&seen](const VariantToRun& run, CheckSink&) {
        seen.push_back(run.Variant.TestLines);
        // The variant's helper file must already be in the work folder when the runner is called,
        // so the check is made here and not after the run.
        EXPECT_TRUE(QFile::exists(run.WorkFolder.filePath("$$HelpSch.txt")));
        // The first variant has two test lines and is declared Failed here, although it passes in
        // a real run. The FAIL in the report can thus only come from the runner.
        return VariantOutcome{run.Variant.TestLines.size() == 2 ? VariantResult::Failed : VariantResult::Passed, 1};
    };
    const TaskCheckReport report = CheckTaskFile(Fixture("lesson.prb"), out, runner);
    // Of the four variants in the fixture just one has a correct scheme, so there is one call. The
    // assertion stops the test before the first element is read from an empty list.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].front(), "X(цел) = 1; Y(цел) = 2; -> Z(цел) = 3");
    ASSERT_EQ(report.Variants.size(), 4u);
    EXPECT_EQ(report.Variants[0].Result, VariantResult::Failed);
    EXPECT_TRUE(printed.contains("yes  FAIL\n"));
    EXPECT_EQ(CheckExitStatus(report), 1);

    // The exit status is also tested on a report built by hand. A variant without a scheme does
    // not spoil status 0, but one whose scheme was not run does.
    TaskCheckReport clean;
    clean.Opened = true;
    clean.Variants = {VariantReport{5, 1, 1, 7, 1, true, VariantResult::Passed},
                      VariantReport{5, 1, 2, 9, 1, false, VariantResult::NoScheme}};
    EXPECT_EQ(CheckExitStatus(clean), 0);
    clean.Variants[0].Result = VariantResult::NotRun;
    EXPECT_EQ(CheckExitStatus(clean), 1);
}

TEST(TaskCheck, AnyFileEndsWithAReportAndNoCrash)
{
    QTemporaryDir dir;
    struct Row {
        const char* name;
        QByteArray bytes;
        QString finding;
    };
    // As 37 is odd, the product modulo 256 takes every byte value once before it repeats: 0, 37,
    // 74 and so on. The file therefore contains zero bytes, control characters and line ends at
    // odd places.
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary += char((i * 37) % 256);
    // Two variants above the limit are followed by a block for another mark, so the check has to
    // stop inside the first block with more still to come. The message names variant 501, the
    // first one left out.
    QByteArray manyVariants = "$B5\r\n#T = 1:00\r\n#N = 1\r\n#K = 1\r\n^SB1\r\n" +
                              QByteArray("%\r\np\r\n@\r\nX(\xf6\xe5\xeb) = 1; -> X(\xf6\xe5\xeb) = 1\r\n").repeated(MaxCheckedVariants + 2) +
                              "$E5\r\n$B4\r\n#T = 1:00\r\n#N = 1\r\n#K = 1\r\n^SB1\r\n%\r\np\r\n@\r\nt\r\n$E4\r\n";
    const Row rows[] = {
        {"binary", binary, "no block of a mark"},
        {"too many variants", manyVariants,
         ": check: more than 500 variants; the rest from mark 5, question 1, variant 501 on are not checked\n"},
        {"a block that never ends", "$B5\r\n#T = 1:00\r\n#N = 1\r\n#K = 1\r\n^SB1\r\n%\r\n", ""},
        {"a question without variants", "$B5\r\n#T = 1:00\r\n#N = 2\r\n#K = 1\r\n^SB1\r\n%\r\na\r\n@\r\nt\r\n^SB2\r\n$E5\r\n",
         "mark 5, question 2 has no variant"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = dir.filePath("task.prb");
        // All rows share one file name. Truncating removes the bytes of the row before, which may
        // be longer, and closing the file writes everything out before the command reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(row.bytes);
        f.close();
        const ToolRun run = Flowtask({"check", file});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.contains(row.finding)) << run.out.toStdString();
    }

    const QString huge = dir.filePath("huge.prb");
    QFile f(huge);
    // Resizing gives the file its length without writing the content. The limit plus one is
    // 1048577 bytes, the smallest size that must be turned away, and it ends with status 2 and not
    // 1.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(MaxCheckedFileBytes + 1));
    f.close();
    const ToolRun run = Flowtask({"check", huge});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.contains(huge + ": check: the file holds 1048577 bytes")) << run.out.toStdString();
}

// A correct scheme that leaves the expected value undefined fails with "...", as the value windows
// show an undefined value, never with the marker the store keeps.
TEST(Flowtask, AnUndefinedResultIsShownAsTheWindowsShowIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("undefined.prb");
    QStringList scheme = AddingScheme();
    // With the assignment redirected to X, nothing in the scheme gives Y a value, while the test
    // line still expects Y = 2.
    scheme.replaceInStrings("Y := X + 1", "X := X + 1");
    ASSERT_TRUE(WriteTextFile(file, BlockLines(5, {VariantLines({OneTest()}, scheme)})));
    const ToolRun run = Flowtask({"check", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(": test 1: FAIL, Y = ..., expected 2\n")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("1E20")) << run.out.toStdString();
}

// Three variants of one question, the second with a correct scheme that subtracts: exactly it fails,
// on both its test lines, with what it gave and what the line expects.
TEST(Flowtask, CheckFindsTheVariantWhoseCorrectSchemeIsWrong)
{
    const QString file = Fixture("wrong_scheme.prb");
    const ToolRun run = Flowtask({"check", file});
    EXPECT_EQ(run.status, 1);
    // The prefix includes the line number, so only the second variant's lines are compared.
    // Numbers that add up to 3 but subtract to -1 are 1 and 2; for -7 they are -2 and 5.
    EXPECT_EQ(LinesStartingWith(run.out, file + ":22:"),
              QStringList({file + ":22: test 1: FAIL, Z = -1, expected 3", file + ":22: test 2: FAIL, Z = -7, expected 3"}));
    EXPECT_EQ(LinesStartingWith(run.out, "   5"),
              QStringList({"   5         1        1     7      2     yes  pass",
                           "   5         1        2    22      2     yes  FAIL",
                           "   5         1        3    37      2     yes  pass"}));
    // Failed schemes count neither as messages nor as findings, so both totals are 0 although the
    // exit status is 1.
    EXPECT_TRUE(run.out.contains("3 variants, 0 messages, 0 findings\n"));
}

// A correct scheme that meets a fault fails, with the message box placed at the variant's line and
// the block that showed it.
TEST(Flowtask, CheckFailsACorrectSchemeThatShowsAMessage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("loop.prb");
    // The test line sets X to 1, so X / (X - 1) divides by zero. That assignment is the fourth of
    // the five block lines, hence [4,1] in the message, and the variant's "%" is the sixth line of
    // the file, hence the place :6.
    const QStringList lines{"$B5", "#Время = 1:00", "#N = 1", "#K = 1", "^SB1", "%", "Задача.", "@",
                            "X(цел) = 1; -> X(цел) = 1", "@", "#LastBlRow = 5", "#LastBlCol = 1",
                            "1\\ \\ 0\\ 0\\\\", "7\\ Цел X;  Вещ  ;\\ 0\\ 0\\\\", "3\\ X\\ 0\\ 0\\\\",
                            "5\\ X := X / (X - 1)\\ 0\\ 0\\\\", "2\\ \\ 0\\ 0\\\\", "!", "$E5"};
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The Cyrillic text is written as windows-1251 bytes with CR LF line ends, and the file is
    // closed before the check so that nothing stays in the buffer.
    out.write(QStringEncoder("windows-1251").encode(lines.join("\r\n") + "\r\n"));
    out.close();
    const ToolRun run = Flowtask({"check", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(file + ":6: error: [4,1] ")) << run.out.toStdString();
    // The message box alone decides the failure: the report gives it as the reason in place of a
    // comparison of X with its expected value.
    EXPECT_TRUE(run.out.contains(file + ":6: test 1: FAIL, a message box was shown\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("yes  FAIL\n"));
}
