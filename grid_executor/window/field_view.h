#pragma once
// The image control of the field: it shows the field picture and tells assistive technology, in
// its accessible description, the executor's cell and heading as they change during a run.

#include "grid_executor/field.h"

#include <QImage>
#include <QWidget>
#include <optional>

class FieldView : public QWidget {
public:
    FieldView(const QImage& picture, QWidget* parent);

    // Repaints the part of the picture changed since the last showing, at once, and describes the
    // executor where it stands now (nothing while the field holds no executor).
    void Show(const QRect& changed, std::optional<ExecutorState> executor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& picture_;
    std::optional<ExecutorState> described_;
};

// "Шустрилка в клетке (3, 0), направление: вверх".
QString DescribeExecutor(const ExecutorState& exec);
