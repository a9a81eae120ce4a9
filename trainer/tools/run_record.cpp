/*
 * Turns the events of a run into UTF-8 lines, as readable text or as JSON objects, and hands them
 * to a text stream in large pieces. Write sends an event through std::visit to TextLine or
 * JsonLine, which append to the record's pending bytes; lineDone then ends the line and flushes
 * once a piece is full. Both visitors write through RecordLine, and the texts of the events pass
 * through AppendUtf8 with the escaping their form needs. Headings and the end line join the same
 * pending bytes without a visitor. The stream is held by reference and must outlive the record,
 * whose destructor still writes to it.
 */
#include "trainer/tools/run_record.h"

#include "trainer/base/tool_text.h"
#include "trainer/tools/tool_sink.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace {

// The record is handed on in pieces of about this many bytes.
constexpr std::size_t PieceBytes = 64 * 1024;

// What an ASCII character of a text becomes: itself, or the record's own form of it. `Escape`
// writes that form at `to` and gives back where it ends, or nothing for a character as it is; no
// form is longer than `MostBytes`, and no UTF-8 character longer than three bytes per UTF-16 unit.
struct AsItIs {
    // Three bytes a unit are enough even for characters beyond U+FFFF: those take four bytes but
    // come from two UTF-16 units.
    static constexpr std::size_t MostBytes = 3;
    char* operator()(char*, char16_t) const { return nullptr; }
};
struct OnOneLine {  // line breaks become blanks
    static constexpr std::size_t MostBytes = 3;
    char* operator()(char* to, char16_t c) const
    {
        // Each character is replaced on its own, so "\r\n" becomes two blanks.
        if (c != u'\r' && c != u'\n')
            return nullptr;
        *to = ' ';
        return to + 1;
    }
};
struct InJson {  // quotes, backslashes and control characters escaped
    static constexpr std::size_t MostBytes = 6;
    char* operator()(char* to, char16_t c) const
    {
        // JSON requires escapes for just these characters, so 0x7F goes out as it is.
        if (c >= 0x20 && c != u'"' && c != u'\\')
            return nullptr;
        const auto put = [&to](std::string_view form) { return std::copy(form.begin(), form.end(), to); };
        switch (c) {
        case u'"': return put("\\\"");
        case u'\\': return put("\\\\");
        case u'\b': return put("\\b");
        case u'\f': return put("\\f");
        case u'\n': return put("\\n");
        case u'\r': return put("\\r");
        case u'\t': return put("\\t");
        default:
            to = put("\\u00");
            *to++ = "0123456789abcdef"[c >> 4];
            *to++ = "0123456789abcdef"[c & 15];
            return to;
        }
    }
};

// The text as UTF-8, each ASCII character through `escape`; a lone surrogate becomes U+FFFD. The
// bytes are written into room made for the longest the text can become, then the rest cut off.
template <typename Escape>
void AppendUtf8(std::string& out, QStringView text, Escape escape)
{
    // The start is kept as an offset because resize may move the bytes; the pointer is taken only
    // afterwards. A JSON text of 10 units gets 60 bytes of room, and if all are plain ASCII the
    // last resize cuts 50 off again.
    const std::size_t start = out.size();
    out.resize(start + std::size_t(text.size()) * Escape::MostBytes);
    char* to = out.data() + start;
    const char16_t* c = text.utf16();
    const char16_t* const end = c + text.size();
    for (; c != end; ++c) {
        char32_t u = *c;
        if (u < 0x80) {
            char* const escaped = escape(to, char16_t(u));
            if (escaped)
                to = escaped;
            else
                *to++ = char(u);
            continue;
        }
        // Two bytes hold 11 bits: U+0416 gives 0xC0 | 0x10 and 0x80 | 0x16, the bytes D0 96.
        if (u < 0x800) {
            *to++ = char(0xC0 | (u >> 6));
            *to++ = char(0x80 | (u & 0x3F));
            continue;
        }
        if (QChar::isSurrogate(u)) {
            // The end is tested before c[1] is read, because a view need not have a terminator
            // after its last unit.
            if (QChar::isHighSurrogate(u) && c + 1 != end && QChar::isLowSurrogate(c[1])) {
                u = QChar::surrogateToUcs4(char16_t(u), c[1]);
                // This step and the loop's own together pass both halves of the pair. D83D DE00 is
                // U+1F600 and becomes F0 9F 98 80.
                ++c;
                *to++ = char(0xF0 | (u >> 18));
                *to++ = char(0x80 | ((u >> 12) & 0x3F));
                *to++ = char(0x80 | ((u >> 6) & 0x3F));
                *to++ = char(0x80 | (u & 0x3F));
                continue;
            }
            // Falls through to the three-byte form below, as EF BF BD; only one unit is consumed,
            // so whatever follows a lone surrogate is still converted.
            u = 0xFFFD;
        }
        *to++ = char(0xE0 | (u >> 12));
        *to++ = char(0x80 | ((u >> 6) & 0x3F));
        *to++ = char(0x80 | (u & 0x3F));
    }
    out.resize(std::size_t(to - out.data()));
}

// One line of the record, written straight into its bytes.
class RecordLine {
public:
    explicit RecordLine(std::string& bytes) : bytes_(bytes) {}

    // Appends the bytes unconverted and unescaped. Translated words also come this way, so they
    // must already be UTF-8, as toStdString makes them.
    RecordLine& operator<<(std::string_view ascii)
    {
        bytes_ += ascii;
        return *this;
    }
    // A literal converts equally well to std::string_view and to QString; without this exact match
    // the call would be ambiguous.
    RecordLine& operator<<(const char* ascii) { return *this << std::string_view(ascii); }
    RecordLine& operator<<(char ascii)
    {
        bytes_ += ascii;
        return *this;
    }
    RecordLine& operator<<(long long number)
    {
        // The longest value, -9223372036854775808, has 20 characters, so to_chars cannot run out
        // of room and its error code needs no test.
        char digits[24];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
        bytes_.append(digits, written.ptr);
        return *this;
    }
    // An int converts equally well to char and to long long, so without this overload the call
    // would be ambiguous.
    RecordLine& operator<<(int number) { return *this << static_cast<long long>(number); }
    RecordLine& operator<<(QStringView text)
    {
        AppendUtf8(bytes_, text, AsItIs{});
        return *this;
    }
    RecordLine& operator<<(const QString& text) { return *this << QStringView(text); }
    void OneLine(QStringView text) { AppendUtf8(bytes_, text, OnOneLine{}); }
    // Adds the surrounding quotes itself; line breaks inside the text are escaped, so a JSON
    // object stays on one line.
    void Json(QStringView text)
    {
        bytes_ += '"';
        AppendUtf8(bytes_, text, InJson{});
        bytes_ += '"';
    }

private:
    // Refers to the caller's string, so short-lived RecordLine objects can follow one another and
    // each goes on where the last one stopped. The string must outlive them.
    std::string& bytes_;
};

// These words are values in the JSON record and are not translated. A slot outside the switch
// gives an empty word.
std::string_view SlotName(TraceSlot slot)
{
    switch (slot) {
    case TraceSlot::ListItem: return "item";
    case TraceSlot::Assigned: return "assigned";
    case TraceSlot::Condition: return "condition";
    case TraceSlot::ConditionMark: return "mark";
    case TraceSlot::LoopParameter: return "parameter";
    case TraceSlot::LoopCondition: return "loop condition";
    case TraceSlot::LoopConditionMark: return "loop mark";
    }
    return {};
}

std::string_view WindowKindName(ValueWindowKind kind)
{
    switch (kind) {
    case ValueWindowKind::Variables: return "variables";
    case ValueWindowKind::Table: return "table";
    case ValueWindowKind::ListTable: return "list table";
    case ValueWindowKind::Parameters: return "parameters";
    }
    return {};
}

// The untranslated result word of the JSON end line; EndText says the same in the tools' language
// for the readable form.
std::string_view EndName(RunEnd end)
{
    switch (end) {
    case RunEnd::NotRun: return "not run";
    case RunEnd::Finished: return "finished";
    case RunEnd::MessageShown: return "message";
    case RunEnd::StepLimit: return "step limit";
    case RunEnd::Interrupted: return "interrupted";
    }
    return {};
}

// The caller adds the count of message boxes after this text. For a scheme that was not run the
// steps are left out.
QString EndText(RunEnd end, long long steps)
{
    switch (end) {
    case RunEnd::NotRun: return ToolText::tr("not run");
    case RunEnd::Finished: return ToolText::tr("ran to the end in %1 steps").arg(steps);
    case RunEnd::MessageShown: return ToolText::tr("ended after %1 steps with a message box").arg(steps);
    case RunEnd::StepLimit: return ToolText::tr("stopped at the step limit of %1 steps").arg(steps);
    case RunEnd::Interrupted: return ToolText::tr("interrupted by a signal after %1 steps").arg(steps);
    }
    return QString();
}

// The colour of each ink, as "#800000".
std::string_view InkName(TraceInk ink)
{
    // Built on the first call and kept until the program ends, so the views handed out stay valid
    // and the colour names are not made anew for every trace line.
    static const std::array<std::string, 3> names{trace_layout::InkColour(TraceInk::Value).name().toStdString(),
                                                  trace_layout::InkColour(TraceInk::True).name().toStdString(),
                                                  trace_layout::InkColour(TraceInk::False).name().toStdString()};
    // The ink's number is the index, so the array must stay in the order of the TraceInk values
    // and grow with them.
    return names[std::size_t(ink)];
}

}  // namespace

// A text with a number in it ("trace (row %1): "), split around the number.
struct AroundNumber {
    // For "trace (row %1): " this is "trace (row " and After is "): ", so a line needs only two
    // appends around the number and no search for the placeholder.
    std::string Before;
    std::string After;

    // If a translation has no %1, the whole text lands in Before and After is empty, so the number
    // follows the text.
    explicit AroundNumber(const QString& text)
        : Before(text.section("%1", 0, 0).toStdString()), After(text.section("%1", 1).toStdString())
    {
    }
};

// The words of the readable form in the tools' language, looked up once for a whole record.
struct RecordWords {
    // The translations are fetched when a RunRecord is constructed; a language chosen later does
    // not change a record already begun. The type stands outside the unnamed namespace because the
    // header declares it for RunRecord's pointer.
    std::string TestLine = ToolText::tr("test line: ").toStdString();
    AroundNumber Output{ToolText::tr("output (row %1): ")};
    AroundNumber Trace{ToolText::tr("trace (row %1): ")};
    AroundNumber BandCleared{ToolText::tr("band cleared (row %1)")};
    std::string TraceCleared = ToolText::tr("trace cleared").toStdString();
    std::string SchemeOpened = ToolText::tr("scheme opened").toStdString();
    std::string Help = ToolText::tr("help: ").toStdString();
    std::string Step = ToolText::tr("step: ").toStdString();
    std::string Problem = ToolText::tr("problem: ").toStdString();
    std::string IndicesFailed = ToolText::tr("input: the indices failed, no value is taken").toStdString();
    std::string Input = ToolText::tr("input ").toStdString();
    std::string NoTestValue = ToolText::tr(" (no test value; the shown value confirmed)").toStdString();
    std::string Given = ToolText::tr("given ").toStdString();
    std::string Window = ToolText::tr("window: ").toStdString();
    std::string MessageBox = ToolText::tr("message box").toStdString();
    std::string ProcedureEntered = ToolText::tr("procedure entered: ").toStdString();
    std::string ProcedureLeft = ToolText::tr("procedure left").toStdString();
    std::string Aborted = ToolText::tr("aborted").toStdString();
};

namespace {

// The events of a step are indented under their block.
constexpr std::string_view Indent = "    ";

// The readable form: a block on a line of its own, the events of its step indented under it.
class TextLine {
public:
    // std::visit needs an overload for each alternative of RunEvent, here and in JsonLine, so a
    // new event type has to be added to both. None of the overloads writes the final line break;
    // lineDone does that.
    TextLine(std::string& bytes, const RecordWords& words) : line_(bytes), words_(words) {}

    void operator()(const run_event::TestLine& e) { line_ << words_.TestLine << e.Line; }
    void operator()(const BlockAt& e) { line_ << '[' << e.Row << ',' << e.Column << "] " << e.Cell.Text; }
    void operator()(const run_event::Traced& e)
    {
        const AroundNumber& words = e.Output ? words_.Output : words_.Trace;
        line_ << Indent << words.Before << trace_layout::BandOf(e.Line) << words.After << e.Line.Text;
    }
    void operator()(const run_event::BandCleared& e)
    {
        line_ << Indent << words_.BandCleared.Before << e.Row << words_.BandCleared.After;
    }
    void operator()(const run_event::TraceCleared&) { line_ << Indent << words_.TraceCleared; }
    void operator()(const run_event::SchemeOpened&) { line_ << Indent << words_.SchemeOpened; }
    void operator()(const run_event::Guided& e)
    {
        // A help text may have several lines; OneLine keeps it on the one line of its event, and
        // the step texts below are treated alike.
        line_ << Indent << words_.Help;
        line_.OneLine(e.Text);
    }
    void operator()(const run_event::Explained& e)
    {
        line_ << Indent << words_.Step;
        line_.OneLine(e.Text);
    }
    void operator()(const Problem& e) { line_ << Indent << words_.Problem << e.TestText; }
    void operator()(const run_event::InputWanted& e)
    {
        const InputPrompt& prompt = e.Prompt;
        // With failed indices there is no target to name and no value to offer, so the line ends
        // here before either is used.
        if (!prompt.IndicesOk) {
            line_ << Indent << words_.IndicesFailed;
            return;
        }
        line_ << Indent << words_.Input << prompt.TargetName;
        // A read-only prompt carries a prepared value; for the others the line adds that the value
        // shown was merely confirmed.
        if (!prompt.ReadOnly)
            line_ << words_.NoTestValue;
        line_ << " = " << ToolValueText(prompt.Offered);
    }
    void operator()(const run_event::InputGiven& e)
    {
        line_ << Indent << words_.Given << e.Target << " = " << ToolValueText(e.Stored);
    }
    // The caption, then each grid's label and rows, one row a line.
    void operator()(const WindowOfValues& e)
    {
        const ValueWindowContents& contents = e.Contents;
        line_ << Indent << words_.Window << contents.Caption.trimmed();
        for (qsizetype g = 0; g < contents.Grids.size(); ++g) {
            // There may be fewer labels than grids, and then the remaining grids are written
            // without one. Labels and rows are indented by eight blanks, under the event's four.
            if (g < contents.Labels.size())
                line_ << "\n        [" << contents.Labels[g] << ']';
            for (const QStringList& row : contents.Grids[g])
                line_ << "\n        " << row.join(u" | ");
        }
    }
    void operator()(const run_event::MessageShown& e)
    {
        // A message may span lines, so the indent is put after each line break as well, and the
        // whole message stays under its block.
        line_ << Indent
              << FormatToolMessage(e.Kind, e.Text, QString::fromStdString(words_.MessageBox)).replace('\n', "\n    ");
    }
    void operator()(const run_event::ProcedureEntered& e)
    {
        line_ << Indent << words_.ProcedureEntered << e.Number << ' ' << e.Name;
    }
    void operator()(const run_event::ProcedureLeft&) { line_ << Indent << words_.ProcedureLeft; }
    void operator()(const run_event::RunAborted&) { line_ << Indent << words_.Aborted; }
    void operator()(const run_event::Memory& e) { line_ << Indent << e.Name << " = " << e.Values; }

private:
    RecordLine line_;
    const RecordWords& words_;
};

// One JSON object: its "event" first, then its fields in the order they are added.
class JsonObject {
public:
    // The opening brace and the event's name go out at once, so every later field can begin with a
    // comma.
    JsonObject(std::string& bytes, std::string_view event) : line_(bytes) { line_ << "{\"event\":\"" << event << '"'; }
    // The closing brace is written when the object dies: for a temporary at the end of its
    // statement, for a named object at the end of its block. Nothing else may be appended to the
    // same bytes before that.
    ~JsonObject() { line_ << '}'; }
    // A copy would write a second closing brace. JsonLine::Object can still return one by value,
    // since C++17 constructs the result directly in the caller.
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    JsonObject& Text(std::string_view key, QStringView value)
    {
        Key(key);
        line_.Json(value);
        return *this;
    }
    // One of the record's own words, which need no escaping.
    JsonObject& Word(std::string_view key, std::string_view value)
    {
        Key(key);
        line_ << '"' << value << '"';
        return *this;
    }
    JsonObject& Number(std::string_view key, long long value)
    {
        Key(key);
        line_ << value;
        return *this;
    }
    // A row or column, left out when there is none.
    JsonObject& Place(std::string_view key, int value) { return value > 0 ? Number(key, value) : *this; }
    JsonObject& Flag(std::string_view key, bool value)
    {
        Key(key);
        line_ << (value ? "true" : "false");
        return *this;
    }
    JsonObject& Texts(std::string_view key, const QStringList& values)
    {
        Key(key);
        Array(values);
        return *this;
    }
    // Nests three deep, as grids, rows and cells: a grid with the rows a, b and c, d followed by a
    // grid with the single cell e gives [[["a","b"],["c","d"]],[["e"]]]. With no grids it is [].
    JsonObject& Grids(std::string_view key, const QList<QList<QStringList>>& grids)
    {
        Key(key);
        line_ << '[';
        for (qsizetype g = 0; g < grids.size(); ++g) {
            line_ << (g > 0 ? ",[" : "[");
            for (qsizetype r = 0; r < grids[g].size(); ++r) {
                if (r > 0)
                    line_ << ',';
                Array(grids[g][r]);
            }
            line_ << ']';
        }
        line_ << ']';
        return *this;
    }

private:
    // Keys are not escaped, so they must be plain words such as the ones JsonLine passes.
    void Key(std::string_view key) { line_ << ",\"" << key << "\":"; }
    void Array(const QStringList& values)
    {
        line_ << '[';
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                line_ << ',';
            line_.Json(values[i]);
        }
        line_ << ']';
    }

    RecordLine line_;
};

// Its overloads mostly build a temporary JsonObject and chain the fields on it; the object is
// complete when the statement ends. A field's place in the chain is its place in the line.
class JsonLine {
public:
    explicit JsonLine(std::string& bytes) : bytes_(bytes) {}

    void operator()(const run_event::TestLine& e) { Object("test line").Text("text", e.Line); }
    void operator()(const BlockAt& e)
    {
        Object("block")
            .Number("row", e.Row)
            .Number("column", e.Column)
            .Flag("procedure", e.InProcedure)
            .Number("kind", e.Cell.Kind)
            .Number("link", e.Cell.Link)
            .Number("level", e.Cell.Level)
            .Text("text", e.Cell.Text);
    }
    void operator()(const run_event::Traced& e)
    {
        const TraceLine& line = e.Line;
        // Named because a field is added conditionally; the closing brace follows when the
        // function returns.
        JsonObject object(bytes_, e.Output ? "output" : "trace");
        object.Number("row", trace_layout::BandOf(line)).Word("line", SlotName(line.Slot));
        // The item number is written for list items alone, so readers must not expect the key in
        // other trace lines.
        if (line.Slot == TraceSlot::ListItem)
            object.Number("item", line.Item);
        object.Word("colour", InkName(line.Ink)).Flag("underlined", line.Underlined()).Text("text", line.Text);
    }
    void operator()(const run_event::BandCleared& e) { Object("band cleared").Number("row", e.Row); }
    void operator()(const run_event::TraceCleared&) { Object("trace cleared"); }
    void operator()(const run_event::SchemeOpened&) { Object("scheme opened"); }
    void operator()(const run_event::Guided& e)
    {
        // The message goes out as the number of its enumerator, as do the step's kind and the
        // problem's part below. Renumbering those enumerations would change the meaning of the
        // records.
        Object("help").Number("number", int(e.Shown.Message)).Flag("append", e.Shown.Append).Text("text", e.Text);
    }
    void operator()(const run_event::Explained& e) { Object("step").Number("kind", int(e.Kind)).Text("text", e.Text); }
    void operator()(const Problem& e) { Object("problem").Number("part", int(e.Part)).Text("text", e.TestText); }
    void operator()(const run_event::InputWanted& e)
    {
        const InputPrompt& prompt = e.Prompt;
        // Row and column are left out when they are 0. With failed indices the "text" key stays,
        // with an empty string.
        Object("input")
            .Place("row", e.Row)
            .Place("column", e.Column)
            .Number("item", prompt.Item)
            .Text("name", prompt.TargetName)
            .Flag("prepared", prompt.ReadOnly)
            .Text("text", prompt.IndicesOk ? ToolValueText(prompt.Offered) : QString());
    }
    void operator()(const run_event::InputGiven& e)
    {
        Object("given").Text("name", e.Target).Text("text", ToolValueText(e.Stored));
    }
    void operator()(const WindowOfValues& e)
    {
        Object("window")
            .Word("kind", WindowKindName(e.Kind))
            .Text("caption", e.Contents.Caption)
            .Texts("labels", e.Contents.Labels)
            .Grids("grids", e.Contents.Grids);
    }
    void operator()(const run_event::MessageShown& e)
    {
        Object("message")
            .Place("row", e.Row)
            .Place("column", e.Column)
            .Text("kind", MessageKindName(e.Kind))
            .Text("text", e.Text);
    }
    void operator()(const run_event::ProcedureEntered& e)
    {
        Object("procedure entered").Number("number", e.Number).Text("name", e.Name);
    }
    void operator()(const run_event::ProcedureLeft&) { Object("procedure left"); }
    void operator()(const run_event::RunAborted&) { Object("aborted"); }
    void operator()(const run_event::Memory& e) { Object("memory").Text("name", e.Name).Text("text", e.Values); }

private:
    JsonObject Object(std::string_view event) { return JsonObject(bytes_, event); }

    std::string& bytes_;
};

}  // namespace

// Traced lines and windows are kept or dropped by their content, the other events by type alone.
// Write does not ask this function, so a caller that wants a quiet record must filter before it
// calls Write.
bool KeptQuiet(const RunEvent& event)
{
    if (const auto* traced = std::get_if<run_event::Traced>(&event))
        return traced->Output;
    if (const auto* window = std::get_if<WindowOfValues>(&event))
        return OutputTable(*window);
    return std::holds_alternative<run_event::MessageShown>(event) || std::holds_alternative<run_event::Memory>(event);
}

RunRecord::RunRecord(QTextStream& out, RecordFormat format)
    : out_(out), format_(format), words_(std::make_unique<RecordWords>())
{
    // A line begins with fewer than 65536 bytes pending, so up to 4096 more fit without a new
    // allocation. That includes the room AppendUtf8 takes for the longest case: a JSON text of 600
    // units briefly needs 3600 bytes.
    pending_.reserve(PieceBytes + 4096);
}

// Hands on the lines of a record that never reached End; after End nothing is pending.
RunRecord::~RunRecord() { flush(); }

// The visitor is a temporary that appends to pending_, and the line break comes only after the
// visit, when a JSON object has written its closing brace.
void RunRecord::Write(const RunEvent& event)
{
    if (format_ == RecordFormat::Json)
        std::visit(JsonLine(pending_), event);
    else
        std::visit(TextLine(pending_, *words_), event);
    lineDone();
}

void RunRecord::Heading(const QString& text)
{
    if (format_ == RecordFormat::Json)
        return;
    RecordLine(pending_) << text;
    lineDone();
}

void RunRecord::End(RunEnd end, long long steps, int messages, const QString& fault)
{
    if (format_ == RecordFormat::Json) {
        // The object ends with this branch, so its brace is in place before lineDone adds the line
        // break.
        JsonObject object(pending_, "end");
        object.Word("result", EndName(end)).Number("steps", steps).Number("messages", messages);
        if (!fault.isEmpty())
            object.Text("fault", fault);
    } else {
        // The fault is said on the error output, not twice.
        RecordLine(pending_) << EndText(end, steps) << ToolText::tr(", %1 message boxes").arg(messages);
    }
    lineDone();
    flush();
    out_.flush();
}

void RunRecord::lineDone()
{
    // The size is tested only after a whole line, so a piece never ends inside a line and may be
    // longer than PieceBytes by most of one.
    pending_ += '\n';
    if (pending_.size() >= PieceBytes)
        flush();
}

// Into a file or a pipe the bytes go as they are, after what the stream holds; into a string as
// the text they are.
void RunRecord::flush()
{
    if (QIODevice* device = out_.device()) {
        // Text that others put into the stream may still sit in its buffer; the direct write below
        // would overtake it.
        out_.flush();
        // Goes past the stream's encoder, so the record is UTF-8 whatever encoding the stream is
        // set to.
        device->write(pending_.data(), qint64(pending_.size()));
    } else {
        // Pieces consist of whole lines, so no character is split between two conversions.
        out_ << QString::fromUtf8(pending_.data(), qsizetype(pending_.size()));
    }
    pending_.clear();
}
