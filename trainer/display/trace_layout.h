#pragma once
// The trace column beside the scheme field: one band per scheme row, as high as a row of cells, and
// in each band the lines a block writes there. The executor says which line of which band it writes;
// this file alone knows where a line stands, and which scheme row lies under a point.

#include "trainer/display/cell_picture.h"

#include <QColor>
#include <QString>
#include <cstdint>

// The lines of a band, by what they show.
enum class TraceSlot : std::uint8_t {
    ListItem,           // one item of an input or output list, the items one under another
    Assigned,           // "target = value" of an assignment
    Condition,          // the rendered condition of a branch or of a while or until loop
    ConditionMark,      // "- Истина" or "- Ложь" under it
    LoopParameter,      // "k = 3", the parameter of a for loop
    LoopCondition,      // the for loop's test under its parameter
    LoopConditionMark,  // and its mark
};

// Values are maroon; a condition and its mark are green when true, red when false.
enum class TraceInk : std::uint8_t { Value, True, False };

struct TraceLine {
    int Row = 1;  // the band: the scheme row beside it
    TraceSlot Slot = TraceSlot::Assigned;
    int Item = 1;  // a list item's number, from 1; the items of a long list run on into the next bands
    QString Text;
    TraceInk Ink = TraceInk::Value;

    // The marks of a condition are underlined.
    bool Underlined() const { return Slot == TraceSlot::ConditionMark || Slot == TraceSlot::LoopConditionMark; }
    bool operator==(const TraceLine&) const = default;
};

constexpr int TraceWidth = 141;
constexpr int TraceHeight = CellHeight * MaxBlRows;

namespace trace_layout {

constexpr int BandHeight = CellHeight;  // a row of cells

// The top pixel row of the band of scheme row `row`.
constexpr int BandTop(int row) { return BandHeight * (row - 1); }

// Where the line's text stands: the top of its letters, in the column's pixels.
int LineTop(const TraceLine& line);
// The band the line stands in: its row's, or a later one for the items of a long list.
int BandOf(const TraceLine& line);

QColor InkColour(TraceInk ink);

// The scheme row whose band holds the pixel row `y` of the column, or whose cells hold the pixel
// row `y` counted from the top of the first row of cells.
constexpr int RowAt(int y) { return y / BandHeight + 1; }

}  // namespace trace_layout
