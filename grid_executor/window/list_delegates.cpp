/*
 * Gives list rows a fixed height and paints the listing's rows directly from text layouts kept by
 * line text. paint asks laidOut for a layout, which is made on first use and shared by equal
 * lines.
 */
#include "grid_executor/window/list_delegates.h"

#include <QPainter>

FixedRowDelegate::FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
}

void ListingRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, option.palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    const QStaticText& text = laidOut(index.data(Qt::DisplayRole).toString(), option.font);
    // Centres the text in the row: a 14-pixel text in a 16-pixel row starts one pixel down.
    const int top = option.rect.top() + (option.rect.height() - int(text.size().height())) / 2;
    painter->drawStaticText(QPoint(option.rect.left() + 3, top), text);
}

const QStaticText& ListingRowDelegate::laidOut(const QString& line, const QFont& font) const
{
    // The cache is emptied before the lookup, never after it, because the caller draws from the
    // reference returned below.
    if (texts_.size() > 4096)
        texts_.clear();  // a loaded listing of many different lines
    auto found = texts_.find(line);
    if (found == texts_.end()) {
        found = texts_.insert(line, QStaticText(line));
        // Plain text keeps a line with "<" in it from being read as markup.
        found->setTextFormat(Qt::PlainText);
        found->prepare(QTransform(), font);
    }
    return *found;
}
