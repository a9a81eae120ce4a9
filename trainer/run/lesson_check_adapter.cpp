// ADAPTER: see lesson_check_adapter.h. Everything here that names the engine (SchemeRun, RunEnd,
// CompareWithExpected) is to be pointed at the engine's new place in trainer/run/.
#include "trainer/run/lesson_check_adapter.h"

#include "trainer/tools/scheme_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace {

// The pupil's scheme in a file of its own, as the engine reads schemes.
QString WriteSchemeFile(const QTemporaryDir& folder, const QByteArray& schemeText)
{
    const QString fileName = folder.filePath("pupil.txt");
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(schemeText) != schemeText.size())
        return QString();
    return fileName;
}

// One run of the scheme on the test line; `listener` hears what the pupil would have seen.
struct LineRun {
    std::unique_ptr<SchemeRun> Run;
    RunEnd End = RunEnd::NotRun;
};
LineRun RunLine(const QString& schemeFile, const QString& testLine, const QDir& arrayFolder, long long maxSteps,
                RunListener listener)
{
    LineRun line{std::make_unique<SchemeRun>(std::move(listener))};
    if (line.Run->LoadSchemeFile(schemeFile) && line.Run->SetTestLine(testLine, arrayFolder))
        line.End = line.Run->Run(maxSteps);
    return line;
}

// The first message box of a run that showed one. The run is made again to hear it: a run heard
// at every step costs several times one that is not, and most checks show no message.
QString FirstMessage(const QString& schemeFile, const QString& testLine, const QDir& arrayFolder, long long maxSteps)
{
    QString first;
    RunLine(schemeFile, testLine, arrayFolder, maxSteps, [&first](const RunEvent& event) {
        if (event.Kind == "message" && first.isEmpty())
            first = event.Text;
    });
    return first;
}

LineCheck CheckLine(const QString& schemeFile, const QString& testLine, const QDir& arrayFolder, long long maxSteps)
{
    LineCheck check;
    check.TestLine = testLine;
    const LineRun line = RunLine(schemeFile, testLine, arrayFolder, maxSteps, {});
    switch (line.End) {
    case RunEnd::StepLimit:
    case RunEnd::Interrupted:  // the lesson passes no stop check; a run stopped did not end either
        check.Verdict = LineVerdict::StepLimit;
        return check;
    case RunEnd::NotRun:
    case RunEnd::MessageShown:
        check.Verdict = LineVerdict::Message;
        check.Message = FirstMessage(schemeFile, testLine, arrayFolder, maxSteps);
        return check;
    case RunEnd::Finished:
        break;
    }
    const QString missing = "(none)";  // the engine's word for a name the scheme does not have
    for (const ExpectedValue& value : CompareWithExpected(line.Run->Tests(), line.Run->Context().Store))
        check.Values.push_back({value.Name, value.Expected, value.Actual == missing ? QString() : value.Actual, value.Equal});
    const bool equal = std::all_of(check.Values.begin(), check.Values.end(), [](const CheckedValue& v) { return v.Equal; });
    check.Verdict = equal ? LineVerdict::Passed : LineVerdict::WrongValues;
    return check;
}

}  // namespace

SchemeChecker EngineSchemeChecker(long long maxSteps)
{
    return [maxSteps](const QByteArray& schemeText, const QStringList& testLines, const QDir& arrayFolder) {
        SchemeCheck result;
        const QTemporaryDir folder;
        const QString schemeFile = folder.isValid() ? WriteSchemeFile(folder, schemeText) : QString();
        for (const QString& line : testLines) {
            if (schemeFile.isEmpty())
                result.Lines.push_back({line, LineVerdict::Message, {}, "Невозможно записать схему для проверки."});
            else
                result.Lines.push_back(CheckLine(schemeFile, line, arrayFolder, maxSteps));
        }
        return result;
    };
}
