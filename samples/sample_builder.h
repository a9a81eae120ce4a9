#pragma once
// The words the sample lessons are written in: a lesson of mark blocks, each of questions with their
// variants, each variant with its problem text, its test lines and its correct scheme as structured
// programs. The schemes' grids are laid out by the trainer's own insertion rules
// (program_layout.h), so every correct scheme is one a pupil could have built in the editor.

#include "trainer/base/message_sink.h"
#include "trainer/statements/scheme_program.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct SampleVariant {
    QStringList Problem;  // the lines of its problem text
    QStringList Tests;    // one to three test lines
    std::vector<SchemeProgram> Schemes;  // the main scheme, then its procedures
};

struct SampleQuestion {
    std::vector<SampleVariant> Variants;
};

struct SampleMark {
    int Mark = 5;
    QString Time;  // for one task, "minutes:seconds"
    int Needed = 1;  // K, of the questions below
    std::vector<SampleQuestion> Questions;
};

// One table file of the folder "Arrays" beside the task files: one value line per vector element
// or matrix row.
struct SampleTable {
    QString FileName;
    QStringList Lines;
};

struct SampleLesson {
    QString FileName;    // "1_linear.prb"
    QStringList Preface;  // lines before the first block, which the reader skips
    std::vector<SampleMark> Marks;
};

// The blocks of a scheme, in the notation of the editor's dialogs.
ProgramNode Vars(const QString& intList, const QString& realList);
ProgramNode Tables(const QString& intList, const QString& realList);
ProgramNode Input(const QString& list);
ProgramNode Output(const QString& list);
ProgramNode Set(const QString& assignment);
ProgramNode Call(const QString& call);
ProgramNode If(const QString& condition, NodeList yes, NodeList no = {});
ProgramNode While(const QString& name, const QString& condition, NodeList body);
ProgramNode Until(const QString& name, const QString& condition, NodeList body);
ProgramNode For(const QString& name, const QString& parameter, const QString& from, const QString& to,
                NodeList body, const QString& step = "1");

SchemeProgram MainScheme(NodeList blocks);
SchemeProgram ProcedureScheme(const QString& header, NodeList blocks);

// The task file's lines; nothing when a scheme does not fit the grid (its message shown).
std::optional<QStringList> TaskFileLines(const SampleLesson& lesson, MessageSink& sink);
// A table file's lines.
QStringList TableFileLines(const SampleTable& table);
