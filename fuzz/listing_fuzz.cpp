// Listing files run by the grid interpreter on a view that draws nothing. The first two bytes place
// the executor and choose after how many processed events the stop button is pressed; the rest is
// the file. Every run ends inside the listing with one error box at most, and after the stop only
// unwinds.

#include "fuzz/contracts.h"
#include "grid_executor/interpreter.h"
#include "grid_executor/listing_file.h"
#include "tests/grid_executor/recording_run_view.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > std::size_t(MaxListingFileBytes))
        return 0;
    FieldModel field;
    field.Task.StartX = std::int16_t(data[0] % FieldSize);
    field.Task.StartY = std::int16_t((data[0] / FieldSize) % FieldSize);
    field.Task.StartHeading = std::int16_t(90 * (data[1] % 4));
    const int stopAfter = 1 + (data[1] >> 2) * 3;
    Listing listing;
    listing.lines = DecodeListing(fuzz::Bytes(data + 2, size - 2));

    RecordingRunView view;
    Interpreter run(field, listing, view, view, [](int) {});
    run.SetSpeed(Speed::High);
    view.StopAt(stopAfter, run);
    run.RunAlgorithm();

    FUZZ_CHECK(!run.Running());
    // The stop takes effect within the nesting bound.
    FUZZ_CHECK(view.processEventsCalls <= stopAfter + MaxNesting);
    for (const int line : view.SelectedLines())
        FUZZ_CHECK(listing.valid(line));
    FUZZ_CHECK(view.Only({"Error"}).size() <= 1);
    if (const std::optional<QStringList> after = view.CallsAfterStop())
        FUZZ_CHECK(*after == QStringList{"EnableDevelopment 1"});
    FUZZ_CHECK(!view.calls.isEmpty() && view.calls.back() == "EnableDevelopment 1");
    return 0;
}
