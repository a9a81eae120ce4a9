/*
 * Turns a kind of run-time error and an optional point into the text of one box and passes it to
 * EvalContext::Fail, which shows it and sets the flag that stops the evaluation.
 */
#include "trainer/expr/eval_context.h"

#include "trainer/base/number_format.h"

namespace {

QString RunTimeMessage(RunTimeKind kind)
{
    // There is no default label, so a compiler can point out a new kind that has no text; a value
    // outside the enumeration gets the empty string below.
    switch (kind) {
    case RunTimeKind::DivisionByZero: return QStringLiteral("Деление на нуль");
    case RunTimeKind::Overflow: return QStringLiteral("Переполнение с плавающей точкой");
    case RunTimeKind::LogOfNegative: return QStringLiteral("Логарифм отрицательного числа");
    case RunTimeKind::SqrtOfNegative: return QStringLiteral("Квадратный корень отрицательного числа");
    case RunTimeKind::RealPowerOfNegative: return QStringLiteral("Действительная степень отрицательного числа");
    case RunTimeKind::FactorialOfNegative: return QStringLiteral("Факториал отрицательного числа");
    case RunTimeKind::BadArcSin: return QStringLiteral("Недопустимый аргумент функции ArcSin");
    case RunTimeKind::BadArcCos: return QStringLiteral("Недопустимый аргумент функции ArcCos");
    case RunTimeKind::BadArcCosh: return QStringLiteral("Недопустимый аргумент функции ArcCosh");
    case RunTimeKind::BadArcTanh: return QStringLiteral("Недопустимый аргумент функции ArcTanh");
    case RunTimeKind::BadTrunc: return QStringLiteral("Недопустимый аргумент функции Trunc");
    case RunTimeKind::BadDiv: return QStringLiteral("Недопустимый аргумент операции DIV");
    }
    return QString();
}

}  // namespace

void RunTimeError(EvalContext& context, RunTimeKind kind, Real x)
{
    // The default UndefValue fails this test and the box ends in a plain full stop. A NaN fails it
    // too, so it is never printed as a point.
    const QString tail = x < DefinedLimit ? "в точке x = " + FormatGeneral(x, 9) + "." : QStringLiteral(".");
    context.Fail("Ошибка времени исполнения !\r\r" + RunTimeMessage(kind) + "\r" + tail);
}
