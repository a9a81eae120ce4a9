#pragma once
// Random schemes for checking the programs written from them against the engine: nested branches,
// the three loop kinds with steps of every sign, vectors and matrices of both types, procedures
// with input, output and shared parameters (tables among them), and the run-time functions. Every
// scheme declares its names first, reads its input scalars, fills its tables, and keeps its loops
// short, so that most schemes run to their end; the engine decides which do.

#include "trainer/statements/edit_session.h"

#include <QString>

struct RandomScheme {
    SchemeDocument Document;  // its test line is TestLines[0]
    QStringList InputValues;  // the test line's input values in the order the scheme reads them
};

RandomScheme MakeRandomScheme(unsigned seed);
