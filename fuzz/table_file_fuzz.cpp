// Table files: the first byte chooses the table (vector or matrix, integer or real, its sizes), the
// rest is the file. Every element of a table that was read is set; an integer table is written and
// read back unchanged, unless a value read is the undefined marker itself, which is written as
// nothing and then refused, as the format says.

#include "fuzz/contracts.h"
#include "trainer/scheme/table_file.h"

#include <cmath>
#include <limits>

namespace {

std::uint8_t TypeOf(std::uint8_t shape) { return shape & 1 ? TypeInt : TypeReal; }

// What no table file can give: an element still holding it was not set.
const Real NotSet = std::numeric_limits<Real>::quiet_NaN();

void Vector(std::uint8_t shape, const QByteArray& bytes)
{
    ValueStore store;
    VectElem& vector = store.Vects[store.VectCount = 1];
    vector.Name = "B";
    vector.VarType = TypeOf(shape);
    vector.Len = 1 + (shape >> 2) % MaxVectLen;
    vector.Elem.fill(NotSet);
    RecordingSink sink;
    if (!ReadTableFile(TextInput::Bytes(bytes), vector, sink)) {
        FUZZ_CHECK(fuzz::Errors(sink) == 1);
        return;
    }
    FUZZ_CHECK(sink.messages.empty());
    bool undefined = false;
    for (int i = 1; i <= vector.Len; ++i) {
        FUZZ_CHECK(!std::isnan(vector.Elem[i]));
        undefined = undefined || vector.Elem[i] == UndefValue;
    }
    if (vector.VarType != TypeInt || undefined)
        return;
    const QString file = fuzz::WorkFolder().filePath("vector.arr");
    FUZZ_CHECK(WriteTableFile(file, store, KindVector, 1));
    VectElem again = vector;
    again.Elem.fill(UndefValue);
    FUZZ_CHECK(ReadTableFile(file, again, sink));
    for (int i = 1; i <= vector.Len; ++i)
        FUZZ_CHECK(again.Elem[i] == vector.Elem[i]);
}

void Matrix(std::uint8_t shape, const QByteArray& bytes)
{
    ValueStore store;
    MatrElem& matrix = store.Matrs[store.MatrCount = 1];
    matrix.Name = "M";
    matrix.VarType = TypeOf(shape);
    matrix.RowCount = std::uint8_t(1 + (shape >> 2) % 4);
    matrix.ColCount = std::uint8_t(1 + (shape >> 4) % 4);
    for (auto& row : matrix.Elem)
        row.fill(NotSet);
    RecordingSink sink;
    if (!ReadTableFile(TextInput::Bytes(bytes), matrix, sink)) {
        FUZZ_CHECK(fuzz::Errors(sink) == 1);
        return;
    }
    FUZZ_CHECK(sink.messages.empty());
    bool undefined = false;
    for (int i = 1; i <= matrix.RowCount; ++i)
        for (int k = 1; k <= matrix.ColCount; ++k) {
            FUZZ_CHECK(!std::isnan(matrix.Elem[i][k]));
            undefined = undefined || matrix.Elem[i][k] == UndefValue;
        }
    if (matrix.VarType != TypeInt || undefined)
        return;
    const QString file = fuzz::WorkFolder().filePath("matrix.arr");
    FUZZ_CHECK(WriteTableFile(file, store, KindMatrix, 1));
    MatrElem again = matrix;
    for (auto& row : again.Elem)
        row.fill(UndefValue);
    FUZZ_CHECK(ReadTableFile(file, again, sink));
    for (int i = 1; i <= matrix.RowCount; ++i)
        for (int k = 1; k <= matrix.ColCount; ++k)
            FUZZ_CHECK(again.Elem[i][k] == matrix.Elem[i][k]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t shape = data[0];
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);
    if (shape & 2)
        Matrix(shape, bytes);
    else
        Vector(shape, bytes);
    return 0;
}
