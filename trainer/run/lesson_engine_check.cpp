#include "trainer/run/lesson_engine_check.h"

#include "trainer/run/scheme_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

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

// Hears only the first message box of a run: it watches nothing else, so the run costs what the
// engine costs.
class FirstMessage : public RunWatcher {
public:
    bool Watched() const override { return false; }
    void MessageShown(MessageKind, const QString& text, int, int) override
    {
        if (Text.isEmpty())
            Text = text;
    }
    QString Text;
};

LineCheck CheckLine(const QString& schemeFile, const QString& testLine, const QDir& arrayFolder, long long maxSteps)
{
    LineCheck check;
    check.TestLine = testLine;
    FirstMessage message;
    SchemeRun run(&message);
    RunEnd end = RunEnd::NotRun;
    if (run.LoadSchemeFile(schemeFile) && run.SetTestLine(testLine, arrayFolder))
        end = run.Run(maxSteps);
    switch (end) {
    case RunEnd::StepLimit:
    case RunEnd::Interrupted:  // the lesson passes no stop check; a run stopped did not end either
        check.Verdict = LineVerdict::StepLimit;
        return check;
    case RunEnd::NotRun:
    case RunEnd::MessageShown:
        check.Verdict = LineVerdict::Message;
        check.Message = message.Text;
        return check;
    case RunEnd::Finished:
        break;
    }
    check.Values = CompareWithExpected(run.Tests(), run.Context().Store);
    const bool equal = std::all_of(check.Values.begin(), check.Values.end(), [](const ExpectedValue& v) { return v.Equal; });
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
