#pragma once
// The test-data line of a task: "X(цел) = -2; Y(вещ) = 5.5; -> Z(вещ) = 3.5" or
// "$B(цел)[16] = B16.arr; -> X(цел) = 1". Scalars carry their value; a table ("$") names the
// table file in the array folder that holds its values.

#include "trainer/base/message_sink.h"
#include "trainer/expr/value_store.h"

#include <QDir>
#include <QString>
#include <array>

// One side of a test: scalars in Vars, tables in Vects and Matrs, with the file of each table.
struct TestSet {
    StoreTables Values;
    std::array<QString, MaxVects + 1> VectFiles{};
    std::array<QString, MaxMatrs + 1> MatrFiles{};
};

// The input side, from which the executor takes input values, and the expected output side.
struct TestStores {
    TestSet In;
    TestSet Out;
    QString TestDescription;  // what the pupil is asked to test with
};

// Refills `tests` from `line`. A line that is empty or has no "->" fails without a message (the
// caller reports it); a faulty part is reported with the part. Items read before a fault stay.
// A table file name with a path in it is refused: files are read from `arrayFolder` only.
bool ParseTestLine(const QString& line, const QDir& arrayFolder, TestStores& tests, MessageSink& sink);
