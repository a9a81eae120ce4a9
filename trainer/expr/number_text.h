#pragma once
// Decimal integer and real literals typed by the pupil: optional leading blanks and sign, "." as
// the decimal point, an "E" exponent for reals. The position of the first character that does not
// fit is what the pupil is told.

#include "trainer/base/message_sink.h"
#include "trainer/expr/value_store.h"

#include <QString>
#include <cstdint>

template <typename T>
struct NumberText {
    T Value = 0;
    int ErrorPos = 0;  // 0 when the whole text is the number, else the 1-based position of the fault
};

// Without a message. A 32-bit integer; an integer beyond that range is a fault at its first digit.
NumberText<std::int32_t> ScanIntText(const QString& text);
// Without a message. A real beyond the range of a value is a fault at its first character.
NumberText<Real> ScanRealText(const QString& text);

// The same, and a fault is shown: "Ошибка ввода в позиции:  " + position.
NumberText<std::int32_t> ParseIntText(const QString& text, MessageSink& sink);
NumberText<Real> ParseRealText(const QString& text, MessageSink& sink);
