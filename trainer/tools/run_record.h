#pragma once
// flowrun's record of a run: one line per event, readable text or one JSON object per line, then
// the end line. The lines are written straight as UTF-8 bytes, each JSON object too, and handed on
// in large pieces, so that a record of millions of events costs little more than the run.

#include "trainer/run/scheme_run.h"
#include "trainer/tools/run_events.h"

#include <QString>
#include <QTextStream>
#include <memory>
#include <string>

enum class RecordFormat { Text, Json };

// The events a quiet record keeps: what the program outputs (the output blocks' lines and tables),
// the message boxes and the memory.
bool KeptQuiet(const RunEvent& event);

struct RecordWords;

class RunRecord {
public:
    RunRecord(QTextStream& out, RecordFormat format);
    ~RunRecord();
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    void Write(const RunEvent& event);
    // A heading of the readable form ("memory:"); JSON has none.
    void Heading(const QString& text);
    // The last line: how the run ended, its steps and message boxes, and in JSON what went wrong with
    // which file when there is a fault (the text leaves that to the error output, so that it is not
    // said twice). The record is then written out whole.
    void End(RunEnd end, long long steps, int messages, const QString& fault = QString());

private:
    void lineDone();
    void flush();

    QTextStream& out_;
    RecordFormat format_;
    std::string pending_;  // the lines not yet handed on, in UTF-8
    std::unique_ptr<RecordWords> words_;  // of the readable form, in the tools' language
};
