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

// The value of a parameter line as an integer (the leading number of the value, to the nearest
// integer); no line at all is an incomplete list. Every fault is reported; the result is then nothing.
std::optional<std::int64_t> IntParameterValue(const std::optional<ParameterLine>& parameter, MessageSink& sink);

// ReadParameter and its value as an integer.
inline std::optional<std::int64_t> ReadIntParameter(LineReader& reader, MessageSink& sink)
{
    return IntParameterValue(ReadParameter(reader), sink);
}
