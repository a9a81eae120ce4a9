#pragma once
// The writer of each language over a document read for writing.

#include "trainer/program_text/program_model.h"

#include <QString>

QString PythonProgramText(const CodeDocument& doc, bool finalValues);
QString PascalProgramText(const CodeDocument& doc, bool finalValues);
QString CppProgramText(const CodeDocument& doc, bool finalValues);
QString SchoolProgramText(const CodeDocument& doc);
