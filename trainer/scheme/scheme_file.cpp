/*
 * Converts a block grid to its text form and back. Writing builds all lines in memory from sizes
 * first brought within the grid. Reading takes the two header counts, then hands each line down
 * from row to cell to field. The function that finds a fault sends the message and returns nothing
 * or false, and its callers just stop. Cells go into the result as they are read, so those before
 * a fault remain there.
 */
#include "trainer/scheme/scheme_file.h"

#include "trainer/base/text_pos.h"
#include "trainer/base/decimal_number.h"
#include "trainer/scheme/parameter_line.h"
#include "trainer/scheme/text_file.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

QString cellLine(const BlockElem& cell)
{
    return QString::number(cell.Kind) + "\\ " + cell.Text + "\\ " + QString::number(cell.Link) + "\\ " +
           QString::number(cell.Level) + "\\\\  ";
}

// A numeric field of a cell as a byte: empty counts as `ifEmpty`; a number outside 0..255 is as
// wrong as no number at all.
std::optional<std::uint8_t> byteField(QStringView field, std::optional<std::uint8_t> ifEmpty)
{
    const QString trimmed = text::Trim(field.toString());
    if (trimmed.isEmpty())
        return ifEmpty;
    const std::optional<Real> number = ParseDecimal(trimmed);
    return number ? NearestByte(*number) : std::nullopt;
}

// The fields of one cell, separated by single backslashes: kind, text, link, level. Without a second
// backslash everything after the first is the level; without a third, everything after the second.
struct CellFields {
    // The views point into the line being split and own nothing, so they must not outlive it. A
    // field that is not found stays an empty view.
    QStringView Kind, Text, Link, Level;
};

// Takes the text before the next backslash off the front of `rest`; nothing when there is none.
std::optional<QStringView> takeField(QStringView& rest)
{
    // `rest` moves only when a backslash is found. splitCell relies on this: after a failed take,
    // the untouched remainder becomes the level.
    const qsizetype backslash = rest.indexOf('\\');
    if (backslash < 0)
        return std::nullopt;
    const QStringView field = rest.left(backslash);
    rest = rest.mid(backslash + 1);
    return field;
}

CellFields splitCell(QStringView cell)
{
    CellFields fields;
    QStringView rest = cell;
    const std::optional<QStringView> kind = takeField(rest);
    if (!kind) {
        fields.Kind = cell;
        return fields;
    }
    fields.Kind = *kind;
    if (const std::optional<QStringView> text = takeField(rest)) {
        fields.Text = *text;
        if (const std::optional<QStringView> link = takeField(rest))
            fields.Link = *link;
    }
    fields.Level = rest;
    return fields;
}

QString cellText(const CellFields& fields) { return text::Trim(fields.Text.toString()); }

std::optional<BlockElem> readCell(QStringView cell, int row, int column, MessageSink& sink)
{
    const CellFields fields = splitCell(cell);
    // A cell must have a kind, so an empty one yields nothing and is a fault; an empty link or
    // level simply counts as 0.
    const std::optional<std::uint8_t> kind = byteField(fields.Kind, std::nullopt);
    const std::optional<std::uint8_t> link = byteField(fields.Link, 0);
    const std::optional<std::uint8_t> level = byteField(fields.Level, 0);
    // Only the first wrong field is named, in the order kind, link, level, so a bad cell gives one
    // message.
    const char* wrongField = !kind ? "типа" : !link ? "стрелки" : !level ? "уровня" : nullptr;
    if (wrongField) {
        sink.error("Ошибка в записи " + QString(wrongField) + " блока Blocks[" + QString::number(row) + "," +
                   QString::number(column) + "] !");
        return std::nullopt;
    }
    return BlockElem{*kind, cellText(fields), *link, *level};
}

// Cells are separated by pairs of backslashes; text after the last pair is one more cell.
bool readRow(const QString& line, int row, BlockGrid& grid, MessageSink& sink)
{
    // An empty line passes without storing anything, so its row stays as it was in the grid.
    qsizetype from = 0;
    for (int column = 1; column <= MaxBlCols && from < line.size(); ++column) {
        const qsizetype separator = line.indexOf(QStringLiteral("\\\\"), from);
        const qsizetype end = separator < 0 ? line.size() : separator;
        const std::optional<BlockElem> cell = readCell(QStringView(line).mid(from, end - from), row, column, sink);
        if (!cell)
            return false;
        grid(row, column) = *cell;
        // Steps over the two backslashes. When no pair was found, `end` is the line's size, so
        // `from` lands beyond it and the loop ends.
        from = end + 2;
    }
    return true;
}

// A header count within 1..limit, or the messages of a wrong one. `noun` names what is counted
// ("рядов блоков"), `letter` stands for the count in the range message.
std::optional<int> checkCount(std::optional<std::int64_t> number, int limit, const QString& letter,
                              const QString& noun, MessageSink& sink)
{
    // IntParameterValue has already reported why there is no number; this message adds which count
    // was concerned.
    if (!number) {
        sink.error("Ошибка в записи числа\r" + noun + "!");
        return std::nullopt;
    }
    // Both ends are allowed. The test is made on the 64-bit value, so the later conversion to int
    // cannot change it.
    if (*number < 1 || *number > limit) {
        sink.error("Ошибка:   " + letter + " = " + QString::number(*number) + " !" + "\r" + "\r" + "Число " + noun +
                   "\r" + "должно принадлежать интервалу [1," + QString::number(limit) + ").");
        return std::nullopt;
    }
    return int(*number);
}

// Shared by ReadScheme and ReportOverfullScheme, so that a row count is judged and reported alike
// in both.
std::optional<int> checkRowCount(std::optional<std::int64_t> number, MessageSink& sink)
{
    return checkCount(number, MaxBlRows, "N", "рядов блоков", sink);
}

}  // namespace

QStringList SchemeLines(const BlockGrid& grid, int rowCount, int colCount)
{
    // A row count of 0 is kept and gives just the two header lines; a column count of 0 becomes 1.
    // Larger counts are cut to the grid, whose cells are numbered from 1.
    rowCount = std::clamp(rowCount, 0, MaxBlRows);
    colCount = std::clamp(colCount, 1, MaxBlCols);
    QStringList lines{"#LastBlRow = " + QString::number(rowCount), "#LastBlCol = " + QString::number(colCount)};
    for (int row = 1; row <= rowCount; ++row) {
        QString line;
        for (int column = 1; column <= colCount; ++column)
            line += cellLine(grid(row, column));
        lines << line;
    }
    return lines;
}

bool WriteScheme(const QString& fileName, const BlockGrid& grid, int rowCount, int colCount)
{
    return WriteTextFile(fileName, SchemeLines(grid, rowCount, colCount));
}

SchemeRead ReadScheme(TextInput input, MessageSink& sink)
{
    SchemeRead read;
    if (!input.OpenNonEmpty(sink))
        return read;
    LineReader reader(input.Device());

    // The parameter names are not compared: the first "#" line is taken as the row count and the
    // second as the column count, so their order in the file matters.
    read.LastBlRow = checkRowCount(ReadIntParameter(reader, sink), sink);
    if (!read.LastBlRow)
        return read;
    read.LastBlCol = checkCount(ReadIntParameter(reader, sink), MaxBlCols, "M", "столбцов блоков", sink);
    if (!read.LastBlCol)
        return read;

    // A line's position gives its row number. Reading goes on past the last grid row without
    // storing, so that the message below can show the full number of lines.
    qint64 rowsRead = 0;
    while (const std::optional<QString> line = reader.ReadLine()) {
        ++rowsRead;
        if (rowsRead <= MaxBlRows && !readRow(*line, int(rowsRead), read.Blocks, sink))
            return read;
    }
    // A wrong number of lines is reported but does not fail the read. With a header of 7 and 5
    // lines, LastBlRow stays 7 and rows 6 and 7 stay blank.
    if (rowsRead != *read.LastBlRow)
        sink.error(RowCountMessage(*read.LastBlRow, rowsRead));
    read.Ok = true;
    return read;
}

bool ReadSchemeInto(const QString& fileName, SchemeState& scheme, MessageSink& sink)
{
    // The old grid is replaced even when the read fails, while a size that was not read keeps its
    // old value. A failure at the second header line therefore leaves a blank grid with the new
    // row count and the old column count.
    SchemeRead read = ReadScheme(TextInput::File(fileName), sink);
    scheme.Blocks = std::move(read.Blocks);
    scheme.LastBlRow = read.LastBlRow.value_or(scheme.LastBlRow);
    scheme.LastBlCol = read.LastBlCol.value_or(scheme.LastBlCol);
    return read.Ok;
}

QString RowCountMessage(int lastBlRow, qint64 rowsRead)
{
    return "Число строк блоков не равно\rвведенному значению LastBlRow:\r\rLastBlRow = " +
           QString::number(lastBlRow) + "\r" + "N = " + QString::number(rowsRead);
}

void ReportOverfullScheme(const QString& rowHeader, qint64 rowsRead, MessageSink& sink)
{
    // A header of 7 with 60 lines passes the check and gives the row-count message; a header of 55
    // gives only the range message.
    if (const std::optional<int> rows = checkRowCount(IntParameterValue(SplitParameter(rowHeader), sink), sink))
        sink.error(RowCountMessage(*rows, rowsRead));
}

// The line need not be cut into cells first: the text ends at the second backslash, and whatever
// follows falls into the other fields. With fewer than two backslashes the result is empty, which
// SplitSchemes takes as no procedure.
QString FirstCellText(const QString& rowLine) { return cellText(splitCell(rowLine)); }
