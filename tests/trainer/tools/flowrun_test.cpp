// flowrun against the window's executor: the same worked examples run through the executor with a
// recording view, as the example builds start them, and through flowrun, must show the same blocks,
// trace texts, guidance, step explanations, messages and final memory.

#include "../run/executor_fixture.h"
#include "task_files.h"
#include "tool_run.h"

#include "trainer/display/scheme_painter.h"
#include "trainer/run/example_tasks.h"
#include "trainer/base/number_format.h"
#include "trainer/tools/flowrun.h"
#include "trainer/run/scheme_run.h"
#include "trainer/tools/run_events.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct FlowrunResult : ToolRun {
    std::vector<QJsonObject> events;  // with --json
};

FlowrunResult Flowrun(const QStringList& arguments)
{
    FlowrunResult run{RunTool(RunFlowrun, arguments), {}};
    if (arguments.contains("--json"))
        for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts))
            run.events.push_back(QJsonDocument::fromJson(line.toUtf8()).object());
    return run;
}

// The slot of a recorded trace line by its name ("item2", "assigned", ...), with its item.
TraceLine RecordedLine(int row, const QString& slotName)
{
    for (const TraceSlot slot : {TraceSlot::ListItem, TraceSlot::Assigned, TraceSlot::Condition, TraceSlot::ConditionMark,
                                 TraceSlot::LoopParameter, TraceSlot::LoopCondition, TraceSlot::LoopConditionMark}) {
        const int item = slot == TraceSlot::ListItem ? slotName.mid(4).toInt() : 1;
        TraceLine line{row, slot, item, QString(), TraceInk::Value};
        if (RecordingView::SlotName(line) == slotName)
            return line;
    }
    ADD_FAILURE() << "no trace slot is named " << slotName.toStdString();
    return {};
}

// Every event the recording view heard, one line each in a form both sides can be put in: a trace
// line by the band it stands in, a number by its value. Redraws have no place in a record.
QStringList FromRecording(const QStringList& calls)
{
    QStringList shown;
    for (const QString& call : calls) {
        const QString word = call.section(' ', 0, 0);
        if (call == "redraw")
            continue;
        if (word == "trace") {  // "trace ROW/SLOT INK TEXT"
            const QString place = call.section(' ', 1, 1);
            const TraceLine line = RecordedLine(place.section('/', 0, 0).toInt(), place.section('/', 1));
            shown << QString("trace %1 %2 %3 %4")
                         .arg(trace_layout::BandOf(line))
                         .arg(place.section('/', 1), call.section(' ', 2, 2), call.section(' ', 3));
        } else if (word == "step") {  // "step KIND VALUE|LOOP": the kind, the text is the explanation's
            shown << call.section(' ', 0, 1);
        } else if (word == "given") {
            shown << "given " + call.section(' ', 1, 1) + " " + QString::number(call.section(' ', 2).toDouble());
        } else if (word == "problem") {  // "problem PART TASK TEXT": the task's number is the window's own
            shown << "problem " + call.section(' ', 1, 1) + " " + call.section(' ', 3);
        } else if (word == "variables" || word == "table" || word == "listTable" || word == "parameters") {
            shown << "window";
        } else {
            shown << call;
        }
    }
    return shown;
}

QStringList FromFlowrun(const std::vector<QJsonObject>& events)
{
    static const QMap<QString, QString> inks{{trace_layout::InkColour(TraceInk::Value).name(), "value"},
                                             {trace_layout::InkColour(TraceInk::True).name(), "true"},
                                             {trace_layout::InkColour(TraceInk::False).name(), "false"}};
    static const QMap<QString, QString> slotNames{{"assigned", "assigned"},  {"condition", "condition"},
                                              {"mark", "mark"},          {"parameter", "parameter"},
                                              {"loop condition", "loopCondition"}, {"loop mark", "loopMark"}};
    QStringList shown;
    for (const QJsonObject& e : events) {
        const QString kind = e["event"].toString();
        const QString text = e["text"].toString();
        if (kind == "block") {
            shown << QString("block %1,%2%3")
                         .arg(e["row"].toInt())
                         .arg(e["column"].toInt())
                         .arg(e["procedure"].toBool() ? " in procedure" : "");
        } else if (kind == "trace" || kind == "output") {
            const QString line = e["line"].toString();
            const QString slot = line == "item" ? "item" + QString::number(e["item"].toInt()) : slotNames.value(line, "?");
            EXPECT_EQ(e["underlined"].toBool(), line.endsWith("mark")) << text.toStdString();
            shown << QString("trace %1 %2 %3 %4").arg(e["row"].toInt()).arg(slot, inks.value(e["colour"].toString(), "?"), text);
        } else if (kind == "band cleared") {
            shown << QString("clearBand %1").arg(e["row"].toInt());
        } else if (kind == "trace cleared") {
            shown << "clearTrace";
        } else if (kind == "scheme opened") {
            shown << "schemeOpened";
        } else if (kind == "aborted") {
            shown << "aborted";
        } else if (kind == "help") {
            shown << QString("help %1%2").arg(e["number"].toInt()).arg(e["append"].toBool() ? " +" : "");
        } else if (kind == "step") {
            shown << QString("step %1").arg(e["kind"].toInt());
        } else if (kind == "problem") {
            shown << QString("problem %1 %2").arg(e["part"].toInt()).arg(text);
        } else if (kind == "input") {
            shown << "input " + e["name"].toString() + (e["prepared"].toBool() ? " ro" : "");
        } else if (kind == "given") {
            shown << "given " + e["name"].toString() + " " + QString::number(text.toDouble());
        } else if (kind == "window") {
            shown << "window";
        } else if (kind == "procedure entered") {
            shown << QString("entered %1 %2").arg(e["number"].toInt()).arg(e["name"].toString());
        } else if (kind == "procedure left") {
            shown << "left";
        }
    }
    return shown;
}

// The windows' captions, labels and cells, one window a line.
QString WindowLine(const ValueWindowContents& contents)
{
    QStringList grids;
    for (const QList<QStringList>& grid : contents.Grids) {
        QStringList rows;
        for (const QStringList& row : grid)
            rows << row.join(',');
        grids << rows.join(';');
    }
    return contents.Caption + "|" + contents.Labels.join(',') + "|" + grids.join('/');
}

QStringList WindowsFromRecording(const std::vector<WindowOfValues>& windows)
{
    QStringList shown;
    for (const WindowOfValues& window : windows)
        shown << WindowLine(window.Contents);
    return shown;
}

QStringList WindowsFromFlowrun(const std::vector<QJsonObject>& events)
{
    QStringList shown;
    for (const QJsonObject& e : events) {
        if (e["event"].toString() != "window")
            continue;
        ValueWindowContents contents;
        contents.Caption = e["caption"].toString();
        for (const QJsonValue& label : e["labels"].toArray())
            contents.Labels << label.toString();
        for (const QJsonValue& grid : e["grids"].toArray()) {
            QList<QStringList> rows;
            for (const QJsonValue& row : grid.toArray()) {
                QStringList cells;
                for (const QJsonValue& cell : row.toArray())
                    cells << cell.toString();
                rows << cells;
            }
            contents.Grids << rows;
        }
        shown << WindowLine(contents);
    }
    return shown;
}

QStringList Memory(const std::vector<QJsonObject>& events)
{
    QStringList memory;
    for (const QJsonObject& e : events)
        if (e["event"].toString() == "memory")
            memory << e["name"].toString() + " = " + e["text"].toString();
    return memory;
}

QStringList Messages(const std::vector<QJsonObject>& events)
{
    QStringList texts;
    for (const QJsonObject& e : events)
        if (e["event"].toString() == "message")
            texts << e["text"].toString();
    return texts;
}

QString SchemeData(const char* name) { return QStringLiteral(SCHEME_DATA_DIR "/") + QString::fromLatin1(name); }

struct WorkedExample {
    const char* name;
    const char* schemeFile;
    ExampleTask task;
    QStringList memory;  // the final memory, as flowrun prints it
    bool ownTestLine = false;  // the file brings the task's test line: flowrun is given none
};

void PrintTo(const WorkedExample& example, std::ostream* out) { *out << example.name; }

// A task of a scheme file's schemes (up to its end line "!") on a test line.
ExampleTask FileExample(const char* schemeFile, const char* testLine)
{
    ExampleTask task;
    task.TaskLevel = 1;
    task.TestLine = Q(testLine);
    QFile file(SchemeData(schemeFile));
    if (file.open(QIODevice::ReadOnly)) {
        LineReader reader(file);
        while (const std::optional<QString> line = reader.ReadLine()) {
            if (*line == "!")
                break;
            task.SchemeLines << *line;
        }
    }
    task.SchemeLines << "!";
    return task;
}

class FlowrunExample : public ::testing::TestWithParam<WorkedExample> {};

// Event for event: every block, trace line (band, slot, colour, underline), band cleared, guidance
// (with its append flag), step, input wanted and given, window (caption and contents) and procedure
// entered and left that the window's executor shows, flowrun records, in the same order.
TEST_P(FlowrunExample, ShowsWhatTheExecutorShows)
{
    const WorkedExample& example = GetParam();
    Session window;
    window.Start(example.task);
    ASSERT_TRUE(window.sink.messages.empty()) << window.Messages().join('|').toStdString();
    const qsizetype startUp = window.view.calls.size();
    const std::size_t windowsAtStart = window.view.windows.size();
    window.exec.RunProgram();
    window.StepToEnd(100000);
    ASSERT_FALSE(window.ctx.Flags.RunActive);

    QStringList arguments{SchemeData(example.schemeFile), "--arrays", window.exec.arrayFolder().path(), "--json"};
    if (!example.ownTestLine)
        arguments << "--test" << example.task.TestLine;
    const FlowrunResult tool = Flowrun(arguments);
    EXPECT_EQ(tool.status, 0) << tool.err.toStdString();
    const QStringList expected = FromRecording(window.view.calls.mid(startUp));
    const QStringList shown = FromFlowrun(tool.events);
    ASSERT_GT(expected.size(), 10);
    EXPECT_EQ(shown, expected);
    const std::vector<WindowOfValues> windows(window.view.windows.begin() + windowsAtStart, window.view.windows.end());
    EXPECT_EQ(WindowsFromFlowrun(tool.events), WindowsFromRecording(windows));
    EXPECT_EQ(Messages(tool.events), window.Messages());
    EXPECT_EQ(Memory(tool.events), example.memory);
    EXPECT_EQ(tool.events.back()["result"].toString(), "finished");
}

// A run nobody watches makes no trace lines or step texts; it must still do all the rest: the
// same number of steps, the same messages and the same memory at the end.
TEST_P(FlowrunExample, RunsAlikeWatchedOrNot)
{
    const WorkedExample& example = GetParam();
    QTemporaryDir arrays;
    ASSERT_TRUE(WriteTextFile(arrays.filePath("B16.arr"), B16Lines()));
    struct Outcome {
        RunEnd end = RunEnd::NotRun;
        long long steps = 0;
        int messages = 0;
        QStringList memory;
    };
    auto run = [&](bool watched) {
        QStringList memory;
        EventTeller teller([](const RunEvent&) {}, false);
        SchemeRun scheme(watched ? &teller : nullptr);
        EXPECT_TRUE(scheme.LoadSchemeFile(SchemeData(example.schemeFile)));
        EXPECT_TRUE(scheme.SetTestLine(example.task.TestLine, QDir(arrays.path())));
        Outcome outcome{scheme.Run(), scheme.Steps(), scheme.MessageCount(), {}};
        const ValueStore& store = scheme.Context().Store;
        for (int v = 1; v <= store.VarCount; ++v)
            outcome.memory << store.Vars[v].Name + " = " + FormatGeneral(store.Vars[v].Value, 8);
        for (int t = 1; t <= store.VectCount; ++t)
            for (int k = 1; k <= store.Vects[t].Len; ++k)
                outcome.memory << FormatGeneral(store.Vects[t].Elem[k], 8);
        return outcome;
    };
    const Outcome watched = run(true);
    const Outcome unwatched = run(false);
    EXPECT_EQ(watched.end, RunEnd::Finished);
    EXPECT_EQ(unwatched.end, watched.end);
    EXPECT_GT(watched.steps, 3);
    EXPECT_EQ(unwatched.steps, watched.steps);
    EXPECT_EQ(unwatched.messages, watched.messages);
    EXPECT_EQ(unwatched.memory, watched.memory);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FlowrunExample,
    ::testing::Values(
        WorkedExample{"linear", "linear_example.txt", FileExample("linear_example.txt", "X(цел) = 2; -> Z(вещ) = 7.5"), {"X = 2", "Y = 5.5", "Z = 7.5"}},
        WorkedExample{"gcd", "gcd_example.txt", GcdExample(), {"M = 33", "N = 33", "NOD = 33"}},
        WorkedExample{"sort",
                      "sort_example.txt",
                      SortExample(),
                      {"i = 2", "k = 16", "X = 13", "B = 59 58 56 53 52 47 46 45 43 42 36 34 32 31 29 24",
                       "Nmb = 14 13 2 7 4 16 1 8 11 3 9 5 6 10 12 15"}},
        WorkedExample{"procedures",
                      "procedures_example.txt",
                      FileExample("procedures_example.txt", "N(цел) = 5; -> S(вещ) = 15; P(вещ) = 120;"),
                      {"N = 5", "S = 15", "P = 120"},
                      true}),
    [](const ::testing::TestParamInfo<WorkedExample>& info) { return std::string(info.param.name); });

// The picture is the scheme as the window draws it, whole, with the trace column to its right. The
// scheme part is the display's golden picture of the sorting example (drawn with row 10 current)
// except the two cells whose fill differs (row 10 is white and the end block, current when the run
// ended, is lime) and the dots of the empty places, which a run with prepared input hides.
TEST(FlowrunPicture, SortExampleIsTheGoldenPictureWithTheTrace)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Arrays");
    ASSERT_TRUE(WriteTextFile(dir.filePath("Arrays/B16.arr"), B16Lines()));
    const QString picture = dir.filePath("sort.png");
    const FlowrunResult tool = Flowrun({SchemeData("sort_example.txt"), "--test", SortExample().TestLine, "--arrays",
                                        dir.filePath("Arrays"), "--png", picture});
    ASSERT_EQ(tool.status, 0) << tool.out.toStdString() << tool.err.toStdString();
    const QImage drawn = QImage(picture).convertToFormat(QImage::Format_RGB32);
    const QImage golden = QImage(DISPLAY_DATA_DIR "/sort_full.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull());
    ASSERT_EQ(drawn.size(), golden.size() + QSize(TraceWidth, 0));

    const QRect wasCurrent(0, 9 * CellHeight, CellWidth, CellHeight);
    const QRect endBlock(0, 19 * CellHeight, CellWidth, CellHeight);
    int differing = 0;
    int differingInCells = 0;
    int hiddenDots = 0;
    for (int y = 0; y < golden.height(); ++y)
        for (int x = 0; x < golden.width(); ++x) {
            if (drawn.pixel(x, y) == golden.pixel(x, y))
                continue;
            if (wasCurrent.contains(x, y) || endBlock.contains(x, y))
                ++differingInCells;
            else if (QColor(golden.pixel(x, y)) == PlaceDots && QColor(drawn.pixel(x, y)) == MainBackColor)
                ++hiddenDots;
            else
                ++differing;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(differingInCells, 0);
    EXPECT_GT(hiddenDots, 0);
    EXPECT_EQ(QColor(drawn.pixel(CellWidth / 2, 19 * CellHeight + 25)), CurrentFill);
    EXPECT_EQ(QColor(drawn.pixel(35, 9 * CellHeight + 25)), PlainFill);  // inside the branch, left of its text

    // The trace column: the last loop's value in maroon in row 5, the final "- Ложь" of its head.
    auto darkPixels = [&](int row, const QColor& colour) {
        int count = 0;
        for (int y = (row - 1) * CellHeight; y < row * CellHeight; ++y)
            for (int x = golden.width(); x < drawn.width(); ++x)
                count += QColor(drawn.pixel(x, y)) == colour;
        return count;
    };
    EXPECT_GT(darkPixels(5, QColor(128, 0, 0)), 20);
    EXPECT_GT(darkPixels(5, QColor(255, 0, 0)), 20);
    EXPECT_EQ(darkPixels(20, QColor(128, 0, 0)), 0);
}

struct ExitCase {
    const char* name;
    QStringList scheme;   // written as the scheme file; empty for a missing file
    QString testLine;
    QStringList extra;    // further arguments
    int status;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

QStringList LoopForever()
{
    return SchemeText({Cell(BkBegin), Cell(BkVarDecl, "Цел  X;  Вещ  ;"), Cell(BkLoopHead, "1;C1;1 = 1", 0, 1),
                       Cell(BkAssign, "X := X + 1", 0, 1), Cell(BkLoopEnd, "1;C1;1 = 1", 0, 1), Cell(BkEnd)}) +
           QStringList{"!"};
}

QStringList DivideByZero()
{
    return SchemeText({Cell(BkBegin), Cell(BkVarDecl, "Цел  X;  Вещ  Y;"), Cell(BkInput, "X"),
                       Cell(BkAssign, "Y := 1 / X"), Cell(BkEnd)}) +
           QStringList{"!"};
}

class FlowrunExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(FlowrunExit, SaysHowTheRunEnded)
{
    const ExitCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath("scheme.txt");
    if (!c.scheme.isEmpty()) {
        ASSERT_TRUE(WriteTextFile(file, c.scheme));
    }
    QStringList arguments{file};
    if (!c.testLine.isEmpty())
        arguments << "--test" << c.testLine;
    const FlowrunResult tool = Flowrun(arguments + c.extra);
    EXPECT_EQ(tool.status, c.status) << tool.out.toStdString() << tool.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlowrunExit,
    ::testing::Values(ExitCase{"ToTheEnd", DivideByZero(), "X(цел) = 4; -> Y(вещ) = 0.25", {}, 0},
                      ExitCase{"MessageBox", DivideByZero(), "X(цел) = 0; -> Y(вещ) = 0", {}, 1},
                      // «Слишком длинное имя !» while the test line is read, and the run goes on to its end
                      ExitCase{"WarningOfTheTestLine", DivideByZero(), "X(цел) = 4; Zlongname9(цел) = 1; -> Y(вещ) = 0.25",
                               {}, 1},
                      ExitCase{"StepLimit", LoopForever(), "", {"--max-steps", "1000"}, 1},
                      ExitCase{"MissingFile", {}, "", {}, 2},
                      ExitCase{"NotAScheme", {"hello", "world"}, "", {}, 2},
                      ExitCase{"BadTestLine", DivideByZero(), "X(int) = 1; -> Y(вещ) = 1", {}, 2},
                      ExitCase{"BadStepLimit", DivideByZero(), "", {"--max-steps", "many"}, 2},
                      ExitCase{"UnknownOption", DivideByZero(), "", {"--fast"}, 2}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST(FlowrunText, PrintsBlocksTracesMessagesAndMemory)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("scheme.txt");
    ASSERT_TRUE(WriteTextFile(file, DivideByZero()));
    const FlowrunResult tool = Flowrun({file, "--test", "X(цел) = 0; -> Y(вещ) = 0"});
    EXPECT_TRUE(tool.out.contains("[4,1] Y := 1 / X\n")) << tool.out.toStdString();
    EXPECT_TRUE(tool.out.contains("    input X = 0\n"));
    EXPECT_TRUE(tool.out.contains("message box: error: ")) << tool.out.toStdString();
    EXPECT_TRUE(tool.out.contains("memory:\n    X = 0\n"));
    EXPECT_TRUE(tool.out.endsWith("1 message boxes\n"));
}

// An undefined value is written as the windows show it, never as the marker the store keeps: an input
// with no test value confirms the empty field, the trace holds the name and " = " only, the memory
// "...".
TEST(FlowrunText, AnUndefinedValueIsNeverTheMarker)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("scheme.txt");
    ASSERT_TRUE(WriteTextFile(file, DivideByZero()));
    const FlowrunResult text = Flowrun({file});
    EXPECT_FALSE(text.out.contains("1E20")) << text.out.toStdString();
    for (const char* line : {"    given X = ...\n", "    trace (row 3): X = \n", "    trace (row 4): Y = \n",
                             "memory:\n    X = ...\n    Y = ...\n"})
        EXPECT_TRUE(text.out.contains(line)) << line;
    const FlowrunResult json = Flowrun({file, "--json"});
    EXPECT_FALSE(json.out.contains("1E20")) << json.out.toStdString();
}

TEST(FlowrunTask, RunsAVariantsCorrectSchemeOnItsOwnTestLine)
{
    const QString lesson = QStringLiteral(TEST_DATA_DIR "/lesson.prb");
    // Without a choice: the first block (mark 5), question 1, variant 1, on its first test line.
    const FlowrunResult own = Flowrun({lesson});
    EXPECT_EQ(own.status, 0) << own.out.toStdString() << own.err.toStdString();
    EXPECT_TRUE(own.out.startsWith("test line: X(цел) = 1; Y(цел) = 2; -> Z(цел) = 3\n")) << own.out.toStdString();
    EXPECT_TRUE(own.out.contains("[4,1] Z := X+Y\n"));
    EXPECT_TRUE(own.out.contains("memory:\n    X = 1\n    Y = 2\n    Z = 3\n")) << own.out.toStdString();

    const FlowrunResult given = Flowrun({lesson, "--variant", "5:1:1", "--test", "X(цел) = 10; Y(цел) = 5; -> Z(цел) = 15"});
    EXPECT_EQ(given.status, 0);
    EXPECT_FALSE(given.out.contains("test line:"));
    EXPECT_TRUE(given.out.contains("    Z = 15\n")) << given.out.toStdString();

    struct Refusal {
        QStringList arguments;
        QString said;  // on the error stream
    };
    const Refusal refusals[] = {
        {{lesson, "--variant", "5:1:2"}, "variant 2 of question 1 for mark 5 has no correct scheme"},
        {{lesson, "--variant", "5:1"}, "--variant takes MARK:QUESTION:VARIANT"},
        {{lesson, "--variant", "5:0:1"}, "--variant takes MARK:QUESTION:VARIANT"},
        {{lesson, "--variant", "7:1:1"},
         "lesson.prb: could not be read: Ошибка в записи файла заданий " + lesson +
             " Отсутствует блок заданий для отметки 7.\n"},
        {{lesson, "--variant", "5:3:1"},
         "lesson.prb: could not be read: Ошибка в записи файла заданий " + lesson +
             " Отсутствует подблок заданий для вопроса 3.\n"},
        {{QStringLiteral(SCHEME_DATA_DIR "/linear_example.txt"), "--variant", "5:1:1"}, "--variant is for task files"},
    };
    for (const Refusal& r : refusals) {
        const FlowrunResult tool = Flowrun(r.arguments);
        EXPECT_EQ(tool.status, 2) << r.arguments.join(' ').toStdString();
        EXPECT_TRUE(tool.err.contains(r.said)) << r.arguments.join(' ').toStdString() << ": " << tool.err.toStdString();
    }
}

// Every refusal says what is wrong and with which file on the error stream, and as the end of the
// record on the standard output, also where the reading showed no message box.
TEST(FlowrunRefusal, SaysWhatIsWrongWithWhichFile)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 37) % 256);
    QByteArray random(16 << 20, '\0');
    quint32 seed = 12345;
    for (char& byte : random)
        byte = char((seed = seed * 1664525u + 1013904223u) >> 24);
    const QString scheme = dir.filePath("scheme.txt");
    ASSERT_TRUE(WriteTextFile(scheme, DivideByZero()));
    const QString lesson = QStringLiteral(TEST_DATA_DIR "/lesson.prb");
    const QString noScheme = "the file holds no scheme: a scheme begins with the lines \"#LastBlRow = …\" and "
                             "\"#LastBlCol = …\"";
    struct Row {
        const char* name;
        QStringList arguments;
        QString fault;  // after "flowrun: "
    };
    const Row rows[] = {
        {"an empty file", {write("empty.txt", {})}, dir.filePath("empty.txt") + ": the file is empty"},
        {"a binary file", {write("binary.txt", binary)}, dir.filePath("binary.txt") + ": " + noScheme},
        {"16 MiB of random bytes", {write("random.txt", random)}, dir.filePath("random.txt") + ": " + noScheme},
        {"a missing file", {dir.filePath("none.txt")}, dir.filePath("none.txt") + ": no such readable file"},
        {"a faulty header",
         {write("rows.txt", "#LastBlRow = 0\r\n#LastBlCol = 1\r\n1\\ \\ 0\\ 0\\\\\r\n")},
         dir.filePath("rows.txt") + ": could not be read: Ошибка: N = 0 ! Число рядов блоков должно принадлежать "
                                    "интервалу [1,50)."},
        {"a test line that the first box repeats, cut",
         {scheme, "--test", "X(цел) = 4 " + QString(5000, 'x')},
         scheme + ": the test line could not be read: " +
             ("Ошибка в файле заданий. X(цел) = 4 " + QString(5000, 'x')).left(199) + "…"},
        {"a faulty test line", {scheme, "--test", "X(int) = 1; -> Y(вещ) = 1"},
         scheme + ": the test line could not be read: Ошибка в записи типа переменной X !"},
        {"a variant without a scheme", {lesson, "--variant", "5:1:2"},
         lesson + ": variant 2 of question 1 for mark 5 has no correct scheme"},
        {"an unknown option", {scheme, "--fast"}, "Unknown option 'fast'."},
        {"a value missing", {scheme, "--test"}, "Missing value after '--test'."},
        {"two files", {scheme, scheme}, "unexpected argument \"" + scheme + "\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FlowrunResult text = Flowrun(row.arguments);
        EXPECT_EQ(text.status, 2);
        EXPECT_TRUE(text.err.startsWith("flowrun: " + row.fault + "\n")) << text.err.toStdString();
        EXPECT_TRUE(text.out.section('\n', -2, -2).startsWith("not run (" + row.fault + "), ")) << text.out.toStdString();

        const FlowrunResult json = Flowrun(QStringList{"--json"} + row.arguments);
        EXPECT_EQ(json.status, 2);
        ASSERT_FALSE(json.events.empty());
        EXPECT_EQ(json.events.back()["event"].toString(), "end");
        EXPECT_EQ(json.events.back()["result"].toString(), "not run");
        EXPECT_EQ(json.events.back()["fault"].toString(), row.fault);
    }
}

// A quiet record is the full one without what only an onlooker needs: the output blocks' lines and
// tables, the message boxes, the memory and the end, in the same order and with the same texts.
TEST(FlowrunQuiet, KeepsTheOutputsMessagesAndMemoryOfTheFullRecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTextFile(dir.filePath("B16.arr"), B16Lines()));
    const QString failing = dir.filePath("failing.txt");
    ASSERT_TRUE(WriteTextFile(failing, DivideByZero()));
    struct Case {
        const char* name;
        QStringList arguments;
        QStringList kept;  // the kinds of event the quiet record holds, by their first one
    };
    const Case cases[] = {
        {"procedures", {SchemeData("procedures_example.txt")}, {"output", "memory", "end"}},
        {"a message box", {failing, "--test", "X(цел) = 0; -> Y(вещ) = 0"}, {"message", "memory", "end"}},
        {"output tables", {SchemeData("sort_example.txt"), "--test", SortExample().TestLine, "--arrays", dir.path()},
         {"window", "output", "memory", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlowrunResult full = Flowrun(c.arguments + QStringList{"--json"});
        const FlowrunResult quiet = Flowrun(c.arguments + QStringList{"--json", "--quiet"});
        EXPECT_EQ(quiet.status, full.status);
        std::vector<QJsonObject> expected;
        for (const QJsonObject& e : full.events) {
            const QString kind = e["event"].toString();
            if (kind == "output" || kind == "message" || kind == "memory" || kind == "end" ||
                (kind == "window" && e["caption"].toString().startsWith(Q("Вывод"))))
                expected.push_back(e);
        }
        EXPECT_EQ(quiet.events, expected);
        QStringList kinds;
        for (const QJsonObject& e : quiet.events)
            if (!kinds.contains(e["event"].toString()))
                kinds << e["event"].toString();
        EXPECT_EQ(kinds, c.kept);
    }

    // As text: the outputs, the memory under its heading, the end line; nothing of the blocks.
    const FlowrunResult text = Flowrun({SchemeData("procedures_example.txt"), "--quiet"});
    EXPECT_EQ(text.out, Q("    output (row 6): S = 15\n"
                          "    output (row 6): P = 120\n"
                          "memory:\n"
                          "    N = 5\n"
                          "    S = 15\n"
                          "    P = 120\n"
                          "ran to the end in 43 steps, 0 message boxes\n"));
}

// A scheme file saved by the free editor brings its test lines after the end line: flowrun takes
// the first one unless another is given, and says which it took.
TEST(FlowrunFreeFile, RunsOnItsOwnFirstTestLine)
{
    QTemporaryDir dir;
    const QString twoTests = dir.filePath("two_tests.txt");
    ASSERT_TRUE(WriteTextFile(twoTests, DivideByZero() + QStringList{Q("#Test = X(цел) = 4; -> Y(вещ) = 0.25"),
                                                                    Q("#Test = X(цел) = 0; -> Y(вещ) = 0")}));
    const QString noTests = dir.filePath("no_tests.txt");
    ASSERT_TRUE(WriteTextFile(noTests, DivideByZero()));
    struct Case {
        const char* name;
        QStringList arguments;
        QString firstLine;  // of the record; "" when it is a block's
        QString memory;     // the memory as printed
        int status;
    };
    const Case cases[] = {
        {"the saved file", {SchemeData("procedures_example.txt")},
         Q("test line: N(цел) = 5; -> S(вещ) = 15; P(вещ) = 120;"), "memory:\n    N = 5\n    S = 15\n    P = 120\n", 0},
        {"its first of two", {twoTests}, Q("test line: X(цел) = 4; -> Y(вещ) = 0.25"),
         "memory:\n    X = 4\n    Y = 0.25\n", 0},
        {"a test line given", {twoTests, "--test", Q("X(цел) = 0; -> Y(вещ) = 0")}, "", "memory:\n    X = 0\n", 1},
        {"none in the file", {noTests}, "", "memory:\n    X = ...\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlowrunResult run = Flowrun(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        const QString first = run.out.section('\n', 0, 0);
        if (c.firstLine.isEmpty())
            EXPECT_TRUE(first.startsWith("    ")) << first.toStdString();
        else
            EXPECT_EQ(first, c.firstLine);
        EXPECT_TRUE(run.out.contains(c.memory)) << run.out.toStdString();
    }
    // A faulty own test line is refused as a faulty --test is.
    const QString faulty = dir.filePath("faulty_test.txt");
    ASSERT_TRUE(WriteTextFile(faulty, DivideByZero() + QStringList{Q("#Test = X(int) = 1; -> Y(вещ) = 1")}));
    const FlowrunResult refused = Flowrun({faulty});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains("faulty_test.txt: the test line could not be read")) << refused.err.toStdString();

    const FlowrunResult json = Flowrun({SchemeData("procedures_example.txt"), "--json"});
    ASSERT_FALSE(json.events.empty());
    EXPECT_EQ(json.events.front()["event"].toString(), "test line");
    EXPECT_EQ(json.events.front()["text"].toString(), Q("N(цел) = 5; -> S(вещ) = 15; P(вещ) = 120;"));
}

// Mark 0 is a mark like the others: --variant 0:1:1 runs the block of mark 0, wherever it lies.
TEST(FlowrunTask, MarkZeroIsTheBlockOfMarkZero)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("marks.prb");
    ASSERT_TRUE(WriteTextFile(file, BlockLines(5, {VariantLines({OneTest()})}) +
                                        BlockLines(0, {VariantLines({"X(цел) = 7; -> Y(цел) = 8"}, AddingScheme())})));
    const FlowrunResult zero = Flowrun({file, "--variant", "0:1:1"});
    EXPECT_EQ(zero.status, 0) << zero.err.toStdString();
    EXPECT_TRUE(zero.out.startsWith("test line: X(цел) = 7; -> Y(цел) = 8\n")) << zero.out.toStdString();
    EXPECT_TRUE(zero.out.contains("memory:\n    X = 7\n    Y = 8\n")) << zero.out.toStdString();

    const FlowrunResult first = Flowrun({file});  // the first block, of mark 5
    EXPECT_EQ(first.status, 2);
    EXPECT_EQ(first.err, "flowrun: " + file + ": variant 1 of question 1 for mark 5 has no correct scheme\n");
}

TEST(FlowrunCommandLine, HelpShowsEveryOption)
{
    for (const char* help : {"--help", "-h"}) {
        const FlowrunResult run = Flowrun({help});
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.startsWith("usage: flowrun SCHEME [options]\n")) << run.out.toStdString();
        for (const char* option : {"--test LINE ", "--arrays DIR ", "--png FILE ", "--json ", "--quiet ", "--max-steps N ",
                                   "--variant MARK:QUESTION:VARIANT ", "--help "})
            EXPECT_TRUE(run.out.contains(option)) << option;
    }
}

// A signal asks the run to stop: it stops within a few thousand steps, unwinds, and the record ends
// as every record does, with the memory and the end.
TEST(FlowrunText, AnInterruptedRunEndsItsRecord)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("scheme.txt");
    ASSERT_TRUE(WriteTextFile(file, LoopForever()));
    int asked = 0;
    ToolRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = RunFlowrun({file}, out, err, [&asked] { return ++asked == 3; });
    out.flush();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(run.out.contains("memory:\n    X = ")) << run.out.right(300).toStdString();
    EXPECT_TRUE(run.out.section('\n', -2, -2).startsWith("interrupted by a signal after 128 steps, "))
        << run.out.right(300).toStdString();
}

}  // namespace
