/*
 * Lays out rows of text in aligned columns. AddRow only stores the cells; Text measures all of
 * them first and then builds the heading and the rows through line, so rows can be added until it
 * is called.
 */
#include "trainer/tools/text_table.h"

#include <algorithm>

TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

void TextTable::AddRow(const QStringList& cells) { rows_.push_back(cells); }

QString TextTable::Text() const
{
    std::vector<qsizetype> widths;
    QStringList headings;
    for (const Column& column : columns_) {
        widths.push_back(std::max(column.Heading.size(), column.MinWidth));
        headings << column.Heading;
    }
    // A heading of 4, a least width of 6 and a cell of 9 give 9. Cells beyond the last column are
    // ignored.
    for (const QStringList& row : rows_)
        for (qsizetype i = 0; i < row.size() && i < qsizetype(widths.size()); ++i)
            widths[std::size_t(i)] = std::max(widths[std::size_t(i)], row[i].size());
    QString text = line(headings, widths);
    for (const QStringList& row : rows_)
        text += line(row, widths);
    return text;
}

QString TextTable::line(const QStringList& cells, const std::vector<qsizetype>& widths) const
{
    QString text;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // A short row is filled up with empty cells.
        const QString cell = qsizetype(i) < cells.size() ? cells[qsizetype(i)] : QString();
        if (i > 0)
            text += "  ";
        // A left-aligned last column is not padded, which avoids trailing blanks.
        if (i + 1 == columns_.size())
            text += columns_[i].Alignment == Align::Right ? cell.rightJustified(widths[i]) : cell;
        else
            text += columns_[i].Alignment == Align::Right ? cell.rightJustified(widths[i]) : cell.leftJustified(widths[i]);
    }
    return text + '\n';
}
