#pragma once
// A table of the tools' reports as text: a heading line and rows, columns two blanks apart, each
// column as wide as its widest cell (its heading included), so that headings of either language
// stand over their columns. The last column is not padded.

#include <QString>
#include <QStringList>
#include <vector>

class TextTable {
public:
    enum class Align { Left, Right };
    struct Column {
        QString Heading;
        Align Alignment;
        qsizetype MinWidth = 0;  // room kept for the widest value a column can hold
    };

    explicit TextTable(std::vector<Column> columns);
    void AddRow(const QStringList& cells);
    QString Text() const;

private:
    QString line(const QStringList& cells, const std::vector<qsizetype>& widths) const;

    std::vector<Column> columns_;
    std::vector<QStringList> rows_;
};
