// Test-data lines: the examples of the tasks, their descriptions, faulty items, capacities and
// table file names that would reach outside the array folder.

#include "trainer/statements/test_line.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Parse empties the sink but leaves the stores alone, so a second Parse on the same object also
// shows whether ParseTestLine drops what the line before it left there.
struct Tests {
    TestStores tests;
    RecordingSink sink;
    QDir folder{TEST_DATA_DIR};

    bool Parse(const QString& line)
    {
        sink.clear();
        return ParseTestLine(line, folder, tests, sink);
    }
};

TEST(ParseTestLine, ScalarsInAndOut)
{
    Tests t;
    ASSERT_TRUE(t.Parse(Q("X(цел) = -2; Y(вещ) = 5.5; -> Z(вещ) = 3.5")));
    EXPECT_TRUE(t.sink.messages.empty());
    const StoreTables& in = t.tests.In.Values;
    ASSERT_EQ(in.VarCount, 2);
    // Entries are counted from 1, in the order of the line.
    EXPECT_EQ(in.Vars[1].Name, "X");
    EXPECT_EQ(in.Vars[1].VarType, TypeInt);
    EXPECT_EQ(in.Vars[1].Value, -2);
    EXPECT_EQ(in.Vars[2].Value, 5.5L);
    ASSERT_EQ(t.tests.Out.Values.VarCount, 1);
    EXPECT_EQ(t.tests.Out.Values.Vars[1].Name, "Z");
    EXPECT_EQ(t.tests.Out.Values.Vars[1].Value, 3.5L);
    // The description names the inputs only; the expected Z stays out of it.
    EXPECT_EQ(t.tests.TestDescription, Q("Протестируйте схему с данными: X = -2;  Y = 5.5 ."));

    // A semicolon after the last item is accepted. The output count of 1 below shows that Z from
    // the first line is gone, since keeping it would give 2.
    ASSERT_TRUE(t.Parse(Q("M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;")));
    EXPECT_EQ(t.tests.TestDescription, Q("Протестируйте схему с данными: M = 165;  N = 66 ."));
    EXPECT_EQ(t.tests.Out.Values.VarCount, 1);
}

TEST(ParseTestLine, VectorFromItsFile)
{
    Tests t;
    ASSERT_TRUE(t.Parse(Q("$B(цел)[16] = B16.arr; -> X(цел) = 1"))) << t.sink.single().toStdString();
    const StoreTables& in = t.tests.In.Values;
    EXPECT_EQ(in.VarCount, 0);
    ASSERT_EQ(in.VectCount, 1);
    EXPECT_EQ(in.Vects[1].Name, "B");
    EXPECT_EQ(in.Vects[1].Len, 16);
    // The first and the last element together show that the file's numbers fill indices 1 to 16
    // without a shift.
    EXPECT_EQ(in.Vects[1].Elem[1], 46);
    EXPECT_EQ(in.Vects[1].Elem[16], 47);
    EXPECT_EQ(t.tests.In.VectFiles[1], "B16.arr");
    EXPECT_EQ(t.tests.TestDescription, Q("Протестируйте схему с данными: B (из файла B16.arr) ."));
}

TEST(ParseTestLine, MatrixFromItsFileAndScalarsRoundedToEven)
{
    Tests t;
    // The two halves tell the roundings apart: to even gives 2 and 4, half up would give 3 and 4,
    // and cutting off 2 and 3. The description is made from the rounded values.
    ASSERT_TRUE(t.Parse(Q("A(цел) = 2.5; C(цел) = 3.5; $M(вещ)[2,2] = M22.arr -> R(вещ) = 0")));
    EXPECT_EQ(t.tests.In.Values.Vars[1].Value, 2);
    EXPECT_EQ(t.tests.In.Values.Vars[2].Value, 4);
    ASSERT_EQ(t.tests.In.Values.MatrCount, 1);
    // An element off the diagonal is checked because one on it could not reveal swapped indices.
    EXPECT_EQ(t.tests.In.Values.Matrs[1].Elem[2][1], 3);
    EXPECT_EQ(t.tests.TestDescription,
              Q("Протестируйте схему с данными: A = 2;  C = 4;  M (из файла M22.arr) ."));
}

// A line without an arrow and a blank one are refused without any box, unlike a line whose arrow
// is there but whose items are faulty.
TEST(ParseTestLine, NoArrowOrEmptyFailsSilently)
{
    Tests t;
    EXPECT_FALSE(t.Parse(Q("X(цел) = 1; Y(цел) = 2")));
    EXPECT_FALSE(t.Parse("  "));
    EXPECT_TRUE(t.sink.messages.empty());
}

struct LineFault {
    const char* line;
    const char* firstMessage;  // "" for an item refused without a box of its own
    // Tells which half of the line the closing report must quote.
    bool inputSide;
    // Scalars still in the input store after the refusal: those read before the faulty item, or
    // all of them when the fault is on the output side.
    int inputVarsKept;
};

class ParseTestLineFaults : public testing::TestWithParam<LineFault> {};

TEST_P(ParseTestLineFaults, TheFaultyPartIsReported)
{
    const LineFault& f = GetParam();
    Tests t;
    EXPECT_FALSE(t.Parse(Q(f.line)));
    ASSERT_FALSE(t.sink.messages.empty());
    const QString line = Q(f.line);
    const int arrow = int(line.indexOf("->"));
    // The report quotes the whole half, trimmed. For "X(цел) = 1 ->" the arrow is at 11, so
    // mid(13) is empty and the report ends right after its heading.
    const QString part = f.inputSide ? line.left(arrow).trimmed() : line.mid(arrow + 2).trimmed();
    EXPECT_EQ(t.sink.messages.back().text,
              Q("Ошибка в файле заданий.\r\r") + (f.inputSide ? Q("Входные данные\r") : Q("Выходные данные\r")) + part);
    // The box for the half comes last. A fault with a box of its own puts that one first, which
    // makes two; otherwise the report stands alone.
    if (*f.firstMessage) {
        ASSERT_EQ(t.sink.messages.size(), 2u);
        EXPECT_EQ(t.sink.messages.front().text, Q(f.firstMessage));
    } else {
        EXPECT_EQ(t.sink.messages.size(), 1u);
    }
    EXPECT_EQ(t.tests.In.Values.VarCount, f.inputVarsKept);
}

// A repeated name is refused even when its type differs, as with Z. An empty item between two
// semicolons is a fault, though a single closing one is not. Length 21 is refused without a box of
// its own, while 17 gets as far as the file and fails after its 16 elements.
INSTANTIATE_TEST_SUITE_P(Lines, ParseTestLineFaults, testing::Values(
    LineFault{"X(цел) = 1; X(цел) = 2 -> Z(цел) = 1", "", true, 1},
    LineFault{"X(цел) = 1 -> Z(цел) = 1; Z(вещ) = 2", "", false, 1},
    LineFault{"-> Z(цел) = 1", "", true, 0},
    LineFault{"X(цел) = 1 ->", "", false, 1},
    LineFault{"X = 1 -> Z(цел) = 1", "Ошибка!\r\rНе задан тип переменной.", true, 0},
    LineFault{"X(int) = 1 -> Z(цел) = 1", "Ошибка в записи типа переменной X !", true, 0},
    LineFault{"X(цел) = один -> Z(цел) = 1", "", true, 0},
    LineFault{"= 1 -> Z(цел) = 1", "", true, 0},
    LineFault{"X(цел) = 1;; -> Z(цел) = 1", "", true, 1},
    LineFault{"Ч(цел) = 1 -> Z(цел) = 1", "Ошибка!\r\rСтрока  Ч  не является\rименем переменной (русская буква Ч).", true, 0},
    LineFault{"$B = B16.arr -> Z(цел) = 1", "Ошибка!\r\rНе задан тип таблицы.", true, 0},
    LineFault{"$B(цел[16] = B16.arr -> Z(цел) = 1", "Ошибка!\r\rНе задан тип таблицы.", true, 0},
    LineFault{"$B(int)[16] = B16.arr -> Z(цел) = 1", "Ошибка в записи типа таблицы!", true, 0},
    LineFault{"$B(цел)16 = B16.arr -> Z(цел) = 1", "Ощибка в записи размерностей таблицы!", true, 0},
    LineFault{"$B(цел)[x] = B16.arr -> Z(цел) = 1", "", true, 0},
    LineFault{"$B(цел)[21] = B16.arr -> Z(цел) = 1", "", true, 0},
    LineFault{"$B(цел)[17] = B16.arr -> Z(цел) = 1",
              "Ошибка ввода данных!\r\rНедостаточно элементов вектора в файле.\rПоследний введенный элемент вектора: i = 16.",
              true, 0}));

// One item more than fits is refused, and those before it stay in the store. The names are
// numbered so that the refusal comes from the capacity and not from a repeated name.
TEST(ParseTestLine, MoreItemsThanTheStoresHoldAreRefused)
{
    Tests t;
    QString line;
    for (int k = 1; k <= MaxVars + 1; ++k)
        line += QString("V%1(вещ) = %1; ").arg(k);
    EXPECT_FALSE(t.Parse(line + "-> Z(цел) = 1"));
    // The capacity message is the first one because the report on the input half follows it.
    EXPECT_EQ(t.sink.messages.front().text,
              Q("Ошибка:  слишком много переменных!\r\rЧисло переменных должно быть\rв пределах от  1  до  50."));
    EXPECT_EQ(t.tests.In.Values.VarCount, MaxVars);

    line.clear();
    for (int k = 1; k <= MaxVects + 1; ++k)
        line += QString("$B%1(цел)[16] = B16.arr; ").arg(k);
    EXPECT_FALSE(t.Parse(line + "-> Z(цел) = 1"));
    EXPECT_EQ(t.sink.messages.front().text,
              Q("Ошибка:  слишком много векторов!\r\rЧисло векторов должно быть\rв пределах от  1  до  4."));
    EXPECT_EQ(t.tests.In.Values.VectCount, MaxVects);
}

// The array folder lies inside a temporary folder that holds a readable table file of its own:
// a name reaching it would read it, so a refused name shows that nothing was read.
TEST(ParseTestLine, FileNamesWithAPathAreRefusedAndNothingIsRead)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir top(root.path());
    ASSERT_TRUE(top.mkdir("Arrays"));
    ASSERT_TRUE(QFile::copy(QString(TEST_DATA_DIR) + "/B16.arr", top.filePath("B16.arr")));
    ASSERT_TRUE(QFile::copy(QString(TEST_DATA_DIR) + "/B16.arr", top.filePath("Arrays/B16.arr")));
    const QString absolute = top.filePath("B16.arr");
    Tests t;
    t.folder = QDir(top.filePath("Arrays"));
    // A plain name must work first: it shows that the folder and its file are readable, so the
    // refusals below are due to the names alone.
    ASSERT_TRUE(t.Parse(Q("$B(цел)[16] = B16.arr -> X(цел) = 1")));

    // Parent folders with either slash, an absolute path, a subfolder, a drive prefix and a bare
    // "..". No folder "sub" exists, yet the message must speak of the path and not of a missing
    // file.
    for (const QString& name : {QString("../B16.arr"), QString("..\\B16.arr"), absolute, QString("sub/B16.arr"),
                                QString("C:B16.arr"), QString("..")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(t.Parse(Q("$B(цел)[16] = ") + name + " -> X(цел) = 1"));
        ASSERT_EQ(t.sink.messages.size(), 2u);
        EXPECT_EQ(t.sink.messages.front().text, Q("Ошибка!\r\rИмя файла таблицы  ") + name +
                                                    Q("  не должно\rсодержать пути: файлы таблиц\rберутся только из папки таблиц."));
        // Zero also shows that the vector read by the successful line above has been dropped.
        EXPECT_EQ(t.tests.In.Values.VectCount, 0);
    }
}

}  // namespace
