#pragma once
// An edit session over a fresh trainer context with a recording sink, and the pupil's way of
// building: a block is inserted after a cell, and the new block, which the session selects, is
// where the next one goes.

#include "trainer/statements/edit_session.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The worked examples and the broken files of the scheme tests.
inline QString SchemeData(const QString& name) { return QStringLiteral(TEST_DATA_DIR "/../../scheme/data/") + name; }

inline QByteArray Bytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Cell {
    int Row = 0;
    int Column = 0;
    bool operator==(const Cell&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Cell& cell)
{
    return out << "[" << cell.Row << "," << cell.Column << "]";
}

class SessionTest : public ::testing::Test {
protected:
    RecordingSink sink;
    TrainerContext context{sink};
    EditSession session{context};
    QTemporaryDir folder;

    const SchemeState& grid() const { return context.Scheme; }
    Cell selected() const { return {context.Scheme.SelRow, context.Scheme.SelCol}; }
    QString file(const QString& name) const { return folder.filePath(name); }

    // Inserts after the cell as the pupil does, and gives the new block's cell.
    Cell Insert(Cell after, int kind, const char* text)
    {
        sink.clear();
        EXPECT_TRUE(session.insertBlock(after.Row, after.Column, kind, Q(text)))
            << after << " " << text << ": " << sink.single().toStdString();
        return selected();
    }

    // The corner of the branch whose fork stands at the cell.
    Cell CornerOf(Cell fork) const
    {
        for (int column = fork.Column + 1; column <= MaxBlCols; ++column)
            if (grid().Blocks(fork.Row, column).Kind == BkForkCorner)
                return {fork.Row, column};
        return {};
    }

    // The loop end of the loop whose head stands at the cell.
    Cell EndOf(Cell head) const
    {
        const int level = grid().Blocks(head.Row, head.Column).Level;
        for (int row = head.Row + 1; row <= grid().LastBlRow; ++row) {
            const BlockElem& cell = grid().Blocks(row, head.Column);
            if (cell.Kind == BkLoopEnd && cell.Level == level)
                return {row, head.Column};
        }
        return {};
    }

    // The cell of the first block of `kind` with `text`, row by row.
    Cell Find(int kind, const char* text) const
    {
        for (int row = 1; row <= grid().LastBlRow; ++row)
            for (int column = 1; column <= grid().LastBlCol; ++column)
                if (grid().Blocks(row, column).Kind == kind && grid().Blocks(row, column).Text == Q(text))
                    return {row, column};
        return {};
    }
};
