// Task files: every construct read, written back and read the same; the sample text of
// verto_free's window as a task; the encodings; what is refused, with file and line.

#include "grid_executor/listing_file.h"
#include "grid_executor/tasks/task_file.h"
#include "tests/grid_executor/tasks/task_texts.h"

#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

// Every construct of the format once.
const QString FullLesson = QStringLiteral(
    "// уроки Шустрилки\n"
    "$B5\n"
    "#Время = 4:30\n"
    "#N = 2\n"
    "#K = 1\n"
    "^SB1\n"
    "# 176 1 1  300\n"
    "Разработайте алгоритм для рисования буквы \"Т\".\n"
    "  вторая строка текста, с отступом\n"
    "Z\n"
    "А 1 1 вправо\n"
    "Б 3 5 вниз\n"
    "ЦЕЛЬ Б И ОБРАЗЕЦ\n"
    "образец на  бумаге\n"
    "1  3  3   0  5  7\n"
    "ГОР 2..4 9\n"
    "ВЕРТ 10 0..1\n"
    "ПРЫГ ГОР 3 3 ВЕРТ 5 5\n"
    "ПРЫГ В 0 11 Г 11 10\n"
    "ОТРЕЗОК 1 1 5 1\n"
    "ОТРЕЗОК 3 1 3 5\n"
    "ПОЛЕ пусто\n"
    "КОНЕЦ ПОЛЯ\n"
    "ПОЛЕ коридор\n"
    "    ПУСТЬ L = 3..10\n"
    "    ПУСТЬ G = 1..L-2\n"
    "    ГОР 0..G-1 7\n"
    "    ГОР G+1..L-1 7\n"
    "    А 0 8 вверх\n"
    "    Б L-1 8\n"
    "    СЕМЯ 42\n"
    "конец поля\n"
    "ЭТАЛОН\n"
    "АЛГОРИТМ ПУТЬ_176\n"
    "НАЧ\n"
    "    ШАГ\n"
    "КОН\n"
    "КОНЕЦ ЭТАЛОНА\n"
    "E\n"
    "# 2\n"
    "Z\n"
    "Е\n"  // a Cyrillic letter that looks like the Latin one

    "^SB2\n"
    "# 3 4 4\n"
    "Текст.\n"
    "Z\n"
    "ЦЕЛЬ Б\n"
    "E\n"
    "$E5\n"
    "$B3\n"
    "^SB1\n"
    "# 4\n"
    "Z\n"
    "E\n"
    "$E3\n");

// Values are checked against the text of FullLesson by hand, so adding or moving a line there
// shifts the expected `Line` numbers below. Sizes are asserted before indexing and the lesson
// before it is dereferenced, since a failed ASSERT leaves the test at once.
TEST(TaskFile, ReadsEveryConstruct)
{
    const LessonRead read = ParseLesson(Lines(FullLesson), "урок.vrt");
    ASSERT_TRUE(read.Lesson) << read.MessagesText().toStdString();
    const VertoLesson& lesson = *read.Lesson;
    ASSERT_EQ(lesson.Marks.size(), 2u);
    const VertoMark& five = lesson.Marks[0];
    EXPECT_EQ(five.Mark, 5);
    // "4:30" is minutes and seconds; read as hours and minutes it would give QTime(4, 30).
    EXPECT_EQ(five.TimeForTask, QTime(0, 4, 30));
    // `#K` is how many questions are needed and `#N` how many the block holds, so 1 here stands
    // beside two questions.
    EXPECT_EQ(five.QuestionsNeeded, 1);
    ASSERT_EQ(five.Questions.size(), 2u);
    // The second task is closed by the Cyrillic "Е", so this count also shows that the look-alike
    // letter ends a task as the Latin one does.
    ASSERT_EQ(five.Questions[0].Tasks.size(), 2u);

    const VertoTask& t = five.Questions[0].Tasks[0];
    EXPECT_EQ(t.Number, 176);
    EXPECT_EQ(t.Line, 7);
    EXPECT_EQ(t.TimeSeconds, 300);
    // Text lines keep their indentation, and Z itself is not part of the text.
    EXPECT_EQ(t.Text, QStringList({"Разработайте алгоритм для рисования буквы \"Т\".", "  вторая строка текста, с отступом"}));
    EXPECT_EQ(t.Start, (TaskPlace{1, 1, HeadingRight}));
    EXPECT_EQ(t.End, (TaskPlace{3, 5, HeadingDown}));
    EXPECT_EQ(t.Goal, TaskGoal::Both);
    EXPECT_TRUE(t.PatternOnPaper);
    // Walls stay in the order of the file, whichever notation gave them. In a triple the kind
    // comes first, 1 for WallV and 0 for WallH. A range becomes one wall per step: "ГОР 2..4 9"
    // gives columns 2, 3 and 4 in row 9, "ВЕРТ 10 0..1" gives rows 0 and 1 in column 10.
    EXPECT_EQ(t.InnerWalls, (std::vector<Wall>{{WallV, 3, 3}, {WallH, 5, 7}, {WallH, 2, 9}, {WallH, 3, 9},
                                                {WallH, 4, 9}, {WallV, 10, 0}, {WallV, 10, 1}}));
    ASSERT_EQ(t.JumpingWalls.size(), 2u);
    EXPECT_EQ(t.JumpingWalls[0].Pos1, (Wall{WallH, 3, 3}));
    EXPECT_EQ(t.JumpingWalls[0].Pos2, (Wall{WallV, 5, 5}));
    // This wall was written with the short words "В" and "Г", which mean the same as ВЕРТ and ГОР.
    EXPECT_EQ(t.JumpingWalls[1].Pos2, (Wall{WallH, 11, 10}));
    // Each ОТРЕЗОК is cut into segments one cell long: (1, 1) to (5, 1) gives four and (3, 1) to
    // (3, 5) gives four more.
    EXPECT_EQ(t.Pattern.size(), 8u);
    ASSERT_EQ(t.Fields.size(), 2u);
    EXPECT_EQ(t.Fields[0].Name, "пусто");
    const FieldBlock& corridor = t.Fields[1];
    EXPECT_EQ(corridor.Name, "коридор");
    EXPECT_EQ(corridor.Line, 24);
    ASSERT_EQ(corridor.Parameters.size(), 2u);
    // Bounds are kept as expressions, not numbers, because the upper end of G depends on the value
    // L takes.
    EXPECT_EQ(corridor.Parameters[1].High.Text(), "L-2");
    ASSERT_EQ(corridor.Walls.size(), 2u);
    EXPECT_EQ(corridor.Walls[1].From.Text(), "G+1");
    EXPECT_EQ(corridor.Start->Heading, HeadingUp);
    // "Б L-1 8" names no heading, and none is filled in, so a missing heading can be told from a
    // chosen one.
    EXPECT_FALSE(corridor.End->Heading);
    EXPECT_EQ(corridor.Seed, 42u);
    // The lines between ЭТАЛОН and КОНЕЦ ЭТАЛОНА are taken with their indentation, without the two
    // enclosing lines.
    EXPECT_EQ(t.Reference, QStringList({"АЛГОРИТМ ПУТЬ_176", "НАЧ", "    ШАГ", "КОН"}));

    // Defaults: А at the top-left heading right, the goal the pattern without Б.
    const VertoTask& bare = five.Questions[0].Tasks[1];
    EXPECT_EQ(bare.Start, (TaskPlace{0, 0, HeadingRight}));
    EXPECT_EQ(bare.Goal, TaskGoal::Pattern);
    EXPECT_FALSE(bare.PatternOnPaper);
    EXPECT_EQ(five.Questions[1].Tasks[0].Goal, TaskGoal::ReachEnd);
    // The block for mark 3 has no `#Время` and no `#K`: the time falls back to five minutes and
    // the needed questions to one.
    EXPECT_EQ(lesson.Marks[1].TimeForTask, QTime(0, 5, 0));
    EXPECT_EQ(lesson.Marks[1].QuestionsNeeded, 1);
}

// Comparing lessons shows that nothing is lost in writing; comparing the bytes of a second writing
// shows that the written form is stable.
TEST(TaskFile, WritesWhatItReadsAndReadsItBackTheSame)
{
    const LessonRead read = ParseLesson(Lines(FullLesson), "урок.vrt");
    ASSERT_TRUE(read.Lesson);
    const QByteArray bytes = EncodeLesson(*read.Lesson);
    // Windows-1251 with CR LF, as the kit writes its files.
    EXPECT_TRUE(bytes.contains("\r\n"));
    // Equal counts mean that no LF stands without its CR.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_TRUE(bytes.contains(QByteArray(QStringEncoder("windows-1251").encode(QStringLiteral("ЭТАЛОН")))));
    const LessonRead again = DecodeLesson(bytes, "урок.vrt");
    ASSERT_TRUE(again.Lesson) << again.MessagesText().toStdString();
    EXPECT_EQ(*again.Lesson, *read.Lesson);
    // And what it writes then is what it wrote first.
    EXPECT_EQ(EncodeLesson(*again.Lesson), bytes);

    // The same round trip through a real file with a Cyrillic name. The folder is deleted when
    // `dir` goes out of scope, so the path is good only inside this test.
    QTemporaryDir dir;
    const QString path = dir.filePath("урок.vrt");
    EXPECT_EQ(WriteLessonFile(path, *read.Lesson), QString());
    const LessonRead fromFile = ReadLessonFile(path);
    ASSERT_TRUE(fromFile.Lesson);
    EXPECT_EQ(*fromFile.Lesson, *read.Lesson);
}

TEST(TaskFile, ReadsUtf8AndWindows1251Alike)
{
    const QByteArray utf8 = FullLesson.toUtf8();
    // The copy is needed because `replace` changes the string in place and FullLesson is const.
    // Line ends differ as well as the encoding, so the comparison below covers both.
    const QByteArray cp1251 = QStringEncoder("windows-1251").encode(QString(FullLesson).replace("\n", "\r\n"));
    const LessonRead a = DecodeLesson(utf8, "a.vrt");
    const LessonRead b = DecodeLesson(cp1251, "b.vrt");
    ASSERT_TRUE(a.Lesson);
    ASSERT_TRUE(b.Lesson);
    EXPECT_EQ(*a.Lesson, *b.Lesson);
}

// The seven lines of the sample text in verto_free's hidden text box.
TEST(TaskFile, TheSampleTextOfTheWindowIsATask)
{
    const QStringList sample{
        "# 176 1 1  300",
        "Разработайте алгоритм для рисования буквы \"Т\". Длина  вертикального и горизонтального отрезков равна "
        "четырем шагам.",
        "Исходное положение Шустрилки: в точке А, направление - направо. Конечное положение - в  точке Б, "
        "направление - вниз.",
        "Z",
        "1  3  3   0  5  7",
        "E",
        ""};
    // `ParseTask` takes a bare task, without the $B and ^SB lines a lesson needs, and the empty
    // line after E does no harm.
    const TaskRead read = ParseTask(sample, "образец");
    ASSERT_TRUE(read.Task) << (read.Messages.empty() ? "" : read.Messages[0].ToText().toStdString());
    const VertoTask& t = *read.Task;
    EXPECT_EQ(t.Number, 176);
    // The cell comes from the header, where the numbers are task, column, row and seconds; right
    // is the default heading.
    EXPECT_EQ(t.Start, (TaskPlace{1, 1, HeadingRight}));
    EXPECT_EQ(t.TimeSeconds, 300);
    EXPECT_EQ(t.Text, sample.mid(1, 2));
    EXPECT_EQ(t.InnerWalls, (std::vector<Wall>{{WallV, 3, 3}, {WallH, 5, 7}}));
    EXPECT_EQ(t.Goal, TaskGoal::Pattern);
    // The text speaks of point Б, but prose is not interpreted: without a Б statement there is no
    // end, and the goal stays the pattern.
    EXPECT_FALSE(t.End);
}

// A one-task lesson with `setup` as its task's set-up, from line 9 on.
QString InTask(const QString& setup)
{
    // Eight lines stand before `setup`, so its first line is 9 and its third 11. A line added to
    // this prefix would shift every expected number in the Setup cases.
    return "$B5\n#Время = 5:00\n#N = 1\n#K = 1\n^SB1\n# 1 0 0\nтекст\nZ\n" + setup + "\nE\n$E5\n";
}

struct Refused {
    // Becomes the last part of the test's name, where gtest accepts only ASCII letters, digits and
    // underscores, and no repeats within one suite.
    const char* name;
    // gtest finds this by argument-dependent lookup and prints the case's name; otherwise a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }
    QString text;
    int line;         // the line the first message names
    QString message;  // a part of its text
};

class TaskFileRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(TaskFileRefuses, WithTheFileAndTheLine)
{
    const Refused& r = GetParam();
    const LessonRead read = ParseLesson(Lines(r.text), "урок.vrt");
    EXPECT_FALSE(read.Lesson);
    // Refused contents are kept apart from a file that could not be taken at all, which sets
    // `Unopened`.
    EXPECT_FALSE(read.Unopened);
    ASSERT_FALSE(read.Messages.empty());
    // Only the first message is checked, so a case may lead to further ones.
    const TaskFileMessage& m = read.Messages.front();
    EXPECT_EQ(m.File, "урок.vrt");
    EXPECT_EQ(m.Line, r.line);
    EXPECT_TRUE(m.Text.contains(r.message)) << m.ToText().toStdString();
    EXPECT_TRUE(m.ToText().startsWith(r.line > 0 ? QStringLiteral("урок.vrt, строка %1: ").arg(r.line) : "урок.vrt: "));
}

INSTANTIATE_TEST_SUITE_P(
    Setup, TaskFileRefuses,
    ::testing::Values(
        Refused{"WallOutside", InTask("ЦЕЛЬ Б\nГОР 3 12"), 10, "стена вне поля"},
        Refused{"WallRunOutside", InTask("ВЕРТ 11 9..12"), 9, "стена вне поля"},
        Refused{"TripleOutside", InTask("0 12 0"), 9, "стена вне поля"},
        Refused{"TripleKind", InTask("2 1 1"), 9, "вид стены"},
        Refused{"StartOutside", InTask("А 12 0"), 9, "точка А вне поля"},
        Refused{"EndOutside", InTask("Б 0 -1"), 9, "точка Б вне поля"},
        Refused{"JumpingWallOutside", InTask("ПРЫГ ГОР 1 1 ВЕРТ 1 12"), 9, "стена вне поля"},
        Refused{"FourthJumpingWall", InTask("ПРЫГ ГОР 1 1 ВЕРТ 1 1\nПРЫГ ГОР 2 1 ВЕРТ 2 1\nПРЫГ ГОР 3 1 ВЕРТ 3 1\n"
                                            "ПРЫГ ГОР 4 1 ВЕРТ 4 1"), 12, "не больше трёх"},
        Refused{"SegmentAskew", InTask("ОТРЕЗОК 1 1 2 2"), 9, "по строке или по столбцу"},
        Refused{"UnknownStatement", InTask("ИДТИ 1 1"), 9, "непонятная строка"},
        Refused{"ParameterOutsideFamily", InTask("ГОР L 1"), 9, "только в семействе"},
        Refused{"UndeclaredParameter", InTask("ПОЛЕ ф\nПУСТЬ L = 1..3\nГОР M 1\nКОНЕЦ ПОЛЯ"), 11, "не объявлен"},
        Refused{"DanglingSign", InTask("ПОЛЕ ф\nПУСТЬ L = 1..3\nГОР L- 1\nКОНЕЦ ПОЛЯ"), 11, "непонятное"},
        Refused{"FamilyWithoutField", InTask("ПОЛЕ широкий\nПУСТЬ L = 12..15\nГОР 0..L 3\nКОНЕЦ ПОЛЯ"), 9,
                "Семейство полей «широкий» не описывает ни одного поля"},
        Refused{"FamilyTooLarge", InTask("ПОЛЕ огромное\nПУСТЬ A = 0..99\nПУСТЬ B = 0..99\nПУСТЬ C = 0..99\nКОНЕЦ ПОЛЯ"), 9,
                "«огромное» описывает больше"},
        Refused{"FieldNotClosed", InTask("ПОЛЕ ф\nГОР 1 1"), 11, "КОНЕЦ ПОЛЯ, а не: E"},
        Refused{"ReferenceNotClosed", InTask("ЭТАЛОН\nНАЧ\nКОН"), 9, "КОНЕЦ ЭТАЛОНА"},
        Refused{"BadGoal", InTask("ЦЕЛЬ ВСЁ"), 9, "цель задания"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Structure, TaskFileRefuses,
    ::testing::Values(
        Refused{"Empty", "", 0, "нет ни одного блока"},
        Refused{"OutsideBlock", "текст\n$B5\n$E5", 1, "вне блока"},
        Refused{"BlockNotClosed", "$B5\n^SB1\n# 1\nZ\nE", 1, "не закончен строкой $E5"},
        Refused{"QuestionWithoutTask", "$B5\n^SB1\n$E5", 2, "нет ни одного задания"},
        Refused{"QuestionsOutOfOrder", "$B5\n^SB2\n$E5", 2, "ожидается вопрос ^SB1"},
        Refused{"CountDiffers", "$B5\n#N = 2\n^SB1\n# 1\nZ\nE\n$E5", 1, "#N = 2, а вопросов в блоке 1"},
        Refused{"NeededAboveCount", "$B5\n#K = 2\n^SB1\n# 1\nZ\nE\n$E5", 1, "#K = 2"},
        Refused{"BadTime", "$B5\n#Время = 5\n^SB1\n# 1\nZ\nE\n$E5", 2, "минуты:секунды"},
        Refused{"TextNotEnded", "$B5\n^SB1\n# 1\nтекст\n$E5", 3, "не закончен строкой Z"},
        Refused{"TaskNotEnded", "$B5\n^SB1\n# 1\nZ\nЦЕЛЬ Б\n", 3, "не закончено строкой E"},
        Refused{"SameMarkTwice", "$B5\n^SB1\n# 1\nZ\nE\n$E5\n$B5\n$E5", 7, "уже был"},
        Refused{"HeaderNotNumbers", "$B5\n^SB1\n# один\nZ\nE\n$E5", 3, "после # пишутся числа"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaskFile, RefusesWhatIsNotARegularFileOrTooLarge)
{
    QTemporaryDir dir;
    EXPECT_TRUE(ReadLessonFile(dir.path()).Unopened);
    EXPECT_TRUE(ReadLessonFile(dir.filePath("нет.vrt")).Unopened);
    QFile big(dir.filePath("big.vrt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that must be refused.
    big.write(QByteArray(MaxTaskFileBytes + 1, ' '));
    // Closing flushes the buffered bytes, so the reader sees the full size.
    big.close();
    const LessonRead read = ReadLessonFile(big.fileName());
    EXPECT_FALSE(read.Lesson);
    EXPECT_TRUE(read.Unopened);
    // A single message, about the size: the blanks inside are not reported as a lesson without
    // blocks.
    ASSERT_EQ(read.Messages.size(), 1u);
    EXPECT_TRUE(read.Messages[0].Text.contains("слишком велик"));
}

}  // namespace
