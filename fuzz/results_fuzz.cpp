// Results files of the lessons, which `flowtask results` reads from a folder anyone may write to,
// and pupils' names, which the pupil types: each line of the input read as a result line, and the
// whole input as a name. A line that reads is written and read back the same; a name is shown on
// one line of at most MaxPupilName characters, and the file named after it stays in its folder.

#include "fuzz/contracts.h"
#include "trainer/run/lesson_results.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::Text(data, size);
    for (const QString& line : text.split('\n'))
        if (const std::optional<ResultLine> read = ParseResultCsvLine(line))
            FUZZ_CHECK(ParseResultCsvLine(ResultCsvLine(*read)) == read);

    const QString name = CleanPupilName(text);
    FUZZ_CHECK(name.size() <= MaxPupilName && name == name.simplified());
    const QString stem = PupilFileStem(text);
    FUZZ_CHECK(!stem.isEmpty());
    for (const QChar c : stem)
        FUZZ_CHECK(c.isLetterOrNumber() || c == '-' || c == '_');
    const QDir folder(fuzz::WorkFolder().filePath("results"));
    const std::optional<ResultsFile> file = ResultsFile::Create(folder, text, QDateTime(QDate(2024, 5, 14), QTime(9, 0)));
    FUZZ_CHECK(file && QFileInfo(file->FileName()).absoluteDir() == folder);
    QFile::remove(file->FileName());
    return 0;
}
