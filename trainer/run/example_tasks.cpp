/*
 * Supplies two ready-made exercises, a descending sort of a 16-element table and Euclid's
 * algorithm by subtraction, and puts their schemes on disk and into memory. Each exercise is built
 * once and then shared by reference. WriteExampleFiles writes the scheme text to a file and splits
 * that file; ReadExampleScheme goes on to read the main scheme file the split was told to write.
 * The sort's test line names a table file, so ExampleArrayFolder has to run before that line is
 * read.
 */
#include "trainer/run/example_tasks.h"

#include "trainer/scheme/scheme_file.h"

#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/text_file.h"
#include "trainer/scheme/work_files.h"

#include <algorithm>

namespace {

// After the two # lines each string is one row of the grid, here 20 rows of 4 cells, so a row or
// column added below must be counted in those two lines as well. Single backslashes separate the
// fields of a cell and a double one closes it; C++ escaping doubles them again in the source.
QStringList SortSchemeLines()
{
    // Pass k compares neighbours for i from 1 to 16-k: k = 1 reaches i = 15, so B[i+1] stays
    // within the 16 elements, and k = 15 compares just the first pair. Nmb starts as 1..16 and is
    // swapped in step with B, so it keeps telling which team each score belongs to.
    return {
        "#LastBlRow = 20",
        "#LastBlCol = 4",
        "1\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "7\\ Цел  i, k, X;  Вещ  ;\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "6\\ Цел  B[1..16], Nmb[1..16];\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "3\\ B\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "15\\ 3;Cycle1;k;1;16;1\\ 0\\ 1\\\\  19\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "5\\ Nmb[k] := k\\ 0\\ 1\\\\  21\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "16\\ 3;Cycle1;k;1;16;1\\ 0\\ 1\\\\  20\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "15\\ 3;Cycle2;k;1;15;1\\ 0\\ 1\\\\  13\\ \\ 0\\ 0\\\\  13\\ \\ 0\\ 0\\\\  19\\ \\ 0\\ 0\\\\",
        "15\\ 3;Cycle3;i;1;16-k;1\\ 0\\ 2\\\\  13\\ \\ 0\\ 0\\\\  19\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
        "11\\ B[i] < B[i+1]\\ 0\\ 2\\\\  12\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
        "5\\ X := B[i]\\ 0\\ 2\\\\  10\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
        "5\\ B[i] := B[i+1]\\ 0\\ 2\\\\  10\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
        "5\\ B[i+1] := X\\ 0\\ 2\\\\  10\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
        "5\\ X := Nmb[i]\\ 0\\ 2\\\\  10\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
        "5\\ Nmb[i] := Nmb[i+1]\\ 0\\ 2\\\\  10\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
        "5\\ Nmb[i+1] := X\\ 1\\ 2\\\\  10\\ \\ 2\\ 0\\\\  21\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
        "16\\ 3;Cycle3;i;1;16-k;1\\ 0\\ 2\\\\  14\\ \\ 0\\ 0\\\\  20\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
        "16\\ 3;Cycle2;k;1;15;1\\ 0\\ 1\\\\  14\\ \\ 0\\ 0\\\\  14\\ \\ 0\\ 0\\\\  20\\ \\ 0\\ 0\\\\",
        "4\\ B, Nmb\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "2\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "!",
    };
}

QStringList GcdSchemeLines()
{
    // With the test values the loop goes 165, 66 to 99, 66 to 33, 66 to 33, 33 and stops because M
    // equals N, leaving NOD = 33. The two subtractions stand in one row as the two branches of M >
    // N.
    return {
        "#LastBlRow = 10",
        "#LastBlCol = 3",
        "1\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "7\\ Цел  M, N, NOD;  Вещ  ;\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "3\\ M, N\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "15\\ 1;C1;M <> N\\ 0\\ 1\\\\  13\\ \\ 0\\ 0\\\\  19\\ \\ 0\\ 0\\\\",
        "11\\ M > N\\ 0\\ 1\\\\  12\\ \\ 0\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
        "5\\ M := M - N\\ 1\\ 1\\\\  5\\ N := N - M\\ 2\\ 0\\\\  21\\ \\ 0\\ 0\\\\",
        "16\\ 1;C1;M <> N\\ 0\\ 1\\\\  14\\ \\ 0\\ 0\\\\  20\\ \\ 0\\ 0\\\\",
        "5\\ NOD := M\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "4\\ NOD\\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "2\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\",
        "!",
    };
}

}  // namespace

const ExampleTask& SortExample()
{
    // The values are matched to the fields of ExampleTask by position, so a field inserted there
    // shifts everything after it.
    static const ExampleTask task{
        6,
        "  Дана таблица B, содержащая итоги чемпионата России по футболу в Премьер-лиге за 2003 год, где B[i] - "
        "количество очков, набранных i-той командой.  Требуется упорядочить таблицу B по убыванию значений "
        "набранных очков, а также получить таблицу номеров команд в порядке занятых ими мест.",
        "$B(цел)[16] = B16.arr; -> X(цел) = 1",
        SortSchemeLines(),
        true,
        560,
        true,
    };
    return task;
}

const ExampleTask& GcdExample()
{
    static const ExampleTask task{
        3,
        "  Даны  два  числа  M  и  N.  Требуется  найти  наибольший  общий  делитель  НОД(M,N).   "
        "Использовать  алгоритм  Евклида.",
        "M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;",
        GcdSchemeLines(),
        false,
        380,
        false,
    };
    return task;
}

QStringList B16Lines()
{
    // The number of values must stay 16, the size the test line declares for B; a line holding "@"
    // stands before and after them.
    QStringList lines{"@"};
    for (int points : {46, 56, 42, 52, 34, 32, 53, 45, 36, 31, 43, 29, 58, 59, 24, 47})
        lines << QString::number(points);
    lines << "@";
    return lines;
}

QString LevelTitle(int level)
{
    // The empty first entry lets the level serve as the index without subtracting one.
    static const char* const titles[] = {
        "",
        "Схемы линейных алгоритмов",
        "Схемы алгоритмов с ветвлениями",
        "Схемы алгоритмов с циклами \"ПОКА\"",
        "Схемы алгоритмов с циклами \"ДО\"",
        "Схемы алгоритмов с циклами \"ДЛЯ\"",
        "Схемы алгоритмов с массивами",
        "Схемы алгоритмов с процедурами",
    };
    // A level outside 1..7 gives a null string instead of reading past the array.
    return level >= 1 && level <= 7 ? QString::fromUtf8(titles[level]) : QString();
}

int FieldOffset(const ExampleTask& task, int panelWidth)
{
    // A panel narrower than the band gives a negative offset: 400 pixels against the sort's 560
    // gives -80, which is raised to 0, while 300 against the other example's 380 stays at -40.
    const int offset = (panelWidth - task.FieldBand) / 2;
    return task.OffsetNotBelowZero ? std::max(offset, 0) : offset;
}

QDir ExampleArrayFolder(const ExampleTask& task, const QDir& workFolder)
{
    if (!task.NeedsTableFile)
        return workFolder;
    workFolder.mkpath("Arrays");  // a failure shows when the table file cannot be read
    // The table is written on each call, whether or not the folder was already there.
    WriteTextFile(ExampleTableFile(workFolder), B16Lines());
    return QDir(ArrayFolder(workFolder));
}

bool WriteExampleFiles(const ExampleTask& task, const QDir& workFolder, SchemeState& scheme, MessageSink& sink)
{
    const QString exampleFile = ExampleSchemeFile(workFolder);
    // The split reads the file just written, so it is tried only when the writing succeeded;
    // either failure ends in the same message.
    if (!WriteTextFile(exampleFile, task.SchemeLines) ||
        !SplitSchemeFile(exampleFile, MainSchemeFile(workFolder), workFolder, scheme, sink)) {
        sink.error("Ошибка в записи схемы\rк задаче!");
        return false;
    }
    return true;
}

void ReadExampleScheme(const ExampleTask& task, const QDir& workFolder, SchemeState& scheme, MessageSink& sink)
{
    // After a failure the main scheme file is not read, as it could be absent or left from another
    // scheme. The caller learns of it through the sink alone.
    if (WriteExampleFiles(task, workFolder, scheme, sink))
        ReadSchemeInto(MainSchemeFile(workFolder), scheme, sink);
}
