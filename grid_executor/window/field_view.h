#pragma once
// The image control of the field: it shows the field picture and tells assistive technology, in
// its accessible description, the executor's cell and heading as they change during a run. At the
// high speed the executor moves a thousand times a second, more than anyone can hear: the
// description then follows at most ten times a second, and always ends on the executor's last place.

#include "grid_executor/field.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <optional>

class FieldView : public QWidget {
public:
    // The least time between two changes of the description.
    static constexpr int DescriptionIntervalMs = 100;

    FieldView(const QImage& picture, QWidget* parent);

    // Repaints the part of the picture changed since the last showing, at once, and describes the
    // executor where it stands now (nothing while the field holds no executor).
    void Show(const QRect& changed, std::optional<ExecutorState> executor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    const QImage& picture_;
    std::optional<ExecutorState> shown_;      // the executor the picture shows
    std::optional<ExecutorState> described_;  // the executor the description tells of
    QElapsedTimer sinceDescribed_;
    QTimer nextDescription_;
};

// "Шустрилка в клетке (3, 0), направление: вверх".
QString DescribeExecutor(const ExecutorState& exec);
