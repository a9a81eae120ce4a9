// Random listings built from the keyword lines, in any order or as programs with a few lines broken:
// every run must end inside the listing, show at most one error, and do nothing but unwind once
// the stop button was pressed.

#include "grid_executor/interpreter.h"
#include "tests/grid_executor/recording_run_view.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const QStringList Keywords = {
    "ШАГ", "ПРЫЖОК", "ПОВОРОТ", "ЕСЛИ впереди стена", "ЕСЛИ впереди НЕ стена", "ЕСЛИ впереди что-то", "ТО",
    "ИНАЧЕ", "ВСЁ", "ПОКА впереди стена", "ПОКА впереди НЕ стена", "ПОКА", "НЦ", "КЦ", "ДЕЛАЙ п", "ДЕЛАЙ к",
    "ДЕЛАЙ", "ПРОЦЕДУРА п", "ПРОЦЕДУРА к", "ПРОЦЕДУРА", "КОНЕЦ ПРОЦЕДУРЫ", "//ШАГ", "", "НАЧ", "КОН",
    "АЛГОРИТМ ПУТЬ_0"};

// std::mt19937 is fully specified, and so is taking its output modulo n: the same listings everywhere.
int Below(std::mt19937& random, int n) { return int(random() % unsigned(n)); }

QString RandomKeyword(std::mt19937& random)
{
    return QString(4 * Below(random, 3), u' ') + Keywords[Below(random, int(Keywords.size()))];
}

// Lines in any order.
Listing RandomLines(std::mt19937& random)
{
    Listing listing;
    for (int size = Below(random, 40); size > 0; --size)
        listing.lines << RandomKeyword(random);
    return listing;
}

QStringList RandomCondition(std::mt19937& random, const QString& keyword)
{
    return {keyword + (Below(random, 2) ? " впереди стена" : " впереди НЕ стена")};
}

// Constructs as the editor builds them, nested up to `depth`.
QStringList RandomBody(std::mt19937& random, int depth)
{
    QStringList body;
    for (int n = Below(random, 4); n > 0; --n) {
        switch (Below(random, depth > 0 ? 6 : 3)) {
        case 0: body << Keywords[Below(random, 3)]; break;
        case 1: body << "ДЕЛАЙ п" << "ДЕЛАЙ к"; break;
        case 2: body << "//примечание"; break;
        case 3:
            body << RandomCondition(random, "ЕСЛИ") << "ТО" << RandomBody(random, depth - 1);
            if (Below(random, 2))
                body << "ИНАЧЕ" << RandomBody(random, depth - 1);
            body << "ВСЁ";
            break;
        default: body << RandomCondition(random, "ПОКА") << "НЦ" << RandomBody(random, depth - 1) << "КЦ"; break;
        }
    }
    return body;
}

// A well-formed program with two procedures that may call each other, then a few lines deleted,
// replaced or inserted.
Listing RandomProgram(std::mt19937& random)
{
    Listing listing;
    listing.lines << "АЛГОРИТМ ПУТЬ_0" << "НАЧ" << RandomBody(random, 3) << "КОН";
    for (const char* name : {"п", "к"})
        listing.lines << QString("ПРОЦЕДУРА ") + name << RandomBody(random, 2) << "КОНЕЦ ПРОЦЕДУРЫ";
    for (int n = Below(random, 3); n > 0; --n) {
        const int at = Below(random, int(listing.lines.size()));
        switch (Below(random, 3)) {
        case 0: listing.lines.removeAt(at); break;
        case 1: listing.lines[at] = RandomKeyword(random); break;
        default: listing.lines.insert(at, RandomKeyword(random)); break;
        }
    }
    return listing;
}

void AddRandomWalls(std::mt19937& random, TaskSetup& task)
{
    auto cell = [&] { return std::int16_t(Below(random, FieldSize)); };
    auto kind = [&] { return Below(random, 2) ? WallH : WallV; };
    for (int n = Below(random, 6); n > 0; --n)
        task.InnerWalls.push_back({kind(), cell(), cell()});
    for (int n = Below(random, 4); n > 0; --n)
        task.JumpingWalls.add({kind(), cell(), cell()}, {kind(), cell(), cell()});
}

TEST(InterpreterFuzz, RandomListingsEndInsideTheListingAndStopWhenAsked)
{
    std::mt19937 random(1257);
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        FieldModel field;
        AddRandomWalls(random, field.Task);
        field.Task.StartX = std::int16_t(Below(random, FieldSize));
        field.Task.StartY = std::int16_t(Below(random, FieldSize));
        field.Task.StartHeading = std::int16_t(90 * Below(random, 4));
        Listing listing = round % 2 ? RandomLines(random) : RandomProgram(random);
        RecordingRunView view;
        Interpreter run(field, listing, view, view, view.RecordingPause());
        run.SetSpeed(Speed::High);

        const int stopAfter = 1 + Below(random, 200);
        view.StopAt(stopAfter, run);
        run.RunAlgorithm();

        ASSERT_FALSE(run.Running());
        ASSERT_LE(view.processEventsCalls, stopAfter + MaxNesting);
        for (int line : view.SelectedLines())
            ASSERT_TRUE(listing.valid(line)) << line << " of " << listing.lines.join(u'|').toStdString();
        ASSERT_LE(view.Only({"Error"}).size(), 1);
        if (const std::optional<QStringList> after = view.CallsAfterStop()) {
            ASSERT_EQ(*after, QStringList{"EnableDevelopment 1"}) << listing.lines.join(u'|').toStdString();
        }
        ASSERT_EQ(view.calls.back(), "EnableDevelopment 1");
    }
}

}  // namespace
