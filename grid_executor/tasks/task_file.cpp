// Reading task files: a parser whose methods follow the file's structure (lesson, mark block,
// question, task, set-up, field block, reference) and refuse the whole file at the first fault.

#include "grid_executor/tasks/task_file.h"

#include "grid_executor/listing_file.h"
#include "grid_executor/tasks/field_family.h"
#include "grid_executor/tasks/task_file_words.h"

#include <QFile>
#include <QFileInfo>

namespace {

using namespace task_file;

constexpr int MaxTermsInExpr = 8;
constexpr int MaxTaskNumber = 999999;

// Statements compare their keyword without regard to case; blanks between words are any number.
QString Normalised(const QString& line)
{
    // simplified() trims the ends and turns inner runs of blanks into one space, so a phrase such
    // as "конец   поля" becomes "КОНЕЦ ПОЛЯ" and can be compared whole.
    return line.simplified().toUpper();
}

// Keeps the letter case, unlike Normalised(), because field parameters match by exact case: after
// ПУСТЬ L the name l is unknown.
QStringList Tokens(const QString& line)
{
    return line.simplified().split(u' ', Qt::SkipEmptyParts);
}

bool IsNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Reads the wall kinds inside a ПРЫГ line, where one-letter forms are accepted too. ГОР and ВЕРТ
// statements are matched by the full word elsewhere.
std::optional<WallKind> KindOfWord(const QString& w)
{
    const QString u = w.toUpper();
    if (u == word::Horizontal || u == QStringLiteral("Г") || u == QStringLiteral("H"))
        return WallH;
    if (u == word::Vertical || u == QStringLiteral("В") || u == QStringLiteral("V"))
        return WallV;
    return std::nullopt;
}


// The parameters in scope where an expression is read; none outside a family.
using Scope = QStringList;

// Recursive descent over the lines with one shared cursor, i_. A reader starts on the line that
// opened its construct and, on success, leaves the cursor on the last line it used or at the end
// of the lines, so the caller's loop increment moves on. A fault does not throw: error() adds a
// message and the loops stop once there is one, so half-filled results may travel up until
// lesson() or singleTask() replaces them with nullopt. An object reads one input once, since
// neither cursor nor messages are reset.
class LessonParser {
public:
    // Keeps a reference to the lines, not a copy, so the caller's list must outlive the parser.
    LessonParser(const QStringList& lines, const QString& fileName) : lines_(lines), file_(fileName) {}

    std::vector<TaskFileMessage> messages;

    // Each $B block is read whole by markBlock(), which stops on the $E line for the loop to step
    // over. After a block with a fault the later blocks are not read.
    std::optional<VertoLesson> lesson()
    {
        VertoLesson result;
        for (; !atEnd(); ++i_) {
            const QString t = trimmed();
            if (skippable(t))
                continue;
            if (t.startsWith(word::MarkBegin))
                markBlock(result);
            else
                error(QStringLiteral("строка вне блока отметки (блок начинается строкой $B и цифрой отметки)"));
            if (!messages.empty())
                return std::nullopt;
        }
        if (result.Marks.empty())
            error(QStringLiteral("в файле нет ни одного блока отметки ($B и цифра отметки)"), 0);
        if (!messages.empty())
            return std::nullopt;
        return result;
    }

    std::optional<FamilyExpr> oneExpr(const QString& text, const Scope& scope) { return expr(text.trimmed(), scope); }

    // Reads a task that stands alone, with no $B or ^SB line around it. The end of the input
    // closes it as well as an E line does; lines after E are not looked at.
    std::optional<VertoTask> singleTask()
    {
        while (!atEnd() && skippable(trimmed()))
            ++i_;
        if (atEnd() || !isTaskHeader(trimmed())) {
            error(QStringLiteral("задание начинается строкой \"#\" с номером задания"));
            return std::nullopt;
        }
        VertoTask task = this->task(/*endsAtFileEnd=*/true);
        if (!messages.empty())
            return std::nullopt;
        return task;
    }

private:
    // ---- Lines ----

    bool atEnd() const { return i_ >= lines_.size(); }
    // Indexes the list directly, so callers test atEnd() first.
    QString trimmed() const { return lines_[i_].trimmed(); }
    int lineNumber() const { return int(i_) + 1; }
    static bool skippable(const QString& t) { return t.isEmpty() || t.startsWith(word::Comment); }
    // The character after the sign separates "#5" or "# 5", which open a task, from "#N = 5", a
    // block parameter. A bare "#" counts as a header, so that header() can report the missing
    // number.
    static bool isTaskHeader(const QString& t)
    {
        return t.startsWith(u'#') && (t.size() == 1 || t[1].isSpace() || t[1].isDigit());
    }

    // Without a line the message points at the cursor. Callers pass an earlier line when a fault
    // shows only at the end of a construct, such as an unclosed block.
    void error(const QString& text, int line = -1)
    {
        messages.push_back({file_, line < 0 ? lineNumber() : line, text});
    }
    bool failed() const { return !messages.empty(); }

    // ---- The lesson ----

    void markBlock(VertoLesson& lesson)
    {
        const QString head = trimmed();
        if (head.size() < 3 || !head[2].isDigit()) {
            error(QStringLiteral("после $B нужна цифра отметки"));
            return;
        }
        VertoMark mark;
        mark.Mark = head[2].digitValue();
        if (lesson.FindMark(mark.Mark)) {
            error(QStringLiteral("блок отметки %1 уже был").arg(mark.Mark));
            return;
        }
        const int headLine = lineNumber();
        // Empty means the parameter was not written: without #N the count is not checked, and
        // without #K all questions are needed. If one is repeated, the last value stands.
        std::optional<int> count, needed;
        for (++i_; !atEnd() && !failed(); ++i_) {
            const QString t = trimmed();
            if (skippable(t))
                continue;
            if (t.startsWith(word::MarkEnd)) {
                if (t.mid(2, 1) != head.mid(2, 1))
                    error(QStringLiteral("блок отметки %1 кончается строкой $E%1").arg(mark.Mark));
                break;
            }
            if (t.startsWith(word::Question))
                question(mark);
            else if (t.startsWith(u'#') && t.contains(u'=') && mark.Questions.empty())
                parameter(t, mark, count, needed);
            else
                error(QStringLiteral("ожидается параметр блока (#Время, #N, #K), вопрос (^SB и номер) или $E%1")
                          .arg(mark.Mark));
        }
        if (failed())
            return;
        if (atEnd()) {
            error(QStringLiteral("блок отметки %1 не закончен строкой $E%1").arg(mark.Mark), headLine);
            return;
        }
        // These checks need the whole block, so they wait for $E and point at the $B line. With
        // five questions, "#N = 4" is refused, "#K = 3" sets QuestionsNeeded to 3, and no #K sets
        // it to 5.
        const int questions = int(mark.Questions.size());
        if (questions == 0)
            error(QStringLiteral("в блоке отметки %1 нет ни одного вопроса").arg(mark.Mark), headLine);
        else if (count && *count != questions)
            error(QStringLiteral("#N = %1, а вопросов в блоке %2").arg(*count).arg(questions), headLine);
        mark.QuestionsNeeded = needed.value_or(questions);
        if (needed && (*needed < 1 || *needed > questions))
            error(QStringLiteral("#K = %1: число вопросов для отметки должно быть от 1 до %2")
                      .arg(*needed).arg(questions), headLine);
        lesson.Marks.push_back(std::move(mark));
    }

    // In "#N = 5" the "=" is at index 3, so mid(1, 2) gives "N " and the name becomes "n". Only
    // the general limit is checked here; whether #K fits the block is known at $E, when the
    // questions have been counted.
    void parameter(const QString& t, VertoMark& mark, std::optional<int>& count, std::optional<int>& needed)
    {
        const QString name = t.mid(1, t.indexOf(u'=') - 1).trimmed().toLower();
        const QString value = t.mid(t.indexOf(u'=') + 1).trimmed();
        if (name == word::TimeParameter) {
            if (const std::optional<QTime> time = timeOf(value))
                mark.TimeForTask = *time;
            return;
        }
        if (name != QStringLiteral("n") && name != QStringLiteral("k")) {
            error(QStringLiteral("неизвестный параметр блока: ") + t);
            return;
        }
        bool ok = false;
        const int v = value.toInt(&ok);
        if (!ok || v < 1 || v > MaxLessonQuestions) {
            error(QStringLiteral("#%1 должно быть числом от 1 до %2").arg(name.toUpper()).arg(MaxLessonQuestions));
            return;
        }
        (name == QStringLiteral("n") ? count : needed) = v;
    }

    // Takes exactly two numbers from 0 to 59 and refuses 0:00. value() gives an empty string for
    // an absent part, so "5" fails in toInt() and gets the message instead of an index error.
    std::optional<QTime> timeOf(const QString& value)
    {
        const QStringList parts = value.split(u':');
        bool okMinutes = false, okSeconds = false;
        const int minutes = parts.value(0).trimmed().toInt(&okMinutes);
        const int seconds = parts.value(1).trimmed().toInt(&okSeconds);
        if (parts.size() != 2 || !okMinutes || !okSeconds || minutes < 0 || minutes > 59 || seconds < 0 ||
            seconds > 59 || minutes + seconds == 0) {
            error(QStringLiteral("время на задание пишется как минуты:секунды, например 5:00"));
            return std::nullopt;
        }
        return QTime(0, minutes, seconds);
    }

    void question(VertoMark& mark)
    {
        // mid(3) drops "^SB". Text that is not a number turns into 0, which can't match because
        // the wanted number starts at 1, so it is refused like a number out of turn.
        const int number = trimmed().mid(3).trimmed().toInt();
        const int wanted = int(mark.Questions.size()) + 1;
        if (number != wanted) {
            error(QStringLiteral("ожидается вопрос ^SB%1").arg(wanted));
            return;
        }
        if (wanted > MaxLessonQuestions) {
            error(QStringLiteral("вопросов в блоке не больше %1").arg(MaxLessonQuestions));
            return;
        }
        const int questionLine = lineNumber();
        VertoQuestion& q = mark.Questions.emplace_back();
        for (++i_; !atEnd() && !failed(); ++i_) {
            const QString t = trimmed();
            if (skippable(t))
                continue;
            if (t.startsWith(word::Question) || t.startsWith(word::MarkEnd))
                break;
            if (!isTaskHeader(t)) {
                error(QStringLiteral("ожидается задание: строка \"#\" с номером задания"));
                return;
            }
            q.Tasks.push_back(task(false));
        }
        if (!failed() && q.Tasks.empty())
            error(QStringLiteral("в вопросе %1 нет ни одного задания").arg(wanted), questionLine);
        // markBlock() increments before its next test and would otherwise skip the ^SB or $E line.
        // At the end of the lines the two steps cancel out.
        --i_;  // the line that ended the question is the block's
    }

    // ---- A task ----

    // From the "#" line to its "E" line; at the end of the lines when `endsAtFileEnd`. Leaves the
    // index on the task's last line.
    VertoTask task(bool endsAtFileEnd)
    {
        VertoTask task;
        task.Line = lineNumber();
        header(task);
        // Text lines are kept as written, with indentation, blank lines and comment lines; only a
        // line equal to the Z mark ends them.
        for (++i_; !atEnd() && !failed() && trimmed() != word::TextEnd; ++i_)
            task.Text << lines_[i_];
        if (atEnd()) {
            if (!failed())
                error(QStringLiteral("текст задания не закончен строкой Z"), task.Line);
            return task;
        }
        bool goalGiven = false, ended = false;
        for (++i_; !atEnd() && !failed(); ++i_) {
            const QString t = trimmed();
            if (skippable(t))
                continue;
            if (t == word::TaskEnd || t == word::TaskEndCyrillic) {
                ended = true;
                break;
            }
            // With |= a later statement that is not a goal leaves the flag set, and setup() still
            // runs for each statement.
            goalGiven |= setup(task);
        }
        if (!failed() && !ended && !endsAtFileEnd)
            error(QStringLiteral("задание %1 не закончено строкой E").arg(task.Number), task.Line);
        // Decided after the whole set-up, since the Б line may come anywhere in it. Without ЦЕЛЬ,
        // a task with a point Б asks for both Б and the pattern, and one without asks for the
        // pattern alone.
        if (!goalGiven)
            task.Goal = task.End ? TaskGoal::Both : TaskGoal::Pattern;
        NormaliseTrace(task.Pattern);
        // The fields are expanded from the complete task, so this comes last and is left out after
        // a fault, when statements may be missing.
        if (!failed())
            checkFields(task);
        return task;
    }

    // Takes one, three or four numbers: "#12 3 4 90" is task 12 with А in column 3, row 4 and 90
    // seconds, while "#12 3" is refused because a column needs its row. Cells are checked before
    // the casts, which could cut a large number to 16 bits.
    void header(VertoTask& task)
    {
        const QStringList t = Tokens(trimmed().mid(1));
        std::vector<int> v;
        for (const QString& token : t) {
            bool ok = false;
            v.push_back(token.toInt(&ok));
            if (!ok) {
                error(QStringLiteral("в строке задания после # пишутся числа: номер, столбец и строка А, время в секундах"));
                return;
            }
        }
        if (v.empty() || v.size() > 4 || v[0] < 0 || v[0] > MaxTaskNumber) {
            error(QStringLiteral("в строке задания после # пишутся номер задания (от 0 до %1), столбец и строка А, "
                                 "время в секундах").arg(MaxTaskNumber));
            return;
        }
        task.Number = v[0];
        if (v.size() >= 2) {
            if (v.size() < 3 || !CellInsideField(v[1], v[2])) {
                error(QStringLiteral("точка А вне поля: столбец и строка от 0 до %1").arg(FieldSize - 1));
                return;
            }
            task.Start.X = std::int16_t(v[1]);
            task.Start.Y = std::int16_t(v[2]);
        }
        if (v.size() == 4) {
            if (v[3] < 0 || v[3] > MaxTaskSeconds)
                error(QStringLiteral("время на задание - от 0 до %1 секунд").arg(MaxTaskSeconds));
            task.TimeSeconds = v[3];
        }
    }

    // One statement of a task's set-up; true when it gave the goal.
    bool setup(VertoTask& task)
    {
        // The first token exists because task() skips blank lines. Statements may come in any
        // order; a repeated А, Б or ЦЕЛЬ replaces the earlier one, while walls, segments and
        // fields add up.
        const QStringList t = Tokens(trimmed());
        const QString key = t[0].toUpper();
        const QStringList args = t.mid(1);
        if (key == word::Start || key == word::StartLatin) {
            if (const std::optional<TaskPlace> place = fixedPlace(args, true))
                task.Start = *place;
        } else if (key == word::End) {
            task.End = fixedPlace(args, false);
        } else if (key == word::Goal) {
            goal(args, task);
            return true;
        } else if (key == word::Horizontal || key == word::Vertical) {
            // The empty scope makes expr() refuse parameter names, so the run holds plain numbers
            // that constant() can add up.
            if (const std::optional<WallRun> run = wallRun(key == word::Horizontal ? WallH : WallV, args, {}))
                addFixedRun(*run, task.InnerWalls);
        } else if (key == word::Jumping) {
            jumping(args, task);
        } else if (key == word::Segment) {
            segment(args, task);
        } else if (Normalised(trimmed()) == word::OnPaper) {
            task.PatternOnPaper = true;
        } else if (key == word::Field) {
            // fieldBlock() and reference() read on to their own closing line, so the lines inside
            // them do not reach setup().
            fieldBlock(task);
        } else if (key == word::Reference) {
            reference(task);
        } else if (!wallTriples(t, task)) {
            error(QStringLiteral("непонятная строка задания: ") + trimmed());
        }
        return false;
    }

    void goal(const QStringList& args, VertoTask& task)
    {
        QStringList words;
        for (const QString& a : args)
            if (a.toUpper() != word::And)
                words << a.toUpper();
        if (words == QStringList{word::End})
            task.Goal = TaskGoal::ReachEnd;
        else if (words == QStringList{word::Pattern})
            task.Goal = TaskGoal::Pattern;
        else if (words == QStringList{word::End, word::Pattern} || words == QStringList{word::Pattern, word::End})
            task.Goal = TaskGoal::Both;
        else
            error(QStringLiteral("цель задания: ЦЕЛЬ Б, ЦЕЛЬ ОБРАЗЕЦ или ЦЕЛЬ Б ОБРАЗЕЦ"));
    }

    // The sample's short form: triples of a kind (0 horizontal, 1 vertical), a column and a row.
    bool wallTriples(const QStringList& t, VertoTask& task)
    {
        // False means "not a line of numbers" and lets setup() report the statement; true means
        // the line was dealt with, even if a fault was reported, so it gets no second message. "0
        // 3 4 1 5 2" gives a horizontal wall at column 3, row 4 and a vertical one at column 5,
        // row 2.
        std::vector<int> v;
        for (const QString& token : t) {
            bool ok = false;
            v.push_back(token.toInt(&ok));
            if (!ok)
                return false;
        }
        if (v.size() % 3 != 0) {
            error(QStringLiteral("стены числами пишутся тройками: вид (0 - горизонтальная, 1 - вертикальная), "
                                 "столбец, строка"));
            return true;
        }
        for (size_t k = 0; k < v.size() && !failed(); k += 3) {
            // Clamping must come before the cast to 16 bits: 65541 would wrap to 5 and look like a
            // cell of the field, but clamped to FieldSize it stays outside and addFixedWall()
            // refuses it.
            if (v[k] != 0 && v[k] != 1)
                error(QStringLiteral("вид стены - 0 (горизонтальная) или 1 (вертикальная), а не %1").arg(v[k]));
            else
                addFixedWall({v[k] == 0 ? WallH : WallV, std::int16_t(std::clamp(v[k + 1], -1, int(FieldSize))),
                              std::int16_t(std::clamp(v[k + 2], -1, int(FieldSize)))},
                             task.InnerWalls);
        }
        return true;
    }

    void addFixedWall(const Wall& wall, std::vector<Wall>& walls)
    {
        if (!WallInsideField(wall)) {
            error(QStringLiteral("стена вне поля: столбец и строка от 0 до %1").arg(FieldSize - 1));
            return;
        }
        walls.push_back(wall);
    }

    // Unrolls a run into single walls, both ends included: ГОР 2..5 3 adds four walls in row 3,
    // columns 2 to 5. A reversed run such as 5..2 is refused, where the loop alone would quietly
    // add nothing. The loop stops at the first wall outside the field, so a long run gives one
    // message.
    void addFixedRun(const WallRun& run, std::vector<Wall>& walls)
    {
        const int along = run.Along.Terms.empty() ? 0 : constant(run.Along);
        const int from = constant(run.From), to = constant(run.To);
        if (to < from) {
            error(QStringLiteral("в ряду стен конец меньше начала"));
            return;
        }
        for (int k = from; k <= to && !failed(); ++k) {
            const auto a = std::int16_t(std::clamp(along, -1, int(FieldSize)));
            const auto b = std::int16_t(std::clamp(k, -1, int(FieldSize)));
            // A wall is written as kind, column, row. A horizontal run varies the column and a
            // vertical one the row, hence the swapped a and b.
            addFixedWall(run.Kind == WallH ? Wall{WallH, b, a} : Wall{WallV, a, b}, walls);
        }
    }

    // Adds the signed terms, so 3+2-1 gives 4. Names are not looked up, so it suits only
    // expressions read with an empty scope.
    static int constant(const FamilyExpr& e)
    {
        int v = 0;
        for (const FamilyExpr::Term& term : e.Terms)
            v += term.Negative ? -term.Value : term.Value;
        return v;
    }

    void jumping(const QStringList& args, VertoTask& task)
    {
        if (task.JumpingWalls.size() >= size_t(MaxJumpingWalls)) {
            error(QStringLiteral("прыгающих стенок не больше трёх"));
            return;
        }
        if (args.size() != 6) {
            error(QStringLiteral("прыгающая стенка: ПРЫГ, вид, столбец и строка положения 1, "
                                 "вид, столбец и строка положения 2"));
            return;
        }
        std::vector<Wall> positions;
        for (int p = 0; p < 2 && !failed(); ++p) {
            const std::optional<WallKind> kind = KindOfWord(args[3 * p]);
            bool okX = false, okY = false;
            const int x = args[3 * p + 1].toInt(&okX), y = args[3 * p + 2].toInt(&okY);
            if (!kind || !okX || !okY)
                error(QStringLiteral("положение прыгающей стенки: ГОР или ВЕРТ, столбец, строка"));
            else
                addFixedWall({*kind, std::int16_t(std::clamp(x, -1, int(FieldSize))),
                              std::int16_t(std::clamp(y, -1, int(FieldSize)))},
                             positions);
        }
        // addFixedWall() adds nothing for a wall it refuses, so both positions are sure to exist
        // only when there was no fault.
        if (!failed())
            task.JumpingWalls.push_back({positions[0], positions[1]});
    }

    void segment(const QStringList& args, VertoTask& task)
    {
        std::vector<int> v;
        for (const QString& a : args) {
            bool ok = false;
            v.push_back(a.toInt(&ok));
            if (!ok)
                break;
        }
        if (v.size() != 4 || args.size() != 4) {
            error(QStringLiteral("отрезок образца: ОТРЕЗОК, столбец и строка начала, столбец и строка конца"));
            return;
        }
        if (!CellInsideField(v[0], v[1]) || !CellInsideField(v[2], v[3])) {
            error(QStringLiteral("отрезок образца выходит за край поля"));
            return;
        }
        // Exactly one coordinate must change. Equal truth values mean that both change, a slanted
        // line, or neither, a single cell; the loop below relies on this to reach its end.
        if ((v[0] != v[2]) == (v[1] != v[3])) {
            error(QStringLiteral("отрезок образца идёт по строке или по столбцу из клетки в другую клетку"));
            return;
        }
        const QPoint from(v[0], v[1]), to(v[2], v[3]);
        // Each part is -1, 0 or 1. From (1, 2) to (4, 2) the unit is (1, 0), and the loop adds
        // three segments between neighbouring cells.
        const QPoint unit((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
        for (QPoint p = from; p != to; p += unit)
            task.Pattern.push_back(TraceSegment::Between(p, p + unit));
    }

    std::optional<TaskPlace> fixedPlace(const QStringList& args, bool isStart)
    {
        // With no parameters in scope the place can be computed and checked at once, unlike one in
        // a field block, which may depend on them.
        const std::optional<FamilyPlace> place = familyPlace(args, {});
        if (!place)
            return std::nullopt;
        const int x = constant(place->X), y = constant(place->Y);
        if (!CellInsideField(x, y)) {
            error(QStringLiteral("точка %1 вне поля: столбец и строка от 0 до %2")
                      .arg(isStart ? word::Start : word::End).arg(FieldSize - 1));
            return std::nullopt;
        }
        TaskPlace result{std::int16_t(x), std::int16_t(y), place->Heading};
        // Only А gets a default heading; for Б it stays empty when none is written.
        if (isStart && !result.Heading)
            result.Heading = HeadingRight;
        return result;
    }

    // ---- Expressions of field descriptions ----

    std::optional<FamilyExpr> expr(const QString& text, const Scope& scope)
    {
        // Each term after the first needs a sign, so "2L" stops early and fails the final test
        // that the whole text was used. Blanks are not part of the grammar either, so "L + 1" is
        // refused.
        FamilyExpr e;
        qsizetype p = 0;
        while (p < text.size()) {
            FamilyExpr::Term term;
            const bool signed_ = text[p] == u'+' || text[p] == u'-';
            if (signed_) {
                term.Negative = text[p] == u'-';
                ++p;
            } else if (!e.Terms.empty()) {
                break;
            }
            const qsizetype begin = p;
            if (p < text.size() && text[p].isDigit()) {
                while (p < text.size() && text[p].isDigit())
                    ++p;
                // Four or more digits count as one above the limit without conversion, so toInt()
                // does not meet a number too large for int. Leading zeros count as digits, so 0005
                // is refused.
                const int value = p - begin <= 3 ? text.mid(begin, p - begin).toInt() : MaxNumberInFile + 1;
                if (value > MaxNumberInFile) {
                    error(QStringLiteral("числа в задании - не больше %1").arg(MaxNumberInFile));
                    return std::nullopt;
                }
                term.Value = value;
            } else if (p < text.size() && IsNameStart(text[p])) {
                while (p < text.size() && IsNameChar(text[p]))
                    ++p;
                term.Name = text.mid(begin, p - begin);
                if (!scope.contains(term.Name)) {
                    error(scope.isEmpty() ? QStringLiteral("параметр ") + term.Name +
                                                QStringLiteral(" можно использовать только в семействе полей")
                                          : QStringLiteral("параметр ") + term.Name +
                                                QStringLiteral(" не объявлен выше строкой ПУСТЬ"));
                    return std::nullopt;
                }
            } else {
                // In "3+" the sign is the last character, so p would equal the text size and the
                // final test would accept the text as 3; -1 can't equal a size.
                if (signed_)
                    p = -1;  // a sign without a number or a name after it
                break;
            }
            e.Terms.push_back(term);
            if (e.Terms.size() > size_t(MaxTermsInExpr)) {
                error(QStringLiteral("в выражении не больше %1 слагаемых").arg(MaxTermsInExpr));
                return std::nullopt;
            }
        }
        if (e.Terms.empty() || p != text.size()) {
            error(QStringLiteral("непонятное число или выражение: ") + text);
            return std::nullopt;
        }
        return e;
    }

    // "a..b", or "a" for a range of one value.
    std::optional<std::pair<FamilyExpr, FamilyExpr>> range(const QString& text, const Scope& scope)
    {
        // The ends are not compared here, as they may hold parameters that have no value yet;
        // addFixedRun() does it for fixed runs. A single 4 becomes the pair 4 and 4, so callers
        // need no special case.
        const qsizetype dots = text.indexOf(QStringLiteral(".."));
        const std::optional<FamilyExpr> low = expr(dots < 0 ? text : text.left(dots), scope);
        if (!low)
            return std::nullopt;
        if (dots < 0)
            return std::pair(*low, *low);
        const std::optional<FamilyExpr> high = expr(text.mid(dots + 2), scope);
        if (!high)
            return std::nullopt;
        return std::pair(*low, *high);
    }

    // "ГОР x1..x2 y" or "ВЕРТ x y1..y2".
    std::optional<WallRun> wallRun(WallKind kind, const QStringList& args, const Scope& scope)
    {
        if (args.size() != 2) {
            error(kind == WallH ? QStringLiteral("горизонтальные стены: ГОР, столбец или столбцы (2..5), строка")
                                : QStringLiteral("вертикальные стены: ВЕРТ, столбец, строка или строки (2..5)"));
            return std::nullopt;
        }
        // Arguments are written column before row, so the span comes first in ГОР 2..5 3 and
        // second in ВЕРТ 3 2..5.
        const QString& cells = args[kind == WallH ? 0 : 1];
        const QString& along = args[kind == WallH ? 1 : 0];
        const auto span = range(cells, scope);
        if (!span)
            return std::nullopt;
        const std::optional<FamilyExpr> line = expr(along, scope);
        if (!line)
            return std::nullopt;
        return WallRun{kind, *line, span->first, span->second};
    }

    // Serves fixed places and field blocks alike, depending on the scope. The row is read only if
    // the column was good, so a bad point gives one message.
    std::optional<FamilyPlace> familyPlace(const QStringList& args, const Scope& scope)
    {
        if (args.size() != 2 && args.size() != 3) {
            error(QStringLiteral("точка: столбец, строка и, если нужно, направление (вправо, вверх, влево, вниз)"));
            return std::nullopt;
        }
        FamilyPlace place;
        const std::optional<FamilyExpr> x = expr(args[0], scope);
        const std::optional<FamilyExpr> y = x ? expr(args[1], scope) : std::nullopt;
        if (!y)
            return std::nullopt;
        place.X = *x;
        place.Y = *y;
        if (args.size() == 3) {
            place.Heading = HeadingOfWord(args[2]);
            if (!place.Heading) {
                error(QStringLiteral("направление: вправо, вверх, влево или вниз"));
                return std::nullopt;
            }
        }
        return place;
    }

    // ---- Field blocks ----

    void fieldBlock(VertoTask& task)
    {
        if (task.Fields.size() >= size_t(MaxFieldBlocks)) {
            error(QStringLiteral("полей и семейств в задании не больше %1").arg(MaxFieldBlocks));
            return;
        }
        FieldBlock block;
        block.Line = lineNumber();
        // Cut from the line itself and not from Tokens(), so the name keeps its inner blanks. An
        // unnamed first block is called "поле 1".
        block.Name = trimmed().mid(word::Field.size()).trimmed();
        if (block.Name.isEmpty())
            block.Name = QStringLiteral("поле %1").arg(task.Fields.size() + 1);
        // Lives as long as one block, so a family can't use the parameters of another and may
        // declare the same names again.
        Scope scope;
        for (++i_; !atEnd() && !failed(); ++i_) {
            const QString t = trimmed();
            if (skippable(t))
                continue;
            if (Normalised(t) == word::FieldEnd)
                break;
            blockStatement(block, scope);
        }
        if (atEnd() && !failed())
            error(QStringLiteral("поле «") + block.Name + QStringLiteral("» не закончено строкой КОНЕЦ ПОЛЯ"), block.Line);
        task.Fields.push_back(std::move(block));
    }

    void blockStatement(FieldBlock& block, Scope& scope)
    {
        // Lines share one scope in order, so a parameter must be declared above its first use.
        // Walls and points are stored as expressions, with no check against the field here;
        // checkFields() runs once the task is complete.
        const QStringList t = Tokens(trimmed());
        const QString key = t[0].toUpper();
        const QStringList args = t.mid(1);
        if (key == word::Let)
            let(block, scope);
        else if (key == word::Horizontal || key == word::Vertical) {
            if (std::optional<WallRun> run = wallRun(key == word::Horizontal ? WallH : WallV, args, scope))
                block.Walls.push_back(std::move(*run));
        } else if (key == word::Start || key == word::StartLatin)
            block.Start = familyPlace(args, scope);
        else if (key == word::End)
            block.End = familyPlace(args, scope);
        else if (key == word::Seed) {
            bool ok = false;
            const uint seed = args.value(0).toUInt(&ok);
            if (args.size() != 1 || !ok)
                error(QStringLiteral("СЕМЯ - целое число от 0 до 4294967295"));
            else
                block.Seed = seed;
        } else
            error(QStringLiteral("в описании поля пишутся ПУСТЬ, ГОР, ВЕРТ, А, Б, СЕМЯ и КОНЕЦ ПОЛЯ, а не: ") + trimmed());
    }

    // "ПУСТЬ L = 3..10"
    void let(FieldBlock& block, Scope& scope)
    {
        const QString rest = trimmed().mid(word::Let.size());
        const qsizetype equals = rest.indexOf(u'=');
        const QString name = rest.left(equals).trimmed();
        // The order of the tests matters: without "=" left(-1) returns the whole text, so equals
        // is tested too, and name[0] needs a name that is not empty.
        if (equals < 0 || name.isEmpty() || !IsNameStart(name[0]) ||
            !std::all_of(name.begin(), name.end(), IsNameChar)) {
            error(QStringLiteral("параметр семейства: ПУСТЬ имя = от..до, например ПУСТЬ L = 3..10"));
            return;
        }
        if (scope.contains(name)) {
            error(QStringLiteral("параметр ") + name + QStringLiteral(" уже объявлен"));
            return;
        }
        if (scope.size() >= MaxFamilyParameters) {
            error(QStringLiteral("у семейства не больше %1 параметров").arg(MaxFamilyParameters));
            return;
        }
        const QString values = rest.mid(equals + 1).trimmed();
        // A single value has to be written as 3..3 here, although range() itself would take a
        // plain 3.
        if (!values.contains(QStringLiteral(".."))) {
            error(QStringLiteral("значения параметра пишутся как от..до, например 3..10"));
            return;
        }
        // The name joins the scope after its own range is read, so the limits may use earlier
        // parameters, as in M = 1..L, but not M itself.
        const auto span = range(values, scope);
        if (!span)
            return;
        block.Parameters.push_back({name, span->first, span->second});
        scope << name;
    }

    // Every block gives at least one valid field, within the family's bound.
    void checkFields(const VertoTask& task)
    {
        // Refusals and RefusalLines run in parallel. The stored line is passed on because the
        // cursor has by now moved to the end of the task.
        const FieldsExpansion expansion = ExpandFields(task);
        for (qsizetype k = 0; k < expansion.Refusals.size(); ++k)
            error(expansion.Refusals[k], expansion.RefusalLines[size_t(k)]);
    }

    // ---- The reference ----

    void reference(VertoTask& task)
    {
        const int begin = lineNumber();
        if (task.HasReference()) {
            error(QStringLiteral("у задания только один эталонный алгоритм"));
            return;
        }
        // Copies lines unchanged up to the closing phrase, so an E line or a comment inside the
        // listing stays part of it and does not end the task.
        for (++i_; !atEnd() && Normalised(lines_[i_]) != word::ReferenceEnd; ++i_)
            task.Reference << lines_[i_];
        if (atEnd())
            error(QStringLiteral("эталонный алгоритм не закончен строкой КОНЕЦ ЭТАЛОНА"), begin);
    }

    const QStringList& lines_;
    QString file_;
    qsizetype i_ = 0;
};

}  // namespace

QString TaskFileMessage::ToText() const
{
    return Line > 0 ? File + QStringLiteral(", строка ") + QString::number(Line) + QStringLiteral(": ") + Text
                    : File + QStringLiteral(": ") + Text;
}

// Gives the first messages in the order they were found, and none for a limit of 0 or less. The
// separator is a carriage return alone.
QString LessonRead::MessagesText(int limit) const
{
    QStringList texts;
    for (size_t k = 0; k < Messages.size() && int(k) < limit; ++k)
        texts << Messages[k].ToText();
    return texts.join(u'\r');
}

// The messages are taken after lesson() has run, as reading fills them. The result holds either a
// lesson or at least one message.
LessonRead ParseLesson(const QStringList& lines, const QString& fileName)
{
    LessonParser parser(lines, fileName);
    LessonRead read;
    read.Lesson = parser.lesson();
    read.Messages = std::move(parser.messages);
    return read;
}

LessonRead DecodeLesson(const QByteArray& bytes, const QString& fileName)
{
    return ParseLesson(DecodeListing(bytes), fileName);
}

LessonRead ReadLessonFile(const QString& path)
{
    const QFileInfo info(path);
    const auto refused = [&](const QString& text) { return LessonRead{std::nullopt, {{path, 0, text}}, true}; };
    const QString tooLarge = QStringLiteral("файл слишком велик для файла заданий (больше 1 Мбайт)");
    if (!info.isFile())
        return refused(QStringLiteral("это не файл заданий (нет такого файла или это папка)"));
    // Spares opening a file already known to be too large. The test after the read still decides,
    // because the reported size may be unknown or change in between.
    if (info.size() > MaxTaskFileBytes)
        return refused(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("не удалось открыть файл"));
    // Read one byte more than allowed: the size of a pipe or device is not known in advance.
    const QByteArray bytes = file.read(MaxTaskFileBytes + 1);
    if (bytes.size() > MaxTaskFileBytes)
        return refused(tooLarge);
    return DecodeLesson(bytes, path);
}

// Works like ParseLesson(), but for one task without block or question lines.
TaskRead ParseTask(const QStringList& lines, const QString& fileName)
{
    LessonParser parser(lines, fileName);
    TaskRead read;
    read.Task = parser.singleTask();
    read.Messages = std::move(parser.messages);
    return read;
}

FamilyExprRead ReadFamilyExpr(const QString& text, const QStringList& parameters)
{
    // expr() does not touch the lines, so an empty list is enough; it is a named variable because
    // the parser keeps a reference to it.
    const QStringList noLines;
    LessonParser parser(noLines, QString());
    FamilyExprRead read;
    read.Expr = parser.oneExpr(text, parameters);
    if (!parser.messages.empty())
        read.Message = parser.messages.front().Text;
    return read;
}
