// The lesson document: built from nothing it writes what a teacher would write by hand; opened and
// saved it keeps every task file of the project byte for byte; every refused edit leaves it as it
// was, with the trainer's message.

#include "trainer/run/lesson_document.h"
#include "trainer/scheme/free_scheme_file.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scrambled_text.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// GoogleTest finds PrintTo by the namespace of its argument, so it has to stand in Qt's namespace,
// which these macros open if Qt was built with one. The trainer's messages break lines with \r,
// which a terminal would obey by overwriting the line, so it is printed as the two characters \r.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << QString(text).replace("\r", "\\r").toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// The file is opened without the Text flag, so \r\n reaches the byte comparisons unchanged. A file
// that does not open is reported and gives an empty array; ASSERT cannot be used here because the
// function returns a value.
QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

QString DataFile(const QString& name) { return QStringLiteral(TEST_DATA_DIR "/") + name; }

// Scrambling works in place on the by-value parameter. The non-const data() detaches it from the
// caller's array, so the plain bytes stay usable for a second comparison.
QByteArray Scrambled(QByteArray bytes)
{
    ScrambleBytes(bytes.data(), bytes.size());
    return bytes;
}

// Kept as a list of lines because the scheme writer and FiveProcedures work on lines; joined with
// \n it is also the text form that SetCorrectScheme takes.
const QStringList SumScheme{
    "#LastBlRow = 6",     "#LastBlCol = 1", "1\\ \\ 0\\ 0\\\\",   "7\\ Цел  X, Y, Z;  Вещ  ;\\ 0\\ 0\\\\",
    "3\\ X, Y\\ 0\\ 0\\\\", "5\\ Z := X+Y\\ 0\\ 0\\\\", "4\\ Z\\ 0\\ 0\\\\", "2\\ \\ 0\\ 0\\\\",
};

// A file `flowfree` saved, by its own writer: the scheme, "!", its test lines.
QByteArray FreeSchemeFile()
{
    // The scheme goes through the reader and back out through the writer, so the file has the
    // writer's form and not one typed in here. LastBlRow and LastBlCol are optional and have
    // values only if the read found them, hence the check first.
    RecordingSink sink;
    const SchemeRead read = ReadScheme(TextInput::Bytes(TextFileBytes(SumScheme)), sink);
    EXPECT_TRUE(read.Ok && sink.messages.empty());
    const SchemeGrid grid{read.Blocks, *read.LastBlRow, *read.LastBlCol};
    return TextFileBytes(FreeSchemeLines({grid}, {"X(цел) = 1; Y(цел) = 2; -> Z(цел) = 3",
                                                  "X(цел) = -2; Y(цел) = 5; -> Z(цел) = 3"}));
}

// Keeps a document together with the sink that collects messages from its edits and the folder
// where test lines look for table files.
struct Built {
    LessonDocument document;
    RecordingSink sink;
    QDir arrays{TEST_DATA_DIR "/Arrays"};

    // A failed ASSERT leaves only this method, so Build goes on with the next edit. Later failures
    // may just follow from the first, which is the one to look at.
    void ok(bool done)
    {
        ASSERT_TRUE(done) << (sink.messages.empty() ? std::string() : sink.messages.back().text.toStdString());
    }
};

// The lesson of built_lesson.prb, put together out of order and then set right, as a teacher might.
void Build(Built& b)
{
    LessonDocument& d = b.document;
    RecordingSink& s = b.sink;
    // Both blocks are inserted at position 1, so mark 5 pushes mark 4 down to position 2. From
    // here on, {1, ...} means mark 5 and {2, ...} means mark 4.
    b.ok(d.InsertBlock(1, 4, s));
    b.ok(d.InsertBlock(1, 5, s));
    b.ok(d.SetTimeForTask(1, "5:00", s));
    // The spaces around the time must be accepted without a message.
    b.ok(d.SetTimeForTask(2, " 4:00 ", s));

    // The second insertion at {1, 1} pushes the first question to {1, 2}. Both are still empty,
    // and the square problem below goes into the second.
    b.ok(d.InsertQuestion({1, 1}, s));
    b.ok(d.InsertQuestion({1, 1}, s));
    b.ok(d.InsertVariant({1, 2, 1}));
    b.ok(d.SetProblemText({1, 2, 1}, "Дана сторона A квадрата. Найдите его площадь S.", s));
    b.ok(d.SetTestLine({1, 2, 1}, 1, "A(вещ) = 1.5; -> S(вещ) = 2.25", b.arrays, s));

    // The product variant first, then the sum before it.
    b.ok(d.InsertVariant({1, 1, 1}));
    b.ok(d.SetProblemText({1, 1, 1}, "Даны целые X и Y. Найдите их произведение Z.", s));
    b.ok(d.SetTestLine({1, 1, 1}, 1, "X(цел) = 2; Y(цел) = 3; -> Z(цел) = 6", b.arrays, s));
    b.ok(d.InsertVariant({1, 1, 2}));
    // The new empty variant moves from 2 to 1 and the product variant becomes 2, so the sum's
    // text, scheme and test lines below are all set at {1, 1, 1}.
    b.ok(d.MoveVariant({1, 1}, 2, 1));
    // Blank lines, indentation and trailing spaces are put in on purpose: the result still has to
    // match the handwritten file byte for byte.
    b.ok(d.SetProblemText({1, 1, 1}, "Даны целые X и Y.\n\n  Найдите их сумму Z.  \n", s));
    // One free scheme file supplies both parts of the variant: its scheme lines and its test
    // lines.
    const std::optional<FreeSchemeText> free = LessonDocument::ReadFreeSchemeFile(FreeSchemeFile(), "sum.txt", s);
    ASSERT_TRUE(free);
    b.ok(d.SetCorrectScheme({1, 1, 1}, free->SchemeLines.join('\n'), s));
    // Test lines are numbered from 1 while the list starts at 0. Setting the line just after the
    // last one adds it.
    for (int line = 1; line <= int(free->TestLines.size()); ++line)
        b.ok(d.SetTestLine({1, 1, 1}, line, free->TestLines[line - 1], b.arrays, s));
    // This has to wait until the block has its questions, since the number needed for the mark may
    // not exceed the number there is.
    b.ok(d.SetQuestionsForMark(1, 1, s));

    // The question of mark 4 is written first in the wrong block's place and moved.
    b.ok(d.InsertQuestion({2, 1}, s));
    b.ok(d.InsertVariant({2, 1, 1}));
    b.ok(d.SetProblemText({2, 1, 1}, "Найдите S = A + 1.", s));
    b.ok(d.SetTestLine({2, 1, 1}, 1, "A(цел) = 5; -> S(цел) = 6", b.arrays, s));
    b.ok(d.SetTestLine({2, 1, 1}, 1, "A(цел) = 1; -> S(цел) = 2", b.arrays, s));
}

TEST(LessonDocument, BuiltFromNothingIsTheHandWrittenFile)
{
    Built b;
    Build(b);
    // Build must raise no message at all; an edit that succeeds but still complains would be
    // caught here.
    ASSERT_TRUE(b.sink.messages.empty());
    const QByteArray hand = ReadBytes(DataFile("built_lesson.prb"));
    EXPECT_EQ(b.document.Bytes(TaskFileFormat::Plain), hand);
    // The scrambled form has to be the plain form scrambled as a whole, with no other difference.
    EXPECT_EQ(b.document.Bytes(TaskFileFormat::Scrambled), Scrambled(hand));

    // Read back from either form, it is the same lesson, and the lesson's reader reads it too.
    for (const QString& name : {QString("built.prb"), QString("built.cod")}) {
        RecordingSink sink;
        // The extension alone chooses the form: .prb is plain and .cod is scrambled. Read is given
        // the same name, so it undoes the same form.
        const QByteArray bytes = b.document.Bytes(*TaskFileKind(name, sink));
        const std::optional<LessonDocument> read = LessonDocument::Read(name, bytes, sink);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, b.document);
        EXPECT_TRUE(sink.messages.empty());
        // TaskFile reads the same bytes on its own, so a slip shared by the document's writer and
        // reader would still show.
        TaskFile task(name, bytes);
        const std::optional<MarkBlock> block = task.ReadMarkBlock(5, sink);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->Header.QuestionCount, 2);
        EXPECT_EQ(block->Header.QuestionsForMark, 1);
        // VariantCounts is indexed by question number from 1: the sum and product variants belong
        // to question 1, the square to question 2.
        EXPECT_EQ(block->VariantCounts[1], 2);
        EXPECT_EQ(block->VariantCounts[2], 1);
    }
}

TEST(LessonDocument, SavesThroughANewFileInTheFormatOfItsName)
{
    Built b;
    Build(b);
    QTemporaryDir dir;
    RecordingSink sink;
    const QString cod = dir.filePath("урок.cod");
    ASSERT_TRUE(b.document.Save(cod, sink));
    // Compared with the handwritten file rather than with Bytes, so the test covers what really
    // reached the disk.
    EXPECT_EQ(ReadBytes(cod), Scrambled(ReadBytes(DataFile("built_lesson.prb"))));
    const std::optional<LessonDocument> opened = LessonDocument::Open(cod, sink);
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, b.document);

    EXPECT_FALSE(b.document.Save(dir.filePath("урок.txt"), sink));
    // The save and open above used the same sink, so a lone message here also shows that they were
    // silent.
    EXPECT_EQ(sink.single(), "Недопустимое расширение файла тестовых заданий!\r\r" + dir.filePath("урок.txt"));
    // A refused name must not leave even an empty file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("урок.txt")));
}

// Every task file of the project that the document reads: the tests' fixtures, the sample lessons
// and the fuzz corpus (read as plain and as scrambled).
QStringList TaskFilesOfTheProject()
{
    QStringList files;
    const QString root = SOURCE_ROOT_DIR;
    for (const QString& folder : {root + "/tests", root + "/samples/lessons"}) {
        QDirIterator it(folder, {"*.prb", "*.cod", "*.PRB", "*.COD"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    // Corpus files are taken whatever their names, with no filter on the extension; the test that
    // uses this list adds one.
    QDirIterator corpus(root + "/fuzz/corpus/task_file", QDir::Files);
    while (corpus.hasNext())
        files << corpus.next();
    return files;
}

TEST(LessonDocument, OpenThenSaveKeepsEveryTaskFileOfTheProject)
{
    int read = 0;
    for (const QString& file : TaskFilesOfTheProject()) {
        const QByteArray bytes = ReadBytes(file);
        for (const QString& suffix : {QString(".prb"), QString(".cod")}) {
            // A file named a.prb is read once under its own name, and a.prb.cod is skipped. A
            // corpus file named a has no extension, so it is read twice, as a.prb and as a.cod.
            // Only the name changes; the bytes stay the same.
            const QString name = file.endsWith(suffix, Qt::CaseInsensitive) ? file : file + suffix;
            if (name != file && (file.endsWith(".prb") || file.endsWith(".cod")))
                continue;
            RecordingSink sink;
            const std::optional<LessonDocument> document = LessonDocument::Read(name, bytes, sink);
            // Some files are meant to be unreadable, such as fuzz inputs, and a refusal is no
            // failure here. The count at the end keeps the test from passing when nearly
            // everything is refused.
            if (!document)
                continue;
            ++read;
            const TaskFileFormat format = *TaskFileKind(name, sink);
            // An unedited document writes its parts from the source lines it kept, which is how
            // odd spacing in a file survives.
            EXPECT_EQ(document->Bytes(format), bytes) << name.toStdString();
            // Written anew in the trainer's own form, it reads back as the same lesson.
            LessonDocument rewritten = *document;
            // Without source lines each part is written from its values, so this run tests the
            // writer and not the kept text.
            rewritten.ForgetSourceLines();
            const std::optional<LessonDocument> back = LessonDocument::Read(name, rewritten.Bytes(format), sink);
            ASSERT_TRUE(back) << name.toStdString();
            // The two documents may hold different source lines and must still be equal, so
            // equality has to rest on the content of the lesson.
            EXPECT_EQ(*back, *document) << name.toStdString();
        }
    }
    EXPECT_GE(read, 16);
}

TEST(LessonDocument, AChangeRewritesOnlyThePartItChanged)
{
    const QString file = DataFile("lesson.prb");
    const QByteArray bytes = ReadBytes(file);
    RecordingSink sink;
    std::optional<LessonDocument> document = LessonDocument::Read(file, bytes, sink);
    ASSERT_TRUE(document);
    const QString before = document->Variant({1, 1, 1}).ProblemText();
    // The kept lines of a variant, joined, are the exact stretch of the file it came from, which
    // gives the place where the change should begin and end.
    const QByteArray changed = document->Variant({1, 1, 2}).Source->Lines.join();
    const qsizetype start = bytes.indexOf(changed);
    // Rules out -1 for text that was not found, and 0, since a block header has to stand before
    // the variant.
    ASSERT_GT(start, 0);
    ASSERT_TRUE(document->SetProblemText({1, 1, 2}, "Новое условие.", sink));
    const QByteArray after = document->Bytes(TaskFileFormat::Plain);
    // Everything before the variant and everything after it must be the old bytes; only the
    // stretch between may differ, and it may change length.
    EXPECT_TRUE(after.startsWith(bytes.left(start)));
    EXPECT_TRUE(after.endsWith(bytes.mid(start + changed.size())));
    const std::optional<LessonDocument> back = LessonDocument::Read(file, after, sink);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Variant({1, 1, 1}).ProblemText(), before);
    // The text was set without a leading space and reads back with one. The comparison below
    // requires the edited document to agree with the one read back.
    EXPECT_EQ(back->Variant({1, 1, 2}).ProblemText(), " Новое условие.");
    EXPECT_EQ(*back, *document);
}

TEST(LessonDocument, RefusesWhatIsNoTaskFile)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"lesson.txt", "$B5\r\n$E5\r\n",
         "Недопустимое расширение файла тестовых заданий!\r\rlesson.txt"},
        {"lesson.prb", "", "Пустой файл!\rlesson.prb"},
        {"lesson.prb", "$B5\r\n#Время = 1:00\r\n#N = 1\r\n#K = 1\r\n^SB1\r\n%\r\n@\r\n",
         "Ошибка в записи файла заданий\rlesson.prb\r\rОтсутствует конец блока заданий\rдля отметки 5"},
        {"lesson.prb", QByteArray(MaxLessonBytes + 1, 'x'),
         "Файл\rlesson.prb\rбольше 512 Кбайт: это не файл заданий."},
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        EXPECT_FALSE(LessonDocument::Read(c.name, c.bytes, sink));
        ASSERT_FALSE(sink.messages.empty());
        // Only the first message is compared; others may follow it.
        EXPECT_EQ(sink.messages.front().text, c.message) << c.name;
    }
}

TEST(LessonDocument, ReadsFaultyParametersAsTheLessonDoes)
{
    RecordingSink sink;
    // Two faults at once: the time 5 has no colon and N = 12 is above nine. The file is still
    // read, with 30 seconds and one question in their place, whereas the same kind of value given
    // to an edit is refused.
    const std::optional<LessonDocument> document = LessonDocument::Read(
        "lesson.prb", "$B5\r\n#Время = 5\r\n#N = 12\r\n#K = 1\r\n^SB1\r\n%\r\nТекст\r\n@\r\n$E5\r\n", sink);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->Block(1).Header.TimeForTask, QTime(0, 0, 30));
    EXPECT_EQ(document->Block(1).Header.QuestionCount, 1);
    // The time accounts for the first two messages and N for the third. The text of the first is
    // not compared.
    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_EQ(sink.messages[1].text, "Ошибка в записи времени выполнения\rодного задания!");
    EXPECT_EQ(sink.messages[2].text,
              "Ошибка:   N = 12 !\r\rЧисло контрольных вопросов\rдолжно принадлежать интервалу [1,9).");
}

// A document with a block of nine questions beside the built one, for the edits that meet a capacity.
LessonDocument FullDocument()
{
    // Results of the edits are not looked at one by one; a refusal with a message is caught by the
    // empty sink at the end.
    Built b;
    Build(b);
    RecordingSink sink;
    b.document.InsertBlock(3, 3, sink);
    for (int q = 1; q <= MaxQuestions; ++q)
        b.document.InsertQuestion({3, q}, sink);
    // Variant 3 comes after the sum and the product and is filled to MaxTestLines, so the next
    // test line is the one too many.
    b.document.InsertVariant({1, 1, 3});
    for (int line = 1; line <= MaxTestLines; ++line)
        b.document.SetTestLine({1, 1, 3}, line, "X(цел) = 1; -> Z(цел) = 1", b.arrays, sink);
    EXPECT_TRUE(sink.messages.empty());
    return b.document;
}

QString FiveProcedures()
{
    // Each procedure adds a grid of two rows and one column, a heading cell and an end cell, after
    // the main scheme. Every one is well formed, so only their number, five against a limit of
    // four, can cause the refusal.
    QStringList lines = SumScheme;
    for (int proc = 1; proc <= 5; ++proc)
        lines << "#LastBlRow = 2" << "#LastBlCol = 1" << "8\\ Проц" + QString::number(proc) + "\\ 0\\ 0\\\\"
              << "2\\ \\ 0\\ 0\\\\";
    return lines.join('\n');
}

TEST(LessonDocument, ARefusedEditLeavesTheDocumentAsItWas)
{
    using Edit = std::function<bool(LessonDocument&, RecordingSink&)>;
    const QDir arrays(TEST_DATA_DIR "/Arrays");
    // Places refer to FullDocument: block 1 is mark 5, {1, 1, 3} is the variant with full test
    // lines, {1, 2, 1} the square, and block 3 has nine questions. The messages are the whole list
    // in order, often the exact fault first and then the part it spoils. An empty list means that
    // a place that does not exist is refused silently.
    const struct {
        const char* what;
        Edit edit;
        QStringList messages;
    } cases[] = {
        {"a second block of a mark", [](auto& d, auto& s) { return d.InsertBlock(1, 5, s); },
         {"Блок заданий для отметки 5\rуже есть в файле."}},
        {"a mark of two digits", [](auto& d, auto& s) { return d.InsertBlock(1, 10, s); },
         {"Отметка блока заданий — одна цифра\rот 0 до 9.\r\rОтметка = 10"}},
        {"a time without a colon", [](auto& d, auto& s) { return d.SetTimeForTask(1, "5.00", s); },
         {"Ошибка в записи времени!\r\rВремя = 5.00\r\rОтсутствует знак : между значениями\rминут и секунд.",
          "Ошибка в записи времени выполнения\rодного задания!"}},
        {"minutes past 59", [](auto& d, auto& s) { return d.SetTimeForTask(1, "60:00", s); },
         {"Ошибка в записи минут!\rМинуты = 60\r\rЗначение минут должно принадлежать\rинтервалу от 0 до 59.",
          "Ошибка в записи времени выполнения\rодного задания!"}},
        {"K beyond N", [](auto& d, auto& s) { return d.SetQuestionsForMark(1, 3, s); },
         {"Ошибка:   N = 3 !\r\rЧисло контрольных вопросов,\rнеобходимых для текущей оценки,\rдолжно "
          "принадлежать интервалу [1,2)."}},
        {"K of 0", [](auto& d, auto& s) { return d.SetQuestionsForMark(1, 0, s); },
         {"Ошибка:   N = 0 !\r\rЧисло контрольных вопросов,\rнеобходимых для текущей оценки,\rдолжно "
          "принадлежать интервалу [1,2)."}},
        {"a tenth question", [](auto& d, auto& s) { return d.InsertQuestion({3, 10}, s); },
         {"Ошибка:   N = 10 !\r\rЧисло контрольных вопросов\rдолжно принадлежать интервалу [1,9)."}},
        {"a fourth test line",
         [&](auto& d, auto& s) { return d.SetTestLine({1, 1, 3}, 4, "X(цел) = 2; -> Z(цел) = 2", arrays, s); },
         {"К задаче 1 больше 3 строк тестовых данных.\rЛишняя строка пропущена:\rX(цел) = 2; -> Z(цел) = 2"}},
        {"a test line the reader refuses",
         [&](auto& d, auto& s) { return d.SetTestLine({1, 1, 1}, 1, "X(цел) = 1; -> Z(цол) = 1", arrays, s); },
         {"Ошибка в записи типа переменной Z !", "Ошибка в файле заданий.\r\rВыходные данные\rZ(цол) = 1",
          "Ошибка в файле заданий.\rX(цел) = 1; -> Z(цол) = 1"}},
        {"a test line of a missing table file",
         [&](auto& d, auto& s) { return d.SetTestLine({1, 1, 1}, 1, "$B(цел)[3] = nofile.arr; -> S(цел) = 6", arrays, s); },
         {"Невозможно найти файл\r" + arrays.filePath("nofile.arr") + " !\r\rУбедитесь в правильности пути и имени файла.",
          "Ошибка в файле заданий.\r\rВходные данные\r$B(цел)[3] = nofile.arr;",
          "Ошибка в файле заданий.\r$B(цел)[3] = nofile.arr; -> S(цел) = 6"}},
        {"an empty test line", [&](auto& d, auto& s) { return d.SetTestLine({1, 1, 1}, 1, "  ", arrays, s); },
         {"Ошибка в файле заданий.\r"}},
        {"a test line that begins a variant",
         [&](auto& d, auto& s) { return d.SetTestLine({1, 1, 1}, 2, "%X(цел) = 1; -> Z(цел) = 1", arrays, s); },
         {"Строка не может начинаться с %:\rтак в файле заданий начинается\rдругая часть урока.\r\r%X(цел) = 1; "
          "-> Z(цел) = 1"}},
        {"a problem line that ends the problem text",
         [](auto& d, auto& s) { return d.SetProblemText({1, 2, 1}, "Найдите S.\n@ ответ", s); },
         {"Строка не может начинаться с @:\rтак в файле заданий начинается\rдругая часть урока.\r\r@ ответ"}},
        {"a problem line that ends the block",
         [](auto& d, auto& s) { return d.SetProblemText({1, 2, 1}, "$E5 и всё", s); },
         {"Строка не может начинаться с $E5:\rтак в файле заданий начинается\rдругая часть урока.\r\r$E5 и всё"}},
        {"a backslash in a problem text",
         [](auto& d, auto& s) { return d.SetProblemText({1, 2, 1}, "A\\B", s); },
         {"Знак «\\» нельзя записать в файл заданий:\rA\\B"}},
        {"a letter Windows-1251 has no code for",
         [](auto& d, auto& s) { return d.SetProblemText({1, 2, 1}, "Найдите ∑", s); },
         {"Знак «∑» нельзя записать в файл заданий:\rНайдите ∑"}},
        {"a scheme cell of no kind",
         [](auto& d, auto& s) { return d.SetCorrectScheme({1, 2, 1}, "#LastBlRow = 1\n#LastBlCol = 1\nx\\ \\ 0\\ 0\\\\", s); },
         {"Ошибка в записи типа блока Blocks[1,1] !", "Ошибка в записи схемы\rк задаче 2!"}},
        {"a scheme of 51 rows",
         [](auto& d, auto& s) { return d.SetCorrectScheme({1, 2, 1}, "#LastBlRow = 51\n#LastBlCol = 1\n1\\ \\ 0\\ 0\\\\", s); },
         {"Ошибка:   N = 51 !\r\rЧисло рядов блоков\rдолжно принадлежать интервалу [1,50).",
          "Ошибка в записи схемы\rк задаче 2!"}},
        {"a fifth procedure", [](auto& d, auto& s) { return d.SetCorrectScheme({1, 2, 1}, FiveProcedures(), s); },
         {"Ошибка:  слишком много процедур!\r\rЧисло процедур должно быть\rв пределах от  1  до  4.",
          "Ошибка в записи схемы\rк задаче 2!"}},
        {"a scheme line that ends the scheme",
         [](auto& d, auto& s) { return d.SetCorrectScheme({1, 2, 1}, "#LastBlRow = 1\n#LastBlCol = 1\n!", s); },
         {"Строка не может начинаться с !:\rтак в файле заданий начинается\rдругая часть урока.\r\r!",
          "Ошибка в записи схемы\rк задаче 2!"}},
        {"a place beyond the variants", [](auto& d, auto& s) { return d.SetProblemText({1, 2, 2}, "Текст", s); }, {}},
        {"a move beyond the blocks", [](auto& d, auto&) { return d.MoveBlock(1, 4); }, {}},
        {"a question beyond the block", [](auto& d, auto&) { return d.RemoveQuestion({2, 2}); }, {}},
    };
    const LessonDocument original = FullDocument();
    // Bytes are compared besides the documents because equality does not cover the kept source
    // lines; an edit that dropped them and then failed could go unnoticed.
    const QByteArray originalBytes = original.Bytes(TaskFileFormat::Plain);
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so an edit that wrongly goes through cannot affect
        // the cases after it.
        LessonDocument document = original;
        RecordingSink sink;
        EXPECT_FALSE(c.edit(document, sink)) << c.what;
        EXPECT_EQ(document, original) << c.what;
        EXPECT_EQ(document.Bytes(TaskFileFormat::Plain), originalBytes) << c.what;
        // Collected into a list so that one comparison checks the number, order and text of the
        // messages.
        QStringList shown;
        for (const RecordedMessage& message : sink.messages)
            shown << message.text;
        EXPECT_EQ(shown, c.messages) << c.what;
    }
}

}  // namespace
