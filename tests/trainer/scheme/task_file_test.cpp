/*
 * Builds small task files from line lists and checks what TaskFile reads from them. A file holds
 * one block for each mark, a block holds questions, and a question holds variants with a problem
 * text, test lines and at times a correct scheme. ReadMarkBlock reads the header and counts the
 * variants, ReadQuestion fetches one variant and splits its scheme into the work folder, and both
 * report through the sink. Faults in header values are replaced by defaults and reading goes on,
 * while faults in the structure give no result. The last tests cover the scrambled form, which
 * TaskFile reads under the extension .cod.
 */
#include "test_files.h"
#include "trainer/scheme/scrambled_text.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/work_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString NotOpened = "Файл тестовых заданий не открыт !";
const QString TimeFault = "Ошибка в записи времени выполнения\rодного задания!";
const QString Incomplete = "Ошибка ввода данных!\r\rНеполный список параметров в файле.";

RecordedMessage Error(const QString& text) { return {MessageKind::Error, text}; }
RecordedMessage Warning(const QString& text) { return {MessageKind::Warning, text}; }

QString FileFault(const QString& file, const QString& what) { return "Ошибка в записи файла заданий\r" + file + "\r\r" + what; }

// A linear scheme of one column: begin, the given blocks, end.
QStringList Scheme(const QStringList& cells)
{
    // The row count includes the begin and end blocks added here, so four cells give 6. It has to
    // match the rows that follow, or the scheme would be refused.
    QStringList lines{"#LastBlRow = " + QString::number(cells.size() + 2), "#LastBlCol = 1", "1\\ \\ 0\\ 0\\\\"};
    for (const QString& cell : cells)
        lines << cell;
    return lines << "2\\ \\ 0\\ 0\\\\";
}

// The header lines of a block, then its question sub-blocks as given.
QStringList Block(int mark, const QStringList& header, const QStringList& body)
{
    return QStringList{"$B" + QString::number(mark)} + header + body + QStringList{"$E" + QString::number(mark)};
}

// A percent line opens the variant, the first "@" ends the problem text, a second "@" opens the
// scheme and "!" closes it. Without a scheme the test lines run up to the next marker.
QStringList Variant(const QString& problem, const QStringList& tests, const QStringList& scheme = {})
{
    QStringList lines{"%", problem, "@"};
    lines += tests;
    if (!scheme.isEmpty())
        lines << "@" << scheme << "!";
    return lines;
}

class TaskFileTest : public ::testing::Test {
protected:
    // Returns the full path, which the messages contain. Calls with the default name replace the
    // same file, so a table of cases can reuse one expected path.
    QString Write(const QStringList& lines, const QString& name = "task.prb")
    {
        const QString fileName = dir.filePath(name);
        WriteLines(fileName, lines);
        return fileName;
    }

    // Opens a new TaskFile for every call, so no reading position or header is left over from the
    // case before.
    std::optional<MarkBlock> ReadBlock(const QStringList& lines, int mark = 5)
    {
        TaskFile task(Write(lines));
        return task.ReadMarkBlock(mark, sink);
    }

    // Passes the fixture's folder and scheme state along. The scheme files and the procedure table
    // of a variant therefore stay behind for the test to look at after the TaskFile is gone.
    std::optional<TaskVariant> ReadVariant(const QString& fileName, int mark, int question, int variant)
    {
        TaskFile task(fileName);
        return task.ReadQuestion(mark, question, variant, folder, scheme, sink);
    }

    QTemporaryDir dir;
    QDir folder{dir.path()};
    SchemeState scheme;
    RecordingSink sink;
};

// A sample with two marks: mark 4 with two questions (2 and 1 variants), mark 5 with one.
QStringList SampleTask()
{
    const QStringList sum = Scheme({"7\\ Цел X, Y, Z;  Вещ  ;\\ 0\\ 0\\\\", "3\\ X, Y\\ 0\\ 0\\\\",
                                    "5\\ Z := X+Y\\ 0\\ 0\\\\", "4\\ Z\\ 0\\ 0\\\\"});
    // Two lines stand before the first block marker and have to be passed over by the reader.
    QStringList lines{"Задания к уроку", ""};
    lines += Block(4, {"#Время = 2:30", "#N = 2", "#K = 1"},
                   QStringList{"^SB1"} + Variant("Найти сумму", {"X(цел) = 1; Y(цел) = 2; -> Z(цел) = 3"}, sum) +
                       Variant("Найти сумму", {"X(цел) = 2; Y(цел) = 2; -> Z(цел) = 4", "X(цел) = 0; Y(цел) = 0; -> Z(цел) = 0"}) +
                       QStringList{"^SB2"} + Variant("Вторая\tзадача", {"A(вещ) = 1; -> B(вещ) = 1"}));
    lines += Block(5, {"#Время = 1:00", "#N = 1", "#K = 1"}, QStringList{"^SB1"} + Variant("Одна", {"X(цел) = 1; -> X(цел) = 1"}));
    return lines;
}

}  // namespace

TEST_F(TaskFileTest, TheExtensionNamesTheFormat)
{
    struct Row {
        QString name;
        std::optional<TaskFileFormat> format;
    };
    // The case of the letters does not count, but every dot in the file name does: "task.v2.prb"
    // has the extension "v2.prb" and is refused. For a refused name the result holds no value and
    // the message repeats the name as it was given.
    const Row rows[] = {
        {"task.prb", TaskFileFormat::Plain},
        {"TASK.PRB", TaskFileFormat::Plain},
        {"task.Cod", TaskFileFormat::Scrambled},
        {"/lessons/урок.7/task.cod", TaskFileFormat::Scrambled},  // a dotted folder is no extension
        {"task.txt", std::nullopt},
        {"task", std::nullopt},
        {"task.v2.prb", std::nullopt},  // the extension is all after the name's first "."
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        sink.clear();
        EXPECT_EQ(TaskFileKind(row.name, sink), row.format);
        if (row.format)
            EXPECT_TRUE(sink.messages.empty());
        else
            EXPECT_EQ(sink.single(), "Недопустимое расширение файла тестовых заданий!\r\r" + row.name);
    }
}

TEST_F(TaskFileTest, AFileOfAnotherExtensionIsNotOpened)
{
    const QString fileName = Write(SampleTask(), "task.txt");
    TaskFile task(fileName);
    EXPECT_FALSE(task.ReadMarkBlock(4, sink));
    EXPECT_FALSE(task.ReadQuestion(4, 1, 1, folder, scheme, sink));
    const RecordedMessage refused = Error("Недопустимое расширение файла тестовых заданий!\r\r" + fileName);
    // Each of the two calls tries to open the file again and reports afresh. The reason comes
    // first, followed by the general message that the file is not open.
    const std::vector<RecordedMessage> expected{refused, Error(NotOpened), refused, Error(NotOpened)};
    EXPECT_EQ(sink.messages, expected);
}

TEST_F(TaskFileTest, MissingAndEmptyFilesAreReported)
{
    TaskFile missing(dir.filePath("missing.prb"));
    // A missing file gives its own message alone, without the general one that follows a wrong
    // extension. The empty file below behaves the same way.
    EXPECT_FALSE(missing.ReadMarkBlock(5, sink));
    EXPECT_EQ(sink.single(), "Невозможно найти файл\r" + dir.filePath("missing.prb") +
                                 " !\r\rУбедитесь в правильности пути и имени файла.");
    sink.clear();
    TaskFile empty(Write({}, "empty.prb"));
    EXPECT_FALSE(empty.ReadMarkBlock(5, sink));
    EXPECT_EQ(sink.single(), "Пустой файл!\r" + dir.filePath("empty.prb"));
}

TEST_F(TaskFileTest, TheHeaderOfABlockWithItsDefaults)
{
    // One case: the header lines, the values they must lead to, and the messages in the order in
    // which they come.
    struct Row {
        const char* name;
        QStringList header;
        TaskHeader expected;
        std::vector<RecordedMessage> messages;
    };
    const QString noColon = "Ошибка в записи времени!\r\rВремя = 5\r\rОтсутствует знак : между значениями\rминут и секунд.";
    // Minutes and seconds are rounded before the range is checked: 1.6 and 29.5 become 2:30, but
    // 59.5 becomes 60 and is refused. A bad time gives its own message and then TimeFault, and
    // falls back to 30 seconds; an empty time does so in silence. N may be 1 to 9 and falls back
    // to 1. K falls back to N when it is larger or missing, so the case with N = 3 and K = 5 ends
    // with 3 and 3.
    const Row rows[] = {
        {"all given", {"#Время = 2:30", "#N = 3", "#K = 2"}, {QTime(0, 2, 30), 3, 2}, {}},
        {"parts trimmed and rounded", {"#Время =  1.6 : 29.5", "#N = 9", "#K = 9"}, {QTime(0, 2, 30), 9, 9}, {}},
        {"a missing time is 30 seconds", {"#Время =", "#N = 2", "#K = 1"}, {QTime(0, 0, 30), 2, 1}, {}},
        {"no colon", {"#Время = 5", "#N = 2", "#K = 1"}, {QTime(0, 0, 30), 2, 1}, {Error(noColon), Error(TimeFault)}},
        {"minutes not a number",
         {"#Время = две:10", "#N = 2", "#K = 1"},
         {QTime(0, 0, 30), 2, 1},
         {Error("Ошибка в записи минут!\r\rМинуты = две"), Error(TimeFault)}},
        {"minutes out of range",
         {"#Время = 60:00", "#N = 2", "#K = 1"},
         {QTime(0, 0, 30), 2, 1},
         {Error("Ошибка в записи минут!\rМинуты = 60\r\rЗначение минут должно принадлежать\rинтервалу от 0 до 59."),
          Error(TimeFault)}},
        {"seconds not a number",
         {"#Время = 1:", "#N = 2", "#K = 1"},
         {QTime(0, 0, 30), 2, 1},
         {Error("Ошибка в записи секунд!\r\rСекунвы = "), Error(TimeFault)}},
        {"seconds rounded out of range",
         {"#Время = 0:59.5", "#N = 2", "#K = 1"},
         {QTime(0, 0, 30), 2, 1},
         {Error("Ошибка в записи секунд!\rСекунды = 59.5\r\rЗначение секунд должно принадлежать\rинтервалу от 0 до 59."),
          Error(TimeFault)}},
        {"twelve questions fall back to one",
         {"#Время = 1:00", "#N = 12", "#K = 1"},
         {QTime(0, 1, 0), 1, 1},
         {Error("Ошибка:   N = 12 !\r\rЧисло контрольных вопросов\rдолжно принадлежать интервалу [1,9).")}},
        {"no questions",
         {"#Время = 1:00", "#N = 0", "#K = 1"},
         {QTime(0, 1, 0), 1, 1},
         {Error("Ошибка:   N = 0 !\r\rЧисло контрольных вопросов\rдолжно принадлежать интервалу [1,9).")}},
        {"N not a number",
         {"#Время = 1:00", "#N = много", "#K = 1"},
         {QTime(0, 1, 0), 1, 1},
         {Error("Ошибка при вводе параметра N !"), Error("Ошибка в записи числа\rконтрольных вопросов!")}},
        {"K above N",
         {"#Время = 1:00", "#N = 3", "#K = 5"},
         {QTime(0, 1, 0), 3, 3},
         {Error("Ошибка:   N = 5 !\r\rЧисло контрольных вопросов,\rнеобходимых для текущей оценки,\rдолжно "
                "принадлежать интервалу [1,3).")}},
        {"K without a value",
         {"#Время = 1:00", "#N = 4", "#K ="},
         {QTime(0, 1, 0), 4, 4},
         {Error("Отсутствует значение параметра K "), Error(Incomplete),
          Error("Ошибка в записи числа\rконтрольных вопросов,\rнеобходимых для текущей оценки!")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sink.clear();
        // One question is enough for every row. Even with N = 9 the absent questions give no
        // message here, since this call only counts what it finds.
        const std::optional<MarkBlock> block = ReadBlock(Block(5, row.header, {"^SB1", "%", "задача", "@", "$E5"}));
        // A bad header value must not cost the block, so a result is required in every case, also
        // in those with messages.
        ASSERT_TRUE(block);
        EXPECT_EQ(block->Header, row.expected);
        EXPECT_EQ(sink.messages, row.messages);
    }
}

TEST_F(TaskFileTest, VariantsAreCountedPerQuestion)
{
    const QString fileName = Write(SampleTask());
    TaskFile task(fileName);
    // One TaskFile serves all the reads of this test. ListMarks still finds mark 4 after block 5
    // has been read, so each call has to search from the top of the file.
    const std::optional<MarkBlock> four = task.ReadMarkBlock(4, sink);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->Header, (TaskHeader{QTime(0, 2, 30), 2, 1}));
    EXPECT_EQ(four->VariantCounts[1], 2);
    EXPECT_EQ(four->VariantCounts[2], 1);
    const std::optional<MarkBlock> five = task.ReadMarkBlock(5, sink);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->VariantCounts[1], 1);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(task.ListMarks(sink), (std::vector<int>{4, 5}));
    // An unreadable file gives no value at all, which keeps it apart from a file in which no marks
    // were found.
    EXPECT_FALSE(TaskFile(dir.filePath("missing.prb")).ListMarks(sink));
}

TEST_F(TaskFileTest, AfterAFallBackToOneQuestionOnlyTheFirstIsCounted)
{
    // N = 12 is out of range and becomes 1. The second question has three variants that would be
    // easy to count, but it lies beyond the corrected number, so its count stays 0.
    const std::optional<MarkBlock> block =
        ReadBlock(Block(5, {"#Время = 1:00", "#N = 12", "#K = 1"},
                        {"^SB1", "%", "a", "@", "%", "b", "@", "^SB2", "%", "c", "@", "%", "d", "@", "%", "e", "@"}));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Header.QuestionCount, 1);
    EXPECT_EQ(block->VariantCounts[1], 2);
    EXPECT_EQ(block->VariantCounts[2], 0);
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST_F(TaskFileTest, BlockFaults)
{
    // ReadBlock writes under the same default name, so this path is the one that appears in the
    // messages.
    const QString fileName = dir.filePath("task.prb");
    struct Row {
        const char* name;
        QStringList lines;
        int mark;
        QString message;
    };
    // The second case has both questions complete and lacks only the closing marker. It is still
    // refused, because the end of the block is required and is not taken from the end of the file.
    const Row rows[] = {
        {"no block for the mark", SampleTask(), 3, FileFault(fileName, "Отсутствует блок заданий\rдля отметки 3")},
        {"no end of the block",
         {"$B5", "#Время = 1:00", "#N = 2", "#K = 1", "^SB1", "%", "a", "@", "^SB2", "%", "b", "@"},
         5,
         FileFault(fileName, "Отсутствует конец блока заданий\rдля отметки 5")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sink.clear();
        EXPECT_FALSE(ReadBlock(row.lines, row.mark));
        EXPECT_EQ(sink.single(), row.message);
    }
}

TEST_F(TaskFileTest, AVariantGivesItsProblemTextTestLinesAndScheme)
{
    const QString fileName = Write(SampleTask());
    struct Row {
        int mark, question, variant;
        QString problem;
        QStringList tests;
        bool scheme;
    };
    // The marks, questions and variants are chosen so that a wrong count at any level would fetch
    // another text or other test lines. Only the first variant has a scheme, so the flag must be
    // false again for the second. The tab within the third problem text has to be kept.
    const Row rows[] = {
        {4, 1, 1, " Найти сумму", {"X(цел) = 1; Y(цел) = 2; -> Z(цел) = 3"}, true},
        {4, 1, 2, " Найти сумму", {"X(цел) = 2; Y(цел) = 2; -> Z(цел) = 4", "X(цел) = 0; Y(цел) = 0; -> Z(цел) = 0"}, false},
        {4, 2, 1, " Вторая\tзадача", {"A(вещ) = 1; -> B(вещ) = 1"}, false},
        {5, 1, 1, " Одна", {"X(цел) = 1; -> X(цел) = 1"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mark << "/" << row.question << "/" << row.variant);
        const std::optional<TaskVariant> variant = ReadVariant(fileName, row.mark, row.question, row.variant);
        ASSERT_TRUE(variant);
        EXPECT_EQ(variant->ProblemText, row.problem);
        EXPECT_EQ(variant->TestLines, row.tests);
        EXPECT_EQ(variant->HasCorrectScheme, row.scheme);
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(TaskFileTest, ProblemTextLinesAreJoinedEachAfterABlank)
{
    // The empty line adds nothing, not even a blank, so a single blank stands between the two
    // sentences. The first line gets its blank too, which is why the problem texts in these tests
    // begin with one.
    const QString fileName =
        Write(Block(5, {"#Время = 1:00", "#N = 1", "#K = 1"}, {"^SB1", "%", "Даны X и Y.", "", "Найти Z.", "@", "X(цел) = 1; -> Z(цел) = 1"}));
    const std::optional<TaskVariant> variant = ReadVariant(fileName, 5, 1, 1);
    ASSERT_TRUE(variant);
    EXPECT_EQ(variant->ProblemText, " Даны X и Y. Найти Z.");
}

TEST_F(TaskFileTest, TheCorrectSchemeIsSplitIntoItsFiles)
{
    // The procedure follows the main scheme directly within the same part of the variant. The "#"
    // line at its head is what separates the two when they are split.
    const QStringList main = Scheme({"7\\ Цел X, S;  Вещ  ;\\ 0\\ 0\\\\", "8\\ Sum(Вход: Цел X; Выход: Цел S)\\ 0\\ 0\\\\"});
    const QStringList procedure{"#LastBlRow = 3", "#LastBlCol = 1", "17\\ Sum(Вход: Цел X; Выход: Цел S)\\ 0\\ 0\\\\",
                                "5\\ S := X+1\\ 0\\ 0\\\\", "18\\ \\ 0\\ 0\\\\"};
    const QString fileName = Write(Block(5, {"#Время = 1:00", "#N = 1", "#K = 1"},
                                         QStringList{"^SB1"} + Variant("Сумма", {"X(цел) = 1; -> S(цел) = 2"}, main + procedure)));
    const std::optional<TaskVariant> variant = ReadVariant(fileName, 5, 1, 1);
    ASSERT_TRUE(variant);
    EXPECT_TRUE(variant->HasCorrectScheme);
    // Lines are counted from 1 through the whole file. The block marker, three header lines and
    // the question marker take 1 to 5, so the percent line is 6. The text and the "@" follow, the
    // test line is 9, the second "@" is 10 and the scheme begins at 11.
    EXPECT_EQ(variant->Line, 6);
    EXPECT_EQ(variant->TestLineNumbers, QList<int>{9});
    EXPECT_EQ(variant->SchemeLine, 11);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(ReadLinesOf(MainSchemeFile(folder)), main);
    EXPECT_EQ(ReadLinesOf(ProcSchemeFile(folder, 1)), procedure);
    ASSERT_EQ(scheme.ProcCount, 1);
    EXPECT_EQ(scheme.ProcTable[1].Header, "Sum(Вход: Цел X; Выход: Цел S)");

    // The next variant read without a scheme leaves no procedures behind.
    const QString plain = Write(SampleTask(), "plain.prb");
    ASSERT_TRUE(ReadVariant(plain, 5, 1, 1));
    EXPECT_EQ(scheme.ProcCount, 0);
}

TEST_F(TaskFileTest, QuestionFaults)
{
    const QString fileName = dir.filePath("task.prb");
    // N is 2 so that question 2 is within range, and a missing one is a fault of the file rather
    // than of the request.
    const QStringList header{"#Время = 1:00", "#N = 2", "#K = 1"};
    struct Row {
        const char* name;
        QStringList body;
        int question, variant;
        std::vector<RecordedMessage> messages;
    };
    // The search for a variant ends at the next question: in the second case "b" belongs to
    // question 2 and must not pass as variant 2 of question 1. In the third a percent line comes
    // before any "@", so the text has no answer. A scheme fault gives the splitter's message first
    // and then one that names the question. A fourth test line is only a warning, and the line is
    // dropped.
    const Row rows[] = {
        {"no sub-block in the block",
         {"^SB1", "%", "a", "@", "t"},
         2,
         1,
         {Error(FileFault(fileName, "Отсутствует подблок заданий\rдля вопроса 2."))}},
        {"too few variants",
         {"^SB1", "%", "a", "@", "t", "^SB2", "%", "b", "@", "t"},
         1,
         2,
         {Error(FileFault(fileName, "Вопрос 1 не найден."))}},
        {"no answer before the next variant",
         {"^SB1", "%", "a", "%", "b", "@", "t"},
         1,
         1,
         {Error("Ошибка!\r\rНет ответа к задаче 1!")}},
        {"no column count in the scheme",
         {"^SB1", "%", "a", "@", "t", "^SB2", "%", "b", "@", "t", "@", "#LastBlRow = 3", "1\\ \\ 0\\ 0\\\\", "!"},
         2,
         1,
         {Error("Ошибка в записи файла заданий\rОтсутствует число столбцов правильной \rсхемы алгоритма."),
          Error("Ошибка в записи схемы\rк задаче 2!")}},
        {"a fourth test line",
         {"^SB1", "%", "a", "@", "t1", "t2", "t3", "t4"},
         1,
         1,
         {Warning(FileFault(fileName, "К задаче 1 больше 3 строк тестовых данных.\rЛишняя строка пропущена:\rt4"))}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sink.clear();
        // The path returned is not needed, since it is the one already held in fileName.
        Write(Block(5, header, row.body));
        const std::optional<TaskVariant> variant = ReadVariant(fileName, 5, row.question, row.variant);
        EXPECT_EQ(sink.messages, row.messages);
        // The kind of the first message decides what to expect: after a warning the variant is
        // still delivered with its first three test lines, after an error there is none.
        if (row.messages.front().kind == MessageKind::Warning) {
            ASSERT_TRUE(variant);
            EXPECT_EQ(variant->TestLines, (QStringList{"t1", "t2", "t3"}));
        } else {
            EXPECT_FALSE(variant);
        }
    }

    sink.clear();
    Write(SampleTask());
    EXPECT_FALSE(ReadVariant(fileName, 3, 1, 1));
    // This text ends in a full stop, while ReadMarkBlock reports the same fault without one, so
    // the two tests cannot share one expected string.
    EXPECT_EQ(sink.single(), FileFault(fileName, "Отсутствует блок заданий\rдля отметки 3."));
}

TEST_F(TaskFileTest, MessagesArePlacedOnTheLineTheyCameFrom)
{
    const QString fileName = Write({"", "$B5", "#Время = 1:00", "", "#N = 12", "#K = 1", "^SB1", "%", "a", "@", "$E5"});
    TaskFile task(fileName);

    // A sink that notes the reader's line with each message.
    struct LineSink : RecordingSink {
        // Keeps a reference and not a copy, because the line has to be asked for while the reader
        // is working. The TaskFile must therefore be declared before the sink and outlive it.
        explicit LineSink(const TaskFile& file) : task(file) {}
        // Notes the line at the moment of the message, when the reader still stands on the faulty
        // one; after the call it has moved on. Only errors are noted, while warnings and questions
        // go straight to the base class.
        void error(const QString& text) override
        {
            lines.push_back(task.LineNumber());
            RecordingSink::error(text);
        }
        const TaskFile& task;
        std::vector<int> lines;
    } placed(task);

    ASSERT_TRUE(task.ReadMarkBlock(5, placed));
    EXPECT_EQ(placed.lines, std::vector<int>{5});
    // After the block has been read the reader stands on its closing marker, the eleventh line.
    EXPECT_EQ(task.LineNumber(), 11);
}

TEST(ScrambledText, TheSubstitutionExchangesPairsOfCodesFrom32Up)
{
    int moved = 0;
    for (int code = 0; code < 256; ++code) {
        const unsigned char byte = ScrambleByte(static_cast<unsigned char>(code));
        // Applying the substitution twice gives the code back, so one function both scrambles and
        // restores. Codes below 32 stay as they are, which leaves line ends intact, and no other
        // code may land among them.
        EXPECT_EQ(ScrambleByte(byte), code);
        if (code < 32)
            EXPECT_EQ(byte, code);
        else
            EXPECT_GE(byte, 32);
        moved += byte != code;
    }
    // 256 codes less the 32 fixed ones: every code from 32 up has to change, none may be its own
    // partner.
    EXPECT_EQ(moved, 224);
}

TEST_F(TaskFileTest, AScrambledFileReadsAsItsPlainText)
{
    const QString plain = Write(SampleTask(), "task.prb");
    const QString scrambled = dir.filePath("task.cod");
    const QString back = dir.filePath("back.prb");
    // The same call runs in both directions, and an empty string means success. A failure would
    // put its text into the test output.
    ASSERT_EQ(ScrambleFile(plain, scrambled), QString());
    ASSERT_EQ(ScrambleFile(scrambled, back), QString());
    EXPECT_EQ(ReadBytes(back), ReadBytes(plain));
    EXPECT_NE(ReadBytes(scrambled), ReadBytes(plain));
    // The block marker must not be found in the scrambled bytes. If it were, the bytes would not
    // have been changed, and reading the file below would prove nothing.
    EXPECT_FALSE(ReadBytes(scrambled).contains("$B4"));

    TaskFile task(scrambled);
    const std::optional<MarkBlock> block = task.ReadMarkBlock(4, sink);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->VariantCounts[1], 2);
    // Reads through a second TaskFile, so the scrambled form is tried for both calls: counting the
    // variants of a block and fetching one with its scheme.
    const std::optional<TaskVariant> variant = ReadVariant(scrambled, 4, 1, 1);
    ASSERT_TRUE(variant);
    EXPECT_EQ(variant->ProblemText, " Найти сумму");
    EXPECT_TRUE(variant->HasCorrectScheme);
    // Two header lines, the begin block, four cells and the end block make 8.
    EXPECT_EQ(ReadLinesOf(MainSchemeFile(folder)).size(), 8);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(TaskFileTest, EveryByteSurvivesScramblingAndBack)
{
    // 300 rounds of 256 codes give 76,800 bytes. They include zero bytes and lone carriage returns
    // and line feeds, so the copy must treat the file as binary and must not translate line ends
    // or stop at a zero.
    QByteArray all;
    for (int round = 0; round < 300; ++round)  // beyond one chunk of the copy
        for (int code = 0; code < 256; ++code)
            all += char(code);
    const QString source = dir.filePath("all.prb");
    WriteBytes(source, all);
    ASSERT_EQ(ScrambleFile(source, dir.filePath("all.cod")), QString());
    ASSERT_EQ(ScrambleFile(dir.filePath("all.cod"), dir.filePath("back.prb")), QString());
    EXPECT_EQ(ReadBytes(dir.filePath("back.prb")), all);
    // A missing source gives a non-empty text, and no target file may be left behind that could be
    // taken for a finished copy.
    EXPECT_NE(ScrambleFile(dir.filePath("missing.prb"), dir.filePath("x.cod")), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath("x.cod")));
}
