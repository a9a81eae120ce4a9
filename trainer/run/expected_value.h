#pragma once
// The expected side of a test line held against the memory after a run: each expected value,
// vector or matrix with what the run left. Values are equal when written with 8 significant digits
// they read the same, as the trace shows them.

#include <QString>

struct ExpectedValue {
    QString Name;
    QString Expected;
    QString Actual;  // empty when the scheme has no such name
    bool Equal = false;

    bool operator==(const ExpectedValue&) const = default;
};
