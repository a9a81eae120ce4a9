/*
 * Splits a table text at its brackets and comma, and joins or shortens such texts; a missing
 * bracket ends the split early, leaving later fields at their defaults.
 */
#include "trainer/base/sized_name.h"

#include "trainer/base/text_pos.h"

SizedName SplitSizedName(const QString& text)
{
    SizedName result;
    const int open = text::Pos("[", text);
    result.Opened = open > 0;
    result.Name = result.Opened ? text::Copy(text, 1, open - 1) : text;
    if (!result.Opened)
        return result;
    const int close = text::Pos("]", text, open + 1);
    result.Closed = close > 0;
    if (!result.Closed)
        return result;
    // For "A[3,4]", open is 2 and close 6, so three characters from position 3 give "3,4"; its
    // comma at 2 parts "3" from "4".
    result.Inner = text::Copy(text, open + 1, close - open - 1);
    const int comma = text::Pos(",", result.Inner);
    result.Matrix = comma > 0;
    result.First = result.Matrix ? text::Copy(result.Inner, 1, comma - 1) : result.Inner;
    result.Second = result.Matrix ? text::CopyFrom(result.Inner, comma + 1) : QString();
    return result;
}

QString BracketedName(const QString& name, const QString& first, const QString& second)
{
    return name + "[" + first + (second.isEmpty() ? QString() : "," + second) + "]";
}

std::optional<QString> SizeAfterRange(const QString& part)
{
    const int from = text::Pos("1..", part);
    if (from == 0)
        return std::nullopt;
    return text::CopyFrom(part, from + 3);
}
