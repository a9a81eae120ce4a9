#pragma once
// «Проверить урок»: the check `flowtask check` makes, made on a lesson document as it stands. The
// document's bytes are read in memory, as the lesson would read the saved file; each message comes
// with its place (mark, question, variant, test line), and each variant with its verdict.

#include "trainer/run/lesson_document.h"
#include "trainer/run/task_check.h"

#include <QDir>
#include <QString>
#include <vector>

struct LessonCheckEntry {
    enum class Kind {
        Message,  // a message box the lesson would show
        Finding,  // a fault of the file's structure the check finds
        Note,     // a line of the account of a variant's runs ("test 1: pass")
    };
    Kind What = Kind::Message;
    MessageKind Box = MessageKind::Error;  // of a message
    QString Text;
    TaskCheckPlace Place;
};

struct LessonCheck {
    std::vector<LessonCheckEntry> Entries;  // in the order the check met them
    TaskCheckReport Report;                 // the table of the variants with their verdicts
};

// Checks the document as the file `fileName` would hold it (its extension gives the format); the
// correct schemes are run on their test lines, with table files from `arrayFolder`.
LessonCheck CheckLessonDocument(const LessonDocument& document, const QString& fileName, const QDir& arrayFolder,
                                const CheckSettings& settings = {});
