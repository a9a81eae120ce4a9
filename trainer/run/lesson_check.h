#pragma once
// What the lesson asks of the engine when the pupil presses «Проверить»: run the pupil's scheme on
// each test-data line of the variant, without windows and within a step budget, and hold what it
// leaves against the line's expected part. The lesson sees the engine only through SchemeChecker.

#include "trainer/run/expected_value.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

enum class LineVerdict {
    Passed,       // ran to its end without a message and left every expected value
    WrongValues,  // ran to its end; some value differs from the expected one
    Message,      // a message box was shown while the scheme was read or run
    StepLimit,    // did not reach its end within the step budget
};

struct LineCheck {
    QString TestLine;
    LineVerdict Verdict = LineVerdict::Message;
    std::vector<ExpectedValue> Values{};  // the expected side, for a run that reached its end
    QString Message{};                   // the first message box's text, for Message

    bool operator==(const LineCheck&) const = default;
};

struct SchemeCheck {
    std::vector<LineCheck> Lines;  // one per test line, in their order

    int PassedCount() const;
    bool Passed() const { return !Lines.empty() && PassedCount() == int(Lines.size()); }
};

// Checks `schemeText` (a multi-scheme text: the main scheme and its procedures, as the trainer
// saves a scheme file) on `testLines`, each of which reads and has an expected part; the lines'
// table files lie in `arrayFolder`.
using SchemeChecker =
    std::function<SchemeCheck(const QByteArray& schemeText, const QStringList& testLines, const QDir& arrayFolder)>;
