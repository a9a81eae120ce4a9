#pragma once
// The worked examples of the two example builds: the task, its test line, its scheme text and the
// table file the sorting example reads, and how the scheme is centred in the scheme field.

#include "trainer/base/message_sink.h"
#include "trainer/scheme/scheme_state.h"

#include <QDir>
#include <QString>
#include <QStringList>

struct ExampleTask {
    int TaskLevel = 1;
    QString TaskText;
    QString TestLine;
    QStringList SchemeLines;  // the scheme text, ending with a "!" line
    bool NeedsTableFile = false;  // B16.arr in the folder "Arrays"
    int FieldBand = 0;            // the width the scheme is centred in
    bool OffsetNotBelowZero = false;
};

const ExampleTask& SortExample();  // flowcase_a
const ExampleTask& GcdExample();   // flowcase_b

// The table file of the sorting example: the points of the 16 teams.
QStringList B16Lines();

// "Схемы алгоритмов с циклами \"ПОКА\"" and the other titles of task levels 1..7.
QString LevelTitle(int level);

// The horizontal offset of the scheme in a scheme field `panelWidth` pixels wide.
int FieldOffset(const ExampleTask& task, int panelWidth);

// The folder the test line's table files are read from; the sorting example's folder "Arrays" is
// created, with its table file written into it.
QDir ExampleArrayFolder(const ExampleTask& task, const QDir& workFolder);

// Writes the example's scheme text and splits that text into the main scheme file
// and the procedure files, filling the procedure table. A fault is reported.
bool WriteExampleFiles(const ExampleTask& task, const QDir& workFolder, SchemeState& scheme, MessageSink& sink);

// WriteExampleFiles, then the main scheme read into the grid.
void ReadExampleScheme(const ExampleTask& task, const QDir& workFolder, SchemeState& scheme, MessageSink& sink);
