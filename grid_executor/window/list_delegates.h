#pragma once
// The item delegates of the window's lists: rows of a fixed height, as the list boxes of the layout
// have, and the listing's rows, whose texts are laid out once and kept.

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class FixedRowDelegate : public QStyledItemDelegate {
public:
    FixedRowDelegate(int height, QObject* parent);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int height_;
};

// The listing's rows: a plain line of text, selected or not. The text of each line is laid out once
// and kept, so that a run, which selects a line at every step, repaints quickly.
class ListingRowDelegate : public FixedRowDelegate {
public:
    using FixedRowDelegate::FixedRowDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const QStaticText& laidOut(const QString& line, const QFont& font) const;

    mutable QHash<QString, QStaticText> texts_;
};
