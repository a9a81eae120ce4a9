/*
 * Checks the listing functions on small listings held in memory: building the skeleton, telling a
 * line's kind from its text, and pairing a head with its else or end line. The pairing functions
 * take a zero-based line index and answer with an index into the same listing, or -1 when there is
 * no partner. The tests share no state.
 */
#include "grid_executor/listing.h"

#include <gtest/gtest.h>

namespace {

Listing listingOf(std::initializer_list<const char*> lines)
{
    Listing listing;
    for (const char* line : lines)
        listing.lines << QString::fromUtf8(line);
    return listing;
}

}  // namespace

TEST(Listing, SkeletonHasFiveLinesAndSelectsKon)
{
    // The line already there must go: the skeleton replaces the listing, it does not append to it.
    Listing listing = listingOf({"old"});
    TaskSetup task;
    int resets = 0;
    BuildSkeleton(listing, task, [&] { ++resets; });
    const QStringList expected = {"АЛГОРИТМ ПУТЬ_0", "    Дано: Исполнитель в т.А",
                                  "    Надо: Воспроизвести образец", "НАЧ", "КОН"};
    EXPECT_EQ(listing.lines, expected);
    EXPECT_EQ(listing.selected, 4);
    EXPECT_EQ(resets, 1);

    task.GoalIsPoint = true;
    BuildSkeleton(listing, task);
    EXPECT_EQ(listing.lines[2], "    Надо: Исполнитель в т.Б");
}

TEST(Listing, KindsAndNamesFollowTheContent)
{
    EXPECT_EQ(LineContent("  \t ШАГ"), "ШАГ");
    EXPECT_EQ(KindOfLine("        ШАГ"), LineKind::Command);
    // A command must match as a whole word: "ШАГИ" merely begins with "ШАГ".
    EXPECT_EQ(KindOfLine("ШАГИ"), LineKind::Other);
    // The head counts as a branch even though its condition is not a known one.
    EXPECT_EQ(KindOfLine("    ЕСЛИ впереди что-то"), LineKind::BranchHead);
    EXPECT_EQ(KindOfLine("//ЕСЛИ"), LineKind::Comment);
    EXPECT_EQ(KindOfLine("   "), LineKind::Empty);
    // Two blanks after the keyword make a name that begins with a blank.
    EXPECT_EQ(CallName(LineContent("    ДЕЛАЙ  угол")), " угол");
    EXPECT_EQ(DescriptionName("ПРОЦЕДУРА  угол"), " угол");
    EXPECT_EQ(DescriptionName("ПРОЦЕДУРА угол"), "угол");
}

TEST(Listing, MatchingCountsOnlyItsOwnKind)
{
    const Listing listing = listingOf({
        "ЕСЛИ впереди стена",      // 0
        "   ТО",                   // 1
        "       ПОКА впереди стена",  // 2
        "       НЦ",               // 3
        "           ЕСЛИ впереди НЕ стена",  // 4
        "              ТО",        // 5
        "              ИНАЧЕ",     // 6
        "           ВСЁ",          // 7
        "       КЦ",               // 8
        "   ИНАЧЕ",                // 9
        "ВСЁ",                     // 10
        "ПРОЦЕДУРА п",             // 11
        "КОНЕЦ ПРОЦЕДУРЫ",         // 12
    });
    EXPECT_EQ(MatchingBranchEnd(listing, 0), 10);
    // The nested ИНАЧЕ at 6 comes first but belongs to the branch opened at 4, so the search from
    // 0 must pass it and stop at 9.
    EXPECT_EQ(MatchingElse(listing, 0), 9);
    EXPECT_EQ(MatchingElse(listing, 4), 6);
    EXPECT_EQ(MatchingBranchEnd(listing, 4), 7);
    EXPECT_EQ(MatchingLoopEnd(listing, 2), 8);
    EXPECT_EQ(MatchingProcedureEnd(listing, 11), 12);
    // A branch without ИНАЧЕ, and heads without any end.
    EXPECT_EQ(MatchingElse(listingOf({"ЕСЛИ впереди стена", "ТО", "ВСЁ", "ИНАЧЕ"}), 0), -1);
    EXPECT_EQ(MatchingBranchEnd(listingOf({"ЕСЛИ впереди стена", "ТО"}), 0), -1);
    EXPECT_EQ(MatchingLoopEnd(listingOf({"ПОКА впереди стена"}), 0), -1);
}
