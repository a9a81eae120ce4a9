/*
 * Sorts the lines of a listing by their text and finds where constructs end, so that a run needs
 * no syntax tree. KindOfContent expects content already freed of leading blanks, and the matching
 * scans rest on the kinds it returns. They read the listing anew on each call and keep no state,
 * so their answers stay right after an edit.
 */
#include "grid_executor/listing.h"

QString LineContent(const QString& line)
{
    return LineContentView(line).toString();
}

// Commands and structure words must fit exactly, since only leading blanks are removed: "ШАГ "
// with a trailing space is Other. Heads and calls go by prefix, so "ЕСЛИ" with an unknown
// condition is still a BranchHead and counts in the matching.
LineKind KindOfContent(QStringView c)
{
    if (c == kw::Step || c == kw::Jump || c == kw::Turn)
        return LineKind::Command;
    if (c.startsWith(kw::If))
        return LineKind::BranchHead;
    if (c == kw::Then)
        return LineKind::Then;
    if (c == kw::Else)
        return LineKind::Else;
    if (c == kw::EndIf)
        return LineKind::BranchEnd;
    if (c.startsWith(kw::While))
        return LineKind::LoopHead;
    if (c == kw::LoopBegin)
        return LineKind::LoopBegin;
    if (c == kw::LoopEnd)
        return LineKind::LoopEnd;
    if (c.startsWith(kw::Call))
        return LineKind::Call;
    if (c.startsWith(kw::Procedure))
        return LineKind::ProcedureHead;
    if (c == kw::ProcedureEnd)
        return LineKind::ProcedureEnd;
    if (c.startsWith(kw::Comment))
        return LineKind::Comment;
    if (c.isEmpty())
        return LineKind::Empty;
    if (c.startsWith(kw::Header) || c.startsWith(QStringLiteral("Дано")) ||
        c.startsWith(QStringLiteral("Надо")) || c == kw::Begin || c == kw::End)
        return LineKind::Frame;
    return LineKind::Other;
}

QString CallName(const QString& content) { return CallName(QStringView(content)).toString(); }

// Skips the five letters of "ДЕЛАЙ" and one separator, which is not checked; content without a
// name gives an empty view.
QStringView CallName(QStringView content) { return content.mid(6); }

QString DescriptionName(const QString& content) { return DescriptionName(QStringView(content)).toString(); }

QStringView DescriptionName(QStringView content) { return content.mid(10); }

void BuildSkeleton(Listing& listing, const TaskSetup& task, const std::function<void()>& resetStatistics)
{
    // "КОН" must stand without indentation, because RunMainLines compares the whole line with it,
    // not the content.
    listing.lines = {
        kw::Header + QString::number(task.TaskNumber),
        QStringLiteral("    Дано: Исполнитель в т.А"),
        task.GoalIsPoint ? QStringLiteral("    Надо: Исполнитель в т.Б")
                         : QStringLiteral("    Надо: Воспроизвести образец"),
        kw::Begin,
        kw::End,
    };
    listing.selected = 4;
    if (resetStatistics)
        resetStatistics();
}

namespace {

// Counts heads (+1) and ends (-1) of one kind from the line after `head`; the other kind is ignored.
int matchByCount(const Listing& listing, int head, LineKind headKind, LineKind endKind)
{
    // The head itself counts as 1. With heads at 3 and 5 and ends at 7 and 9, depth goes 1, 2, 1,
    // 0 and 9 is returned.
    int depth = 1;
    for (int i = head + 1; i < listing.size(); ++i) {
        const LineKind kind = KindOfLine(listing.lines[i]);
        if (kind == headKind)
            ++depth;
        else if (kind == endKind && --depth == 0)
            return i;
    }
    return -1;
}

}  // namespace

int MatchingBranchEnd(const Listing& listing, int head)
{
    return matchByCount(listing, head, LineKind::BranchHead, LineKind::BranchEnd);
}

int MatchingLoopEnd(const Listing& listing, int head)
{
    return matchByCount(listing, head, LineKind::LoopHead, LineKind::LoopEnd);
}

int MatchingElse(const Listing& listing, int head)
{
    int depth = 1;
    for (int i = head + 1; i < listing.size(); ++i) {
        const LineKind kind = KindOfLine(listing.lines[i]);
        if (kind == LineKind::BranchHead)
            ++depth;
        else if (kind == LineKind::BranchEnd && --depth == 0)
            return -1;
        else if (kind == LineKind::Else && depth == 1)
            return i;
    }
    // Also -1 for an unclosed branch; RunElsePart then asks MatchingBranchEnd to tell the two
    // cases apart.
    return -1;
}

int FindDescription(const Listing& listing, QStringView name)
{
    for (int i = 0; i < listing.size(); ++i) {
        // Names must agree exactly, including case and trailing spaces.
        const QStringView c = LineContentView(listing.lines[i]);
        if (KindOfContent(c) == LineKind::ProcedureHead && DescriptionName(c) == name)
            return i;
    }
    return -1;
}

int MatchingProcedureEnd(const Listing& listing, int head)
{
    for (int i = head + 1; i < listing.size(); ++i)
        if (KindOfLine(listing.lines[i]) == LineKind::ProcedureEnd)
            return i;
    return -1;
}
