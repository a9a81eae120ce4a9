/*
 * Builds the prompt and the field as children of a panel that starts hidden, and lays them out in
 * the panel's own coordinates.
 */
#include "grid_executor/window/comment_panel.h"

#include <QLabel>
#include <QLineEdit>

CommentPanel::CommentPanel(QWidget* parent)
    : ChoicePanel("PanelComment", parent),
      prompt(Named(new QLabel(QStringLiteral("Введите текст комментария:"), this), "CommentPrompt")),
      EditComment(Named(new QLineEdit(this), "EditComment"))
{
    SetHint(this, QStringLiteral("Введите любой текст."), QStringLiteral("Комментарий"));
    SetHint(EditComment, QStringLiteral("Введите любой текст в эту строчку."), QStringLiteral("Текст комментария"));
}

void CommentPanel::Place(QPoint topLeft, int width, int height, int m, int labelHeight)
{
    const int inset = m / 2;
    setGeometry(topLeft.x(), topLeft.y(), width, height);
    prompt->setGeometry(inset, inset, width - 2 * inset, labelHeight);
    // With m = 10 and labelHeight = 14 the field starts at y = 5 + 14 + 2 = 21 and is 22 high, so
    // it ends at 43.
    EditComment->setGeometry(inset, inset + labelHeight + 2, width - 2 * inset, 2 * m + 2);
}
