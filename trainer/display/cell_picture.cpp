/*
 * Paints one flowchart cell in fixed picture coordinates, choosing shape, lines and texts by the
 * cell's kind and by the full or the simpler symbol set. DrawCell prepares the painter and runs a
 * short-lived CellDrawer, whose draw() branches to a method per kind. Those methods paint the
 * filled shape first, then flow lines and level bars, and the texts last, since later strokes
 * cover earlier ones. Neighbouring cells join because they share heights and columns: y 25 for
 * side exits, y 60 for joins from the side, x 90 for the main flow. The free functions at the end
 * draw lines, arrow tips and bars for the drawer and for other callers.
 */
#include "trainer/display/cell_picture.h"

#include "trainer/display/block_texts.h"
#include "trainer/display/trainer_fonts.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

struct TextFace {
    QFont Font;
    QColor Colour;
};

// From (x1, y1) to (x2, y2) with the right and bottom edges left out, as the canvas fills and clips.
bool Scaled(const QPainter& p) { return p.transform().type() > QTransform::TxTranslate; }
constexpr qreal HalfPixel = 0.5;

// QRect's two-corner constructor counts both corners as inside, hence the minus one: Box(45, 20,
// 135, 35) covers x 45 to 134 and y 20 to 34, so it is 90 wide and 15 high.
QRect Box(int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)); }

// Leaves its pen and brush set in the painter, so each shape calls it just before drawing; a Line
// in between would have replaced the pen.
void Outline(QPainter& p, const QColor& fill)
{
    p.setPen(HairPen(p, Qt::black));
    p.setBrush(fill);
}

// Draws one cell; each block kind has a method, the texts share a few helpers.
class CellDrawer {
public:
    CellDrawer(QPainter& p, const BlockElem& cell, const QColor& fill, const CellStyle& style)
        : p_(p), cell_(cell), fill_(fill), style_(style)
    {
    }

    void draw();

private:
    bool full() const { return style_.Set == CellSet::Full; }

    // Fonts: the full set writes everything in Arial 8; the simpler set in Times New Roman of a size
    // by symbol, with 8 for the small words.
    int symbolSize() const
    {
        if (full())
            return 8;
        switch (cell_.Kind) {
        case BkBegin: case BkEnd: case BkInput: case BkOutput: case BkAssign: case BkLoopHead: case BkLoopEnd:
            return 10;
        default:
            return 9;
        }
    }
    QString family() const { return full() ? ArialFamily : TimesFamily; }
    // Size 0 stands for the symbol's own size.
    TextFace label(int size = 0) const { return {TrainerFont(family(), size ? size : symbolSize(), true, true), Qt::black}; }
    TextFace blockText() const { return {TrainerFont(family(), symbolSize(), true), TextMaroon}; }
    TextFace plainBlack() const { return {TrainerFont(family(), symbolSize(), true), Qt::black}; }
    TextFace yesNo() const
    {
        return full() ? TextFace{TrainerFont(family(), 8, true), Qt::black}
                      : TextFace{TrainerFont(family(), 8, true), TextMaroon};
    }
    TextFace smallLabel() const { return label(8); }

    static int width(const QString& text, const QFont& font) { return QFontMetrics(font).horizontalAdvance(text); }

    // Here y is the top of the text, while drawText wants the baseline, so the ascent is added.
    // The translation undoes the half pixel that DrawCell adds when scaled. A background is filled
    // first, as wide as the text, and hides any line already drawn under it.
    void textAt(int x, int y, const QString& text, const TextFace& face, std::optional<QColor> background = {})
    {
        p_.setFont(face.Font);
        const QFontMetrics metrics(face.Font);
        p_.save();
        if (Scaled(p_))
            p_.translate(-HalfPixel, -HalfPixel);  // texts and their backgrounds keep to the pixels' edges
        if (background)
            p_.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), *background);
        p_.setPen(face.Colour);
        p_.drawText(x, y + metrics.ascent(), text);
        p_.restore();
    }
    void centred(int y, const QString& text, const TextFace& face) { textAt(CenterX(width(text, face.Font)), y, text, face); }
    void clipped(const QString& text, const QRect& clip, QPoint from, const TextFace& face)
    {
        p_.save();
        p_.setClipRect(clip);
        textAt(from.x(), from.y(), text, face);
        p_.restore();
    }
    // A text of exactly maxWidth is still centred and unclipped. A wider one starts at `from`, so
    // its beginning stays readable and its end is cut off.
    void centredOrClipped(const QString& text, int y, int maxWidth, const QRect& clip, QPoint from, const TextFace& face)
    {
        if (width(text, face.Font) > maxWidth)
            clipped(text, clip, from, face);
        else
            centred(y, text, face);
    }
    // The texts of a branch-like diamond: the word, the condition, "да" and "нет".
    void conditionTexts(const QString& word, int conditionY, int noX, int noY)
    {
        const TextFace wordFace = label();
        textAt(CenterX(width(word, wordFace.Font)) + 1, 6, word, wordFace);
        // A fork's text is the condition itself; a loop cell's text holds the whole loop head, so
        // its condition must be split out.
        const QString condition = cell_.Kind == BkFork ? cell_.Text : SplitLoopHead(cell_.Text).LoopCond;
        centredOrClipped(orPlaceholder(condition, QStringLiteral("* * * * * * * *")), conditionY, 98,
                         Box(45, 20, 135, 35), {45, 20}, blockText());
        textAt(100, 50, QStringLiteral("да"), yesNo(), style_.BackColor);
        textAt(noX, noY, QStringLiteral("нет"), yesNo(), style_.BackColor);
    }
    static QString orPlaceholder(const QString& text, const QString& placeholder)
    {
        return text.trimmed().isEmpty() ? placeholder : text;
    }

    void polygon(std::initializer_list<QPoint> points)
    {
        Outline(p_, fill_);
        p_.drawPolygon(QPolygon(QList<QPoint>(points)));
    }
    void rectangle(int x1, int y1, int x2, int y2)
    {
        Outline(p_, fill_);
        // With a one-pixel pen drawRect reaches one pixel beyond the width and height it is given,
        // hence the extra minus one: rectangle(20, 0, 160, 50) covers x 20 to 159 and y 0 to 49.
        p_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    }
    void roundRect()
    {
        Outline(p_, fill_);
        // The vertical radius of 50 is more than half the height, so Qt reduces it to 24.5 and the
        // left and right ends become full curves with no straight part.
        p_.drawRoundedRect(QRect(20, 0, 139, 49), 35, 50, Qt::AbsoluteSize);
    }
    void circle(int x1, int y1, int x2, int y2)
    {
        Outline(p_, fill_);
        p_.drawEllipse(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    }
    void diamond() { polygon({{20, 25}, {90, 0}, {160, 25}, {90, 50}}); }

    // The flow line down to the next row: a tip in the full set, a plain line in the simpler one.
    void downLine()
    {
        // The tip's shaft covers y 50 to 70, starting just below a shape that ends at 49; the
        // plain line covers 49 to 70 and so touches the outline itself.
        if (full())
            DrawTip(p_, TipDirection::Down, 90, 70);
        else
            Line(p_, 90, 49, 90, 71);
    }
    void connector() { DrawBottomConnector(p_, cell_.Link, style_); }
    void bars(int n)
    {
        if (full())
            DrawLevelBars(p_, n);
    }

    // Takes nothing from the cell: `flowOn` alone decides whether a line leads down, so the end
    // symbol has none.
    void terminal(const QString& first, const QString& second, bool flowOn)
    {
        roundRect();
        if (flowOn)
            downLine();
        centred(7, first, label());
        centred(22, second, label());
    }
    void inputOutput(const QString& word);
    void assignment();
    void declaration(const QString& heading, int top);
    void call();
    // Where a call or a procedure header puts its word, name, labels and parameter lists.
    struct CallPlaces {
        QString Word;   // "Вызов" or "Начало"
        int NameSpan;   // the word and the name are centred as a pair over this width
        int NameGap;    // from the word's x to the name's
        int LabelX;     // "Вход:" and "Выход:"
        int ListX;      // the parameter lists, clipped at ListRight
        int ListRight;
    };
    void callTexts(const CallPlaces& at);
    void place();
    void fork();
    void forkCorner();
    void procBegin();
    void procEnd();
    void loopHead();
    void loopEnd();
    void loopHeadSimple(const LoopHead& loop);
    void loopEndSimple(const LoopHead& loop);
    void forTexts(const LoopHead& loop, int firstY, int secondY, QRect firstClip, QRect secondClip);

    QPainter& p_;
    // The cell and style are held by reference, which is enough because DrawCell uses the drawer
    // within one statement.
    const BlockElem& cell_;
    QColor fill_;
    const CellStyle& style_;
};

void CellDrawer::inputOutput(const QString& word)
{
    polygon({{40, 0}, {160, 0}, {140, 50}, {20, 50}});
    connector();
    bars(cell_.Level);
    centred(9, word, label());
    centredOrClipped(orPlaceholder(cell_.Text, QStringLiteral("* * * * * * * *")), 27, 112, Box(31, 25, 143, 44),
                     {31, 27}, blockText());
}

void CellDrawer::assignment()
{
    rectangle(20, 0, 160, 50);
    connector();
    bars(cell_.Level);
    centredOrClipped(orPlaceholder(cell_.Text, QStringLiteral("*  :=  * * * * *")), 19, 136, Box(22, 14, 158, 35),
                     {22, 19}, blockText());
}

// `top` is the y of the frame's upper edge, 1 for tables and 0 for variables; the texts stay where
// they are. The two lists are always clipped and start at the left, never centred.
void CellDrawer::declaration(const QString& heading, int top)
{
    rectangle(20, top, 160, 50);
    connector();
    bars(cell_.Level);
    centred(2, heading, label());
    textAt(24, 17, QStringLiteral("Цел"), label());
    textAt(24, 33, QStringLiteral("Вещ"), label());
    const TypedLists parts = SplitTypedLists(cell_.Text);
    clipped(parts.IntList, Box(52, 17, 156, 33), {52, 17}, blockText());
    clipped(parts.RealList, Box(52, 33, 156, 48), {52, 33}, blockText());
}

void CellDrawer::call()
{
    rectangle(20, 0, 160, 49);
    // The inner side lines, 7 pixels in from each edge, set a call apart from an assignment's
    // plain rectangle.
    Line(p_, 27, 0, 27, 48);
    Line(p_, 153, 0, 153, 48);
    connector();
    bars(cell_.Level);
    callTexts({QStringLiteral("Вызов"), 138, 44, 30, 72, 151});
}

void CellDrawer::procBegin()
{
    roundRect();
    downLine();
    callTexts({QStringLiteral("Начало"), 134, 46, 38, 78, 141});
}

void CellDrawer::callTexts(const CallPlaces& at)
{
    const CallParts parts = SplitCallForPicture(cell_.Text);
    const QString name = QuotedName(parts.Name);
    // The pair moves left by half the name's width. For a call with a name 40 wide, x0 is (138 -
    // 40) / 2 = 49, so the word starts at 49 and the name at 49 + 44 = 93. The name is not
    // clipped, and one wider than NameSpan makes x0 negative.
    const int x0 = (at.NameSpan - width(name, blockText().Font)) / 2;
    textAt(x0, 2, at.Word, label());
    textAt(at.LabelX, 17, QStringLiteral("Вход:"), smallLabel());
    textAt(at.LabelX, 33, QStringLiteral("Выход:"), smallLabel());
    textAt(x0 + at.NameGap, 2, name, blockText());
    clipped(parts.Inputs, Box(at.ListX, 17, at.ListRight, 33), {at.ListX, 17}, blockText());
    clipped(parts.Outputs, Box(at.ListX, 33, at.ListRight, 47), {at.ListX, 33}, blockText());
}

void CellDrawer::procEnd()
{
    roundRect();
    centred(9, QStringLiteral("Конец процедуры"), label());
    centred(26, QuotedName(style_.ProcName), blockText());
}

void CellDrawer::place()
{
    // A hidden place is still drawn, but its frame and dots take the background's or the plain
    // fill's colour. The flow line through it stays visible.
    const QColor frame = style_.PlacesHidden ? (full() ? style_.BackColor : PlainFill) : PlaceDots;
    p_.setPen(HairPen(p_, frame));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(20, 0, 139, 49);
    // The dots use the pen set for the frame and lie 5 apart, from x 25 to 155 and y 5 to 45, so
    // none touches the frame.
    for (int i = 1; i <= 27; ++i)
        for (int j = 1; j <= 9; ++j)
            p_.drawPoint(5 * i + 20, 5 * j);
    Line(p_, 90, 0, 90, 51);
    // A place that simply leads down gets a plain line in both sets, without the tip that
    // connector() would add in the full set.
    if (cell_.Link == LinkDown)
        Line(p_, 90, 48, 90, 70);
    else
        connector();
    bars(cell_.Level);
}

void CellDrawer::fork()
{
    diamond();
    downLine();
    bars(cell_.Level);
    // The "нет" exit leaves the right corner at y 25, the height at which BkPassTop carries a line
    // on and forkCorner() takes it in.
    Line(p_, 160, 25, 180, 25);
    conditionTexts(QStringLiteral("Если"), 21, 162, full() ? 10 : 12);
}

void CellDrawer::forkCorner()
{
    Line(p_, 0, 25, 90, 25);
    Line(p_, 90, 25, 90, 71);
    if (full())
        DrawTip(p_, TipDirection::Down, 90, 70);
}

void CellDrawer::forTexts(const LoopHead& loop, int firstY, int secondY, QRect firstClip, QRect secondClip)
{
    const ForLoopLines lines = ForLoopTexts(loop);
    const TextFace face = plainBlack();
    // The clip's corner doubles as the start of a text that is too wide, so the callers' y values
    // matter for centred lines only.
    centredOrClipped(lines.First, firstY, 136, firstClip, firstClip.topLeft(), face);
    centredOrClipped(lines.Second, secondY, 136, secondClip, secondClip.topLeft(), face);
}

void CellDrawer::loopHead()
{
    const LoopHead loop = SplitLoopHead(cell_.Text);
    if (!full()) {
        loopHeadSimple(loop);
        return;
    }
    // The loop's own return line is drawn from y 25 down here and up to the arrow's height in
    // loopEnd(); the bars of cells between them continue it. Both must therefore use the same
    // column for a level.
    const int r = ReturnLineX(cell_.Level);
    if (loop.LoopKind == LoopUntil) {
        circle(75, 10, 105, 40);
        Line(p_, 90, 0, 90, 10);
        Line(p_, 90, 40, 90, 71);
    } else if (loop.LoopKind == LoopFor) {
        polygon({{35, 50}, {20, 25}, {35, 0}, {145, 0}, {160, 25}, {145, 50}});
    } else {
        diamond();
    }
    DrawTip(p_, TipDirection::Down, 90, 70);
    Line(p_, r, 25, r, 70);
    // An until loop is tested at its end, so its head is just a circle that the return line enters
    // at x 75. The other kinds are entered at x 20 and also need an exit to the right.
    if (loop.LoopKind == LoopUntil) {
        DrawTip(p_, TipDirection::Right, 75, 25);
        Line(p_, r, 25, 75, 25);
    } else {
        DrawTip(p_, TipDirection::Right, 20, 25);
        Line(p_, r, 25, 20, 25);
        Line(p_, 160, 25, 180, 25);
    }
    // One bar fewer than the level: the innermost column belongs to this loop's own line, which
    // does not run the cell's full height. At level 2 the bar is at x 2 and the return line at x
    // 5.
    DrawLevelBars(p_, cell_.Level - 1);
    if (loop.LoopKind == LoopFor)
        forTexts(loop, 10, 26, Box(33, 10, 147, 25), Box(33, 28, 147, 40));
    else if (loop.LoopKind != LoopUntil)
        conditionTexts(QStringLiteral("пока"), 23, 162, 10);
}

void CellDrawer::loopEnd()
{
    const LoopHead loop = SplitLoopHead(cell_.Text);
    if (!full()) {
        loopEndSimple(loop);
        return;
    }
    const bool until = loop.LoopKind == LoopUntil;
    if (until) {
        diamond();
        connector();
    } else {
        circle(75, 0, 105, 30);
        Line(p_, 20, 15, 75, 15);
        Line(p_, 90, 60, 180, 60);
        DrawTip(p_, TipDirection::Down, 90, 70);
        // The tip's shaft reaches up to y 50 and would seem to come out of the circle, though the
        // flow arrives from the right at y 60. Painting y 49 to 60 in the background colour leaves
        // the arrowhead, so this must follow DrawTip.
        Line(p_, 90, 49, 90, 61, style_.BackColor);
    }
    const int r = ReturnLineX(cell_.Level);
    // The return line leaves at the height of the symbol's left side: 25 at the diamond's corner,
    // 15 at the middle of the circle.
    const int b = until ? 25 : 15;
    Line(p_, r, b, 20, b);
    Line(p_, r, 0, r, b);
    DrawLevelBars(p_, cell_.Level - 1);
    if (until)
        conditionTexts(QStringLiteral("до"), 23, 10, 29);
}

// The simpler set draws no return line: the head with cut upper corners and the end with cut lower
// corners are matched by the loop's name, written in both.
void CellDrawer::loopHeadSimple(const LoopHead& loop)
{
    polygon({{20, 50}, {20, 15}, {35, 0}, {145, 0}, {160, 15}, {160, 50}});
    Line(p_, 90, 49, 90, 71);
    // The name moves up to make room for what follows: two lines at 17 and 33 for a for loop, a
    // condition at 27 for a while loop. An until loop shows its condition at the end, so its name
    // stands alone at mid-height.
    const int nameY = loop.LoopKind == LoopFor ? 2 : loop.LoopKind == LoopUntil ? 19 : 9;
    centred(nameY, QuotedName(loop.LoopName), plainBlack());
    if (loop.LoopKind == LoopWhile)
        centred(27, orPlaceholder(loop.LoopCond, QStringLiteral("* * * * * * * *")), blockText());
    else if (loop.LoopKind == LoopFor)
        forTexts(loop, 17, 33, Box(23, 17, 157, 29), Box(23, 33, 157, 45));
}

void CellDrawer::loopEndSimple(const LoopHead& loop)
{
    polygon({{35, 50}, {20, 35}, {20, 0}, {160, 0}, {160, 35}, {145, 50}});
    connector();
    centred(loop.LoopKind == LoopUntil ? 27 : 19, QuotedName(loop.LoopName), plainBlack());
    if (loop.LoopKind == LoopUntil)
        centred(9, orPlaceholder(loop.LoopCond, QStringLiteral("* * * * * * * *")), blockText());
}

void CellDrawer::draw()
{
    switch (cell_.Kind) {
    case BkBegin: terminal(QStringLiteral("Начало"), QStringLiteral("схемы алгоритма"), true); break;
    case BkEnd: terminal(QStringLiteral("Конец"), QStringLiteral("схемы алгоритма"), false); break;
    case BkInput: inputOutput(QStringLiteral("Ввод")); break;
    case BkOutput: inputOutput(QStringLiteral("Вывод")); break;
    case BkAssign: assignment(); break;
    case BkTableDecl: declaration(QStringLiteral("Описание таблиц:"), 1); break;
    case BkVarDecl: declaration(QStringLiteral("Описание переменных:"), 0); break;
    case BkCall: call(); break;
    case BkPlace: place(); break;
    case BkFork: fork(); break;
    case BkForkCorner: forkCorner(); break;
    case BkPassTop: Line(p_, 0, 25, 180, 25); break;
    case BkPassBottom: Line(p_, 0, 60, 180, 60); break;
    case BkLoopHead: loopHead(); break;
    case BkLoopEnd: loopEnd(); break;
    case BkProcBegin: procBegin(); break;
    case BkProcEnd: procEnd(); break;
    // The three exit kinds form one path at x 10: from the left at y 25 and down, on through any
    // number of rows, then left at y 60. The simpler set leaves these cells empty.
    case BkExitTop:
        if (full()) {
            Line(p_, 0, 25, 10, 25);
            Line(p_, 10, 25, 10, 71);
        }
        break;
    case BkExitBottom:
        if (full()) {
            Line(p_, 10, 0, 10, 60);
            Line(p_, 0, 60, 10, 60);
        }
        break;
    case BkExitLine:
        if (full())
            Line(p_, 10, 0, 10, 71);
        break;
    // A kind not listed above leaves the cell unpainted.
    default: break;
    }
}

}  // namespace

// The drawing helpers change pen, brush and font freely; the save and restore around them hand the
// painter back as it came.
void DrawCell(QPainter& p, const BlockElem& cell, const QColor& fill, const CellStyle& style)
{
    // Drawn enlarged or reduced, a line of the picture must cover its own row or column of pixels, as
    // on the picture itself, not straddle the edge between two: the lines and shapes move half a
    // pixel, the texts stay (see textAt).
    p.save();
    if (Scaled(p))
        p.translate(HalfPixel, HalfPixel);
    CellDrawer(p, cell, fill, style).draw();
    p.restore();
}

QPen HairPen(const QPainter& p, const QColor& colour)
{
    // One pixel of the picture: a cosmetic pen on the picture itself; drawn enlarged or reduced, a
    // pen about one cell pixel wide.
    if (!Scaled(p))
        return QPen(colour, 0);
    // A whole number of pixels, so that every line of the enlarged picture is as wide as the others.
    const qreal scale = p.transform().m11();
    // The width is in picture units, so dividing by the scale yields whole device pixels: at 2.5
    // the pen is 3 / 2.5 = 1.2 units, or 3 pixels; at 0.4 it is 1 / 0.4 = 2.5 units, or 1 pixel.
    // Only the horizontal scale is read, so both directions must be scaled alike.
    return QPen(colour, std::max<qreal>(1, std::round(scale)) / scale);
}

void Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour)
{
    // The end point is left out; the lines of the pictures are horizontal or vertical.
    const int dx = (x2 > x1) - (x2 < x1);
    // The end is pulled back one step towards the start: from 49 to 71 the line covers 49 to 70,
    // and from 70 to 49 it covers 70 down to 50. Swapping the ends therefore shifts the line by a
    // pixel.
    const int dy = (y2 > y1) - (y2 < y1);
    if (dx == 0 && dy == 0)
        return;
    p.setPen(HairPen(p, colour));
    p.drawLine(x1, y1, x2 - dx, y2 - dy);
}

// (x, y) is the point of the arrow. The shaft to the right is kept to 11 pixels, against 21 for
// the other directions; where it stops short of the point, the head covers that pixel.
void DrawTip(QPainter& p, TipDirection direction, int x, int y)
{
    switch (direction) {
    case TipDirection::Down:
        Line(p, x, y, x, y - 21);
        break;
    case TipDirection::Up:
        Line(p, x, y, x, y + 21);
        break;
    case TipDirection::Right:
        Line(p, x - 11, y, x, y);
        break;
    case TipDirection::Left:
        Line(p, x + 21, y, x, y);
        break;
    }
    FillArrowHead(p, direction, x, y, 9, 2);
}

void FillArrowHead(QPainter& p, TipDirection direction, int x, int y, int length, int spread)
{
    // Span by span from the base (full width) to the point (one pixel), so the small triangles come
    // out the same, symmetric and whole, whatever the rasteriser.
    p.setPen(HairPen(p, Qt::black));
    for (int k = 0; k <= length; ++k) {
        // This is spread * (length - k) / length rounded to the nearest integer in whole-number
        // arithmetic. With length 9 and spread 2 it gives 2 for k 0 to 2, 1 for k 3 to 6 and 0 for
        // k 7 to 9, so spans of 5, 3 and 1 pixels. The length must be above 0, or this divides by
        // zero.
        const int half = (spread * (length - k) * 2 + length) / (2 * length);
        switch (direction) {
        case TipDirection::Down: p.drawLine(x - half, y - length + k, x + half, y - length + k); break;
        case TipDirection::Up: p.drawLine(x - half, y + length - k, x + half, y + length - k); break;
        case TipDirection::Right: p.drawLine(x - length + k, y - half, x - length + k, y + half); break;
        case TipDirection::Left: p.drawLine(x + length - k, y - half, x + length - k, y + half); break;
        }
    }
}

void DrawBottomConnector(QPainter& p, int link, const CellStyle& style)
{
    const bool full = style.Set == CellSet::Full;
    const auto down = [&] {
        if (full)
            DrawTip(p, TipDirection::Down, 90, 70);
        else
            Line(p, 90, 49, 90, 71);
    };
    switch (link) {
    case LinkDown:
        down();
        break;
    // The flow goes down as usual, and a second line comes in from the right at y 60, its
    // arrowhead pointing at the down line.
    case LinkJoin: {
        down();
        if (full)
            FillArrowHead(p, TipDirection::Left, 90, 60, 9, 2);  // corners (99, 58) and (99, 62)
        else
            FillArrowHead(p, TipDirection::Left, 90, 60, 11, 3);  // corners (101, 57) and (101, 63)
        Line(p, 90, 60, 180, 60);
        break;
    }
    // The flow leaves to the left at y 60, where a neighbour's join or BkPassBottom takes it on,
    // so nothing goes down to the next row.
    case LinkTurnLeft:
        Line(p, 90, 50, 90, 60);
        Line(p, 0, 60, 90, 60);
        break;
    default:
        break;
    }
}

void DrawLevelBars(QPainter& p, int n)
{
    // At most three bars, at x 2, 5 and 8, however deep the nesting; zero or a negative count
    // draws none, so callers may pass a level less one.
    for (int i = 0; i < std::min(n, 3); ++i)
        Line(p, 3 * i + 2, 0, 3 * i + 2, 70);
}

// The same columns as the level bars: levels 1, 2 and 3 give x 2, 5 and 8, and deeper loops share
// 8. A loop's level must be at least 1, as 0 would give -1, left of the cell.
int ReturnLineX(int level) { return level <= 3 ? 3 * level - 1 : 8; }

// A text wider than the cell gets a negative x and sticks out equally on both sides.
int CenterX(int textWidth) { return (CellWidth - textWidth) / 2; }
