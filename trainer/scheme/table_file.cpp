/*
 * Reads the values of a vector or matrix from text that follows an "@" line, and writes them in
 * the same layout. Both readers share one routine: a shape tells it how many values to expect, and
 * a callback puts each into its table. Name, type and sizes come from the table and not from the
 * file, so they must be set before reading. Values are stored one by one, so a failed read leaves
 * the earlier ones in place.
 */
#include "trainer/scheme/table_file.h"

#include "trainer/base/sized_name.h"
#include "trainer/base/number_format.h"
#include "trainer/base/text_pos.h"
#include "trainer/base/decimal_number.h"
#include "trainer/scheme/text_file.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// A vector is handled as a table of one column, with each element on a line of its own.
struct TableShape {
    QString Name;
    bool IsMatrix = false;
    bool IsInteger = false;
    int RowCount = 0;
    int ColCount = 1;
};

using ElementStore = std::function<void(int row, int column, Real value)>;

QString elementName(const TableShape& shape, int row, int column)
{
    return BracketedName(shape.Name, QString::number(row), shape.IsMatrix ? QString::number(column) : QString());
}

void reportShortOfRows(const TableShape& shape, int rowsRead, MessageSink& sink)
{
    const QString what =
        shape.IsMatrix ? "Недостаточно строк матрицы в файле." : "Недостаточно элементов вектора в файле.";
    const QString last =
        shape.IsMatrix ? "Последняя введенная строка матрицы: " : "Последний введенный элемент вектора: ";
    sink.error("Ошибка ввода данных!\r\r" + what + "\r" + last + "i = " + QString::number(rowsRead) + ".");
}

// The values of one line: one per column, separated by blanks and at most one comma. Values beyond
// the column count are ignored.
bool readValueLine(QString line, int row, const TableShape& shape, const ElementStore& store, MessageSink& sink)
{
    // An empty line is accepted and stores nothing, so the element keeps its former value.
    for (int column = 1; column <= shape.ColCount && !line.isEmpty(); ++column) {
        const LeadingNumber number = TakeLeadingNumber(line);
        if (!number.Value) {
            sink.error("Ошибка в записи элемента " + elementName(shape, row, column) + " !");
            return false;
        }
        // In the default rounding mode halves go to the even neighbour: 2.5 is stored as 2 and 3.5
        // as 4.
        store(row, column, shape.IsInteger ? std::nearbyint(*number.Value) : *number.Value);
        line = text::Trim(number.Rest);
        if (line.startsWith(','))
            text::Delete(line, 1, 1);
        // With three columns, "1, 2" stores both values and then stops here with k = 2. A comma at
        // the end does not help: "1, 2," gives the same message.
        if (line.isEmpty() && column < shape.ColCount) {
            sink.error("Ошибка ввода данных!\r\rНедостаточно столбцов матрицы в файле.\r"
                       "Последний введенный элемент строки: k = " +
                       QString::number(column) + ".");
            return false;
        }
    }
    return true;
}

bool readTable(TextInput input, const TableShape& shape, const ElementStore& store, MessageSink& sink)
{
    if (!input.OpenNonEmpty(sink))
        return false;
    LineReader reader(input.Device());
    std::optional<QString> line;
    // Whatever precedes the first line beginning with "@" is skipped as free text.
    do
        line = reader.ReadLine();
    while (line && !line->startsWith('@'));
    if (!line) {
        sink.error("Ошибка ввода данных!\r\rОтсутствуют значения таблицы.");
        return false;
    }
    for (int row = 1; row <= shape.RowCount; ++row) {
        line = reader.ReadLine();
        // The closing mark must be exactly "@", while the opening one may carry more text. With
        // three rows expected and the mark in place of the third, the message says i = 2. Once all
        // rows are read, nothing after them is looked at, the closing mark included.
        if (!line || *line == "@") {
            reportShortOfRows(shape, row - 1, sink);
            return false;
        }
        if (!readValueLine(*line, row, shape, store, sink))
            return false;
    }
    return true;
}

QString valueText(Real value, std::uint8_t varType)
{
    // The undefined mark becomes an empty text, so in a vector's file such an element still takes
    // up a line and the later ones keep their positions.
    if (value == UndefValue)
        return QString();
    // An integer beyond 64 bits (far above the defined values) is written with all the digits it
    // needs to read back as the same number.
    return varType == TypeInt ? WholeText(value, RoundTripDigits) : FormatGeneral(value, 8);
}

}  // namespace

bool ReadTableFile(TextInput input, VectElem& vector, MessageSink& sink)
{
    // The length is brought within the array, as it decides which elements are written. A length
    // of 0 reads no values but still needs the "@" line.
    const TableShape shape{vector.Name, false, vector.VarType == TypeInt, std::clamp(vector.Len, 0, MaxVectLen), 1};
    return readTable(std::move(input), shape, [&vector](int row, int, Real value) { vector.Elem[row] = value; }, sink);
}

bool ReadTableFile(TextInput input, MatrElem& matrix, MessageSink& sink)
{
    const TableShape shape{matrix.Name, true, matrix.VarType == TypeInt, std::min<int>(matrix.RowCount, MaxMatrDim),
                           std::min<int>(matrix.ColCount, MaxMatrDim)};
    return readTable(std::move(input), shape,
                     [&matrix](int row, int column, Real value) { matrix.Elem[row][column] = value; }, sink);
}

// Table numbers start at 1. An unknown kind or number returns false before the file is touched, so
// false can mean either no such table or a failed write.
bool WriteTableFile(const QString& fileName, const ValueStore& store, int kind, int tableNumber)
{
    QStringList lines{"@"};
    if (kind == KindVector && tableNumber >= 1 && tableNumber <= std::min(store.VectCount, MaxVects)) {
        const VectElem& vector = store.Vects[tableNumber];
        for (int i = 1; i <= std::clamp(vector.Len, 0, MaxVectLen); ++i)
            lines << valueText(vector.Elem[i], vector.VarType);
    } else if (kind == KindMatrix && tableNumber >= 1 && tableNumber <= std::min(store.MatrCount, MaxMatrs)) {
        const MatrElem& matrix = store.Matrs[tableNumber];
        for (int i = 1; i <= std::min<int>(matrix.RowCount, MaxMatrDim); ++i) {
            QStringList row;
            for (int k = 1; k <= std::min<int>(matrix.ColCount, MaxMatrDim); ++k)
                row << valueText(matrix.Elem[i][k], matrix.VarType);
            // The reader takes off one comma and the blanks around it between values, which fits
            // this separator.
            lines << row.join(",  ");
        }
    } else {
        return false;
    }
    lines << "@";
    return WriteTextFile(fileName, lines);
}
