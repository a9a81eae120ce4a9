#pragma once
// A value as the trace writes it.

#include "trainer/base/number_format.h"
#include "trainer/expr/value_store.h"

#include <QString>

// With `digits` significant digits; an undefined value as nothing.
inline QString ValueText(Real value, int digits) { return IsDefined(value) ? FormatGeneral(value, digits) : QString(); }
