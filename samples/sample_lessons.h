#pragma once
// The sample lessons the package installs, one for each level of the trainer: linear schemes,
// branches, the loops ПОКА, ДО and ДЛЯ, tables and procedures. Each has the blocks of marks 5 and
// 4, three questions a mark and two variants a question, each variant with its test lines and its
// correct scheme. `make_sample_lessons` writes them with their table files.

#include "samples/sample_builder.h"

SampleLesson LinearLesson();
SampleLesson BranchLesson();
SampleLesson WhileLesson();
SampleLesson UntilLesson();
SampleLesson ForLesson();
SampleLesson TableLesson();
SampleLesson ProcedureLesson();

// Every lesson above, in the order of the levels.
std::vector<SampleLesson> SampleLessons();

// The table files the test lines of the lesson on tables name.
std::vector<SampleTable> SampleTables();

// The file "flowlesson.ini" beside the samples (UTF-8, as the lesson reads it): their results go to
// the home folder of whoever gives the lesson, since nobody may write beside the installed samples.
QByteArray SampleLessonSetting();

// A variant of a main scheme alone.
SampleVariant Variant(QStringList problem, QStringList tests, NodeList main);

// The lines a sample lesson's file begins with: its title and what the file is for.
QStringList SamplePreface(const QString& title);
