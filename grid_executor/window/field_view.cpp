#include "grid_executor/window/field_view.h"

#include <QPainter>

namespace {

QString DirectionOf(int heading)
{
    switch (heading) {
    case HeadingRight: return QStringLiteral("вправо");
    case HeadingUp: return QStringLiteral("вверх");
    case HeadingLeft: return QStringLiteral("влево");
    case HeadingDown: return QStringLiteral("вниз");
    default: return QString::number(heading) + QStringLiteral(" градусов");
    }
}

}  // namespace

QString DescribeExecutor(const ExecutorState& exec)
{
    return QStringLiteral("Шустрилка в клетке (%1, %2), направление: %3")
        .arg(exec.ExecX)
        .arg(exec.ExecY)
        .arg(DirectionOf(exec.ExecHeading));
}

FieldView::FieldView(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldView::Show(const QRect& changed, std::optional<ExecutorState> executor)
{
    repaint(changed);
    if (executor == described_)
        return;  // most frames of a run change the picture, not the place
    described_ = executor;
    setAccessibleDescription(executor ? DescribeExecutor(*executor) : QString());
}

void FieldView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}
