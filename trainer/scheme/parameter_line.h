#pragma once
// Parameter lines: "#", the parameter name, "=" and the value, as in "#LastBlRow = 7".

#include "trainer/base/message_sink.h"
#include "trainer/scheme/text_file.h"

#include <QString>
#include <cstdint>
#include <optional>

struct ParameterLine {
    QString Body;          // everything after the "#"
    bool HasEquals = false;
    QString Name;          // between "#" and the first "=", not trimmed
    QString Value;         // after the "=", trimmed
};

// Splits a line that begins with "#".
ParameterLine SplitParameter(const QString& line);

// Skips lines up to the next one that begins with "#" and splits it; nothing at the end of the file.
std::optional<ParameterLine> ReadParameter(LineReader& reader);

// ReadParameter and the value as an integer (the leading number of the value, to the nearest
// integer). Every fault is reported; the result is then nothing.
std::optional<std::int64_t> ReadIntParameter(LineReader& reader, MessageSink& sink);
