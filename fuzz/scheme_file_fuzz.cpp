// Scheme files: read into the grid, written back and read again; then split as a multi-scheme text.

#include "fuzz/contracts.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/work_files.h"


namespace {

void ReadAndWriteBack(const QByteArray& bytes, const QDir& folder)
{
    RecordingSink sink;
    const SchemeRead read = ReadScheme(TextInput::Bytes(bytes), sink);
    if (!read.Ok) {
        FUZZ_CHECK(fuzz::Errors(sink) >= 1);
        return;
    }
    const int rows = *read.LastBlRow;
    const int cols = *read.LastBlCol;
    FUZZ_CHECK(rows >= 1 && rows <= MaxBlRows && cols >= 1 && cols <= MaxBlCols);

    // What was read is written as a scheme the reader takes without a word.
    const QString written = folder.filePath("written.txt");
    FUZZ_CHECK(WriteScheme(written, read.Blocks, rows, cols));
    RecordingSink again;
    const SchemeRead reread = ReadScheme(written, again);
    FUZZ_CHECK(reread.Ok);
    FUZZ_CHECK(again.messages.empty());
    FUZZ_CHECK(reread.LastBlRow == rows && reread.LastBlCol == cols);
}

void Split(const QByteArray& bytes, const QDir& folder)
{
    RecordingSink sink;
    SchemeState scheme;
    const QString main = MainSchemeFile(folder);
    QFile::remove(main);
    SplitSchemeFile(TextInput::Bytes(bytes), main, folder, scheme, sink);
    FUZZ_CHECK(scheme.ProcCount >= 0 && scheme.ProcCount <= MaxProcs);
    // No work file holds more than the two headers and the rows of a full grid.
    FUZZ_CHECK(fuzz::LineCount(main) <= 2 + MaxBlRows);
    for (int number = 1; number <= scheme.ProcCount; ++number) {
        const ProcElem& entry = scheme.ProcTable[number];
        FUZZ_CHECK(!entry.Header.isEmpty());
        FUZZ_CHECK(entry.FileName == ProcSchemeFile(folder, number));
        FUZZ_CHECK(fuzz::LineCount(entry.FileName) <= 2 + MaxBlRows);
    }
    for (int number = scheme.ProcCount + 1; number <= MaxProcs; ++number)
        FUZZ_CHECK(scheme.ProcTable[number] == ProcElem{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QDir folder = fuzz::WorkFolder();
    ReadAndWriteBack(bytes, folder);
    Split(bytes, folder);
    return 0;
}
