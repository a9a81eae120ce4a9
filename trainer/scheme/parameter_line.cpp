/*
 * Turns "#name = value" lines into integers in three steps: the reader moves on to the next "#"
 * line, the line is cut at its first "=", and the value text is converted. The first two steps
 * report nothing: a missing line or sign travels on in the result until IntParameterValue turns it
 * into messages.
 */
#include "trainer/scheme/parameter_line.h"

#include "trainer/base/text_pos.h"
#include "trainer/base/decimal_number.h"

ParameterLine SplitParameter(const QString& line)
{
    ParameterLine parameter;
    parameter.Body = text::CopyFrom(line, 2);
    // Positions count from 1, and 0 means no sign. For "#LastBlRow = 7" the sign is at 11, so Name
    // is "LastBlRow " with its blank and Value is "7".
    const int equals = text::Pos("=", parameter.Body);
    parameter.HasEquals = equals > 0;
    if (parameter.HasEquals) {
        parameter.Name = text::Copy(parameter.Body, 1, equals - 1);
        parameter.Value = text::Trim(text::CopyFrom(parameter.Body, equals + 1));
    }
    return parameter;
}

std::optional<ParameterLine> ReadParameter(LineReader& reader)
{
    // Skipped lines are consumed, so a missing parameter uses up the rest of the input.
    while (const std::optional<QString> line = reader.ReadLine()) {
        if (line->startsWith('#'))
            return SplitParameter(*line);
    }
    return std::nullopt;
}

namespace {

void reportIncompleteParameters(MessageSink& sink)
{
    sink.error("Ошибка ввода данных!\r\rНеполный список параметров в файле.");
}

}  // namespace

std::optional<std::int64_t> IntParameterValue(const std::optional<ParameterLine>& parameter, MessageSink& sink)
{
    if (!parameter) {
        reportIncompleteParameters(sink);
        return std::nullopt;
    }
    if (!parameter->HasEquals) {
        sink.error("Ошибка в записи параметра\r#" + parameter->Body + "\r" + "\r" +
                   "Отсутствует знак = между именем" + "\r" + "параметра и его значением.");
        reportIncompleteParameters(sink);
        return std::nullopt;
    }
    if (parameter->Value.isEmpty()) {
        sink.error("Отсутствует значение параметра " + parameter->Name);
        reportIncompleteParameters(sink);
        return std::nullopt;
    }
    // A value beyond the 64-bit integers is no integer parameter either.
    const std::optional<Real> value = TakeLeadingNumber(parameter->Value).Value;
    const std::optional<std::int64_t> number = value ? NearestInt64(*value) : std::nullopt;
    if (!number)
        sink.error("Ошибка при вводе параметра " + parameter->Name + "!");
    return number;
}
