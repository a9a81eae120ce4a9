#pragma once
// The algorithm as a listing of text lines in the school notation. There is no syntax tree:
// every construct is recognised by the text at the start of a line's content.

#include "grid_executor/field.h"

#include <QString>
#include <QStringList>
#include <functional>

// The listing with its selected line (-1: none). Lines and indices count from 0.
struct Listing {
    QStringList lines;
    int selected = -1;

    int size() const { return int(lines.size()); }
    bool valid(int i) const { return i >= 0 && i < size(); }
};

namespace kw {
inline const QString Step = QStringLiteral("ШАГ");
inline const QString Jump = QStringLiteral("ПРЫЖОК");
inline const QString Turn = QStringLiteral("ПОВОРОТ");
inline const QString If = QStringLiteral("ЕСЛИ");
inline const QString IfWall = QStringLiteral("ЕСЛИ впереди стена");
inline const QString IfNoWall = QStringLiteral("ЕСЛИ впереди НЕ стена");
inline const QString Then = QStringLiteral("ТО");
inline const QString Else = QStringLiteral("ИНАЧЕ");
inline const QString EndIf = QStringLiteral("ВСЁ");
inline const QString While = QStringLiteral("ПОКА");
inline const QString WhileWall = QStringLiteral("ПОКА впереди стена");
inline const QString WhileNoWall = QStringLiteral("ПОКА впереди НЕ стена");
inline const QString LoopBegin = QStringLiteral("НЦ");
inline const QString LoopEnd = QStringLiteral("КЦ");
inline const QString Call = QStringLiteral("ДЕЛАЙ");
inline const QString Procedure = QStringLiteral("ПРОЦЕДУРА");
inline const QString ProcedureEnd = QStringLiteral("КОНЕЦ ПРОЦЕДУРЫ");
inline const QString Comment = QStringLiteral("//");
inline const QString Header = QStringLiteral("АЛГОРИТМ ПУТЬ_");
inline const QString Begin = QStringLiteral("НАЧ");
inline const QString End = QStringLiteral("КОН");
}  // namespace kw

enum class LineKind {
    Command,       // ШАГ, ПРЫЖОК, ПОВОРОТ
    BranchHead,    // ЕСЛИ ...
    Then,
    Else,
    BranchEnd,     // ВСЁ
    LoopHead,      // ПОКА ...
    LoopBegin,     // НЦ
    LoopEnd,       // КЦ
    Call,          // ДЕЛАЙ name
    ProcedureHead, // ПРОЦЕДУРА name
    ProcedureEnd,  // КОНЕЦ ПРОЦЕДУРЫ
    Comment,       // //text
    Empty,
    Frame,         // header, Дано/Надо, НАЧ, КОН
    Other,
};

// The line without its leading characters of code 32 or less.
QString LineContent(const QString& line);
// The same as a view into `line`, for scans that must not copy; valid while `line` lives.
inline QStringView LineContentView(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i].unicode() <= 32)
        ++i;
    return line.sliced(i);
}
LineKind KindOfContent(QStringView content);
inline LineKind KindOfLine(const QString& line) { return KindOfContent(LineContent(line)); }

// The name of a call "ДЕЛАЙ name": the content from its 7th character on.
QString CallName(const QString& content);
QStringView CallName(QStringView content);
// The name of a description "ПРОЦЕДУРА name": the content from its 11th character on.
QString DescriptionName(const QString& content);
QStringView DescriptionName(QStringView content);

// Replaces the listing by the five skeleton lines and selects the last ("КОН").
// `resetStatistics`, when given, is called afterwards: the editor's statistics start anew.
void BuildSkeleton(Listing& listing, const TaskSetup& task,
                   const std::function<void()>& resetStatistics = {});

// Matching rules; each returns -1 when the listing has no match.
// A branch head matches the "ВСЁ" where the count of branch heads (+1) and "ВСЁ" lines (-1),
// started after the head, falls to zero; loops likewise with loop heads and "КЦ".
int MatchingBranchEnd(const Listing& listing, int head);
int MatchingLoopEnd(const Listing& listing, int head);
// The "ИНАЧЕ" of a branch: the first one met at nesting count 1 before its "ВСЁ".
int MatchingElse(const Listing& listing, int head);
// A description matches the first "КОНЕЦ ПРОЦЕДУРЫ" after it.
int MatchingProcedureEnd(const Listing& listing, int head);
// A call runs the first description of its name; -1 when there is none.
int FindDescription(const Listing& listing, QStringView name);
