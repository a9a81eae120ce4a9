/*
 * Keeps the trace column as a list of steps and paints it again by running them in order. Write
 * appends a line; ClearBand drops the steps its fill would cover whole, then appends the fill. The
 * order matters, because a later fill paints over earlier lines.
 */
#include "trainer/display/trace_record.h"

#include "trainer/display/trainer_fonts.h"

#include <QFontMetrics>
#include <algorithm>

namespace {

QFont TraceFont(bool underlined) { return TrainerFont(TimesFamily, 10, true, underlined); }

// Measured once: a band is cleared at every step of a run.
int LineHeight(bool underlined)
{
    static const int plain = QFontMetrics(TraceFont(false)).height();
    static const int marked = QFontMetrics(TraceFont(true)).height();
    return underlined ? marked : plain;
}

}  // namespace

void DrawTraceLine(QPainter& p, const TraceLine& line)
{
    const QFont font = TraceFont(line.Underlined());
    p.setFont(font);
    p.setPen(trace_layout::InkColour(line.Ink));
    // drawText places the baseline, so the ascent is added to the line's top.
    p.drawText(2, trace_layout::LineTop(line) + QFontMetrics(font).ascent(), line.Text);
}

void FillTraceBand(QPainter& p, int row, const QColor& back)
{
    p.fillRect(QRect(0, trace_layout::BandTop(row), TraceWidth, trace_layout::BandHeight), back);
}

void TraceRecord::Clear(const QColor& back)
{
    back_ = back;
    steps_.clear();
}

bool TraceRecord::insideBand(const Step& step, int row) const
{
    if (step.BandCleared)
        return step.Line.Row == row;
    // A line counts only when its full height lies in the band. The third item of a list starts 1
    // + 13 × 2 = 27 pixels down and may cross the edge; such a line is kept, and the fill replayed
    // after it covers just the part inside this band.
    const int top = trace_layout::LineTop(step.Line);
    const int bandTop = trace_layout::BandTop(row);
    return top >= bandTop && top + LineHeight(step.Line.Underlined()) <= bandTop + trace_layout::BandHeight;
}

void TraceRecord::ClearBand(int row, const QColor& back)
{
    // An earlier clearing of the same row goes too, so at most one is kept per row.
    std::erase_if(steps_, [&](const Step& step) { return insideBand(step, row); });
    Step cleared{true, back, {}};
    cleared.Line.Row = row;
    steps_.push_back(cleared);
}

void TraceRecord::Write(const TraceLine& line) { steps_.push_back({false, {}, line}); }

void TraceRecord::Replay(QPainter& p) const
{
    p.save();
    // Intersecting keeps the caller's own clip in force.
    p.setClipRect(QRect(0, 0, TraceWidth, TraceHeight), Qt::IntersectClip);
    p.fillRect(QRect(0, 0, TraceWidth, TraceHeight), back_);
    for (const Step& step : steps_) {
        if (step.BandCleared)
            FillTraceBand(p, step.Line.Row, step.Back);
        else
            DrawTraceLine(p, step.Line);
    }
    p.restore();
}
