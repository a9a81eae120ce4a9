// Block statements on a trainer with a few declared names: the text as an assignment, as branch and
// loop conditions, as a loop head run as a loop, and as a test-data line whose table files come
// from the array folder only.

#include "fuzz/contracts.h"
#include "tests/trainer/statements/statement_fixture.h"
#include "trainer/statements/test_line.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Every value of the table file beside the array folder: none may reach a test store.
constexpr int OutsideValue = 777;

// An array folder with two table files, and beside it a file that must never be read.
struct Folders {
    QTemporaryDir root;
    QDir arrays;

    Folders()
    {
        QDir(root.path()).mkdir("Arrays");
        arrays = QDir(root.filePath("Arrays"));
        Write(arrays.filePath("B16.arr"), "@\r\n" + QByteArray("5\r\n").repeated(20) + "@\r\n");
        Write(arrays.filePath("M22.arr"), "@\r\n" + QByteArray("1, 2\r\n").repeated(10) + "@\r\n");
        const QByteArray outsideRow = QByteArray::number(OutsideValue) + QByteArray(", 777").repeated(9) + "\r\n";
        Write(root.filePath("Outside.arr"), "@\r\n" + outsideRow.repeated(20) + "@\r\n");
    }

    static void Write(const QString& fileName, const QByteArray& bytes)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
};

const Folders& TestFolders()
{
    static const Folders folders;
    return folders;
}

void CheckTestSet(const TestSet& set)
{
    fuzz::CheckStore(set.Values);
    for (int v = 1; v <= set.Values.VectCount; ++v) {
        FUZZ_CHECK(!set.VectFiles[v].contains('/') && !set.VectFiles[v].contains('\\'));
        for (const Real value : set.Values.Vects[v].Elem)
            FUZZ_CHECK(value != OutsideValue);
    }
    for (int m = 1; m <= set.Values.MatrCount; ++m) {
        FUZZ_CHECK(!set.MatrFiles[m].contains('/') && !set.MatrFiles[m].contains('\\'));
        for (const auto& row : set.Values.Matrs[m].Elem)
            for (const Real value : row)
                FUZZ_CHECK(value != OutsideValue);
    }
}

// A routine's own box and the one its caller adds, at most.
void CheckAfter(Trainer& t)
{
    FUZZ_CHECK(fuzz::Errors(t.sink) <= 2);
    fuzz::CheckStore(t.context.Store);
    t.sink.clear();
}

void RunLoopHead(Trainer& t, const QString& text)
{
    TrainerContext& c = t.context;
    const LoopHead h = ParseLoopHead(c, text);
    FUZZ_CHECK(h.LoopKind >= 0 && h.LoopKind <= 3);
    if (h.LoopKind != 3) {
        EvaluateLoopCondition(c, h.LoopCond);
        CheckAfter(t);
        return;
    }
    // Entered from above, then stepped from its own end, a bounded number of passes.
    bool again = StepForLoop(c, h, BkAssign, QString()).Ok;
    CheckAfter(t);
    for (int pass = 0; again && pass < 30; ++pass) {
        again = StepForLoop(c, h, BkLoopEnd, h.LoopName).Ok;
        CheckAfter(t);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::Text(data, size);
    Trainer t;
    TrainerContext& c = t.context;
    ExecuteAssignment(c, text);
    CheckAfter(t);
    EvaluateForkCondition(c, text);
    CheckAfter(t);
    RunLoopHead(t, text);

    ParseTestLine(text, TestFolders().arrays, c.Tests, t.sink);
    FUZZ_CHECK(fuzz::Errors(t.sink) <= 2);
    CheckTestSet(c.Tests.In);
    CheckTestSet(c.Tests.Out);
    return 0;
}
