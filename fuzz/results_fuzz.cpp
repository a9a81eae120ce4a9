// Results files of the lessons, which `flowtask results` reads from a folder anyone may write to,
// and pupils' names, which the pupil types: each line of the input read as a result line (of
// either separator), and the whole input as a name. A line that reads is written and read back the
// same, as fields a spreadsheet splits at «;», with a mark reached between 2 and the mark sought
// whatever the answers; a name is shown on one line of at most MaxPupilName characters, and the
// files named after it stay in their folder.

#include "fuzz/contracts.h"
#include "trainer/run/lesson_results.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// The fields a spreadsheet sees: «;» outside quotes separates them.
int SpreadsheetFields(const QString& line)
{
    int fields = 1;
    bool quoted = false;
    for (const QChar c : line) {
        quoted = c == '"' ? !quoted : quoted;
        fields += !quoted && c == ';' ? 1 : 0;
    }
    return fields;
}

void CheckResultLine(const ResultLine& read)
{
    const QString written = ResultCsvLine(read);
    FUZZ_CHECK(ParseResultCsvLine(written) == read);
    FUZZ_CHECK(SpreadsheetFields(written) == 14);
    for (int answered = -1; answered <= read.QuestionCount + 1; ++answered) {
        const int reached = MarkReached(read.Mark, read.Needed, answered);
        FUZZ_CHECK(reached <= read.Mark && reached >= std::min(read.Mark, LowestMark));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::Text(data, size);
    for (const QString& line : text.split('\n'))
        if (const std::optional<ResultLine> read = ParseResultCsvLine(line))
            CheckResultLine(*read);

    const QString name = CleanPupilName(text);
    FUZZ_CHECK(name.size() <= MaxPupilName && name == name.simplified());
    const QString stem = PupilFileStem(text);
    FUZZ_CHECK(!stem.isEmpty());
    for (const QChar c : stem)
        FUZZ_CHECK(c.isLetterOrNumber() || c == '-' || c == '_');
    const QDir folder(fuzz::WorkFolder().filePath("results"));
    std::optional<ResultsFile> file = ResultsFile::Create(folder, text, QDateTime(QDate(2024, 5, 14), QTime(9, 0)));
    FUZZ_CHECK(file && QFileInfo(file->FileName()).absoluteDir() == folder);
    FUZZ_CHECK(file->SaveScheme(1, text.toUtf8()) && QFileInfo(file->SchemeFileName(1)).absoluteDir() == folder);
    QFile::remove(file->FileName());
    QFile::remove(file->SchemeFileName(1));
    return 0;
}
