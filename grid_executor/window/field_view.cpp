/*
 * Paints a picture owned elsewhere and keeps a spoken description of the executor in step with it
 * at a limited rate. Show repaints first, then describes at once or starts a one-shot timer;
 * describe reads the latest state, so changes that come during the wait are merged into one.
 */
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

// Only a reference to the image is kept, so the image must outlive the view.
FieldView::FieldView(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    nextDescription_.setSingleShot(true);
    connect(&nextDescription_, &QTimer::timeout, this, [this] { describe(); });
}

void FieldView::Show(const QRect& changed, std::optional<ExecutorState> executor)
{
    repaint(changed);
    shown_ = executor;
    if (shown_ == described_ || nextDescription_.isActive())
        return;  // most frames change the picture, not the place; a later change is on its way
    // A clock that was never started counts as a full interval, so the first description goes out
    // at once. After 30 ms the timer is set for the remaining 70.
    const qint64 since = sinceDescribed_.isValid() ? sinceDescribed_.elapsed() : DescriptionIntervalMs;
    if (since >= DescriptionIntervalMs)
        describe();
    else
        nextDescription_.start(int(DescriptionIntervalMs - since));
}

void FieldView::describe()
{
    described_ = shown_;
    sinceDescribed_.start();
    setAccessibleDescription(described_ ? DescribeExecutor(*described_) : QString());
}

void FieldView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}
