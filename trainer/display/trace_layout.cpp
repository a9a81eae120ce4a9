#include "trainer/display/trace_layout.h"

namespace trace_layout {

namespace {

constexpr int ItemStep = 13;  // the lines of a list, one under another

// The top of each kind of line, counted from the top of its band.
int SlotTop(TraceSlot slot)
{
    switch (slot) {
    case TraceSlot::ListItem: return 1;
    case TraceSlot::Assigned: return 17;
    case TraceSlot::Condition: return 12;
    case TraceSlot::ConditionMark: return 29;
    case TraceSlot::LoopParameter: return 2;
    case TraceSlot::LoopCondition: return 19;
    case TraceSlot::LoopConditionMark: return 36;
    }
    return 0;
}

}  // namespace

int LineTop(const TraceLine& line)
{
    const int itemOffset = line.Slot == TraceSlot::ListItem ? ItemStep * (line.Item - 1) : 0;
    return BandTop(line.Row) + SlotTop(line.Slot) + itemOffset;
}

int BandOf(const TraceLine& line) { return RowAt(LineTop(line)); }

QColor InkColour(TraceInk ink)
{
    switch (ink) {
    case TraceInk::True: return QColor(0, 128, 0);
    case TraceInk::False: return QColor(255, 0, 0);
    case TraceInk::Value: break;
    }
    return QColor(128, 0, 0);
}

}  // namespace trace_layout
