#pragma once
// What the trace column was told since it was last emptied, kept so that the column can be drawn
// again at any size: the lines written and the bands cleared, in order. A band cleared drops what
// lay wholly inside it before, so a long run keeps only what still shows.

#include "trainer/display/trace_layout.h"

#include <QColor>
#include <QPainter>
#include <vector>

// One line of the trace column drawn where its slot puts it: Times New Roman 10, bold, the marks
// underlined, in the colour of its ink.
void DrawTraceLine(QPainter& p, const TraceLine& line);
// A band of the column filled with the back colour.
void FillTraceBand(QPainter& p, int row, const QColor& back);

class TraceRecord {
public:
    void Clear(const QColor& back);
    void ClearBand(int row, const QColor& back);
    void Write(const TraceLine& line);
    // Draws the whole column, TraceWidth by TraceHeight in the column's own pixels, through the
    // painter's transform.
    void Replay(QPainter& p) const;
    std::size_t size() const { return steps_.size(); }

private:
    struct Step {
        bool BandCleared = false;
        QColor Back;     // of a cleared band
        TraceLine Line;  // the band's row, or the line written
    };
    bool insideBand(const Step& step, int row) const;

    QColor back_ = Qt::white;
    std::vector<Step> steps_;
};
