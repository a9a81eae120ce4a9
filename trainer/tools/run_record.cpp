#include "trainer/tools/run_record.h"

#include "trainer/base/number_format.h"
#include "trainer/tools/tool_sink.h"

#include <array>
#include <charconv>

namespace {

// The lines gathered are handed on in pieces of about this many characters.
constexpr qsizetype PendingChars = 64 * 1024;

// The pieces, one after another.
void Append(QString& line, std::initializer_list<QStringView> pieces)
{
    for (QStringView piece : pieces)
        line += piece;
}

void AppendNumber(QString& line, long long number)
{
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
    line += QLatin1StringView(digits, written.ptr - digits);
}

// The text with every character that `replacement` names written as it says, the others as they are.
template <typename Replacement>
void AppendReplacing(QString& line, QStringView text, Replacement replacement)
{
    const QChar* run = text.begin();
    for (const QChar* c = text.begin(); c != text.end(); ++c) {
        if (!replacement(*c, nullptr))
            continue;
        line.append(run, c - run);
        replacement(*c, &line);
        run = c + 1;
    }
    line.append(run, text.end() - run);
}

// The text on one line: its line breaks become blanks.
void AppendOneLine(QString& line, QStringView text)
{
    AppendReplacing(line, text, [](QChar c, QString* out) {
        const bool breaks = c == u'\r' || c == u'\n';
        if (breaks && out)
            *out += u' ';
        return breaks;
    });
}

// A JSON string: quotes, backslashes and control characters escaped, the rest as it is.
void AppendJsonString(QString& line, QStringView text)
{
    line += u'"';
    AppendReplacing(line, text, [](QChar c, QString* out) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u != u'"' && u != u'\\')
            return false;
        if (!out)
            return true;
        switch (u) {
        case u'"': *out += u"\\\""; break;
        case u'\\': *out += u"\\\\"; break;
        case u'\b': *out += u"\\b"; break;
        case u'\f': *out += u"\\f"; break;
        case u'\n': *out += u"\\n"; break;
        case u'\r': *out += u"\\r"; break;
        case u'\t': *out += u"\\t"; break;
        default:
            *out += u"\\u00";
            *out += QLatin1Char("0123456789abcdef"[u >> 4]);
            *out += QLatin1Char("0123456789abcdef"[u & 15]);
        }
        return true;
    });
    line += u'"';
}

QLatin1StringView SlotName(TraceSlot slot)
{
    switch (slot) {
    case TraceSlot::ListItem: return QLatin1StringView("item");
    case TraceSlot::Assigned: return QLatin1StringView("assigned");
    case TraceSlot::Condition: return QLatin1StringView("condition");
    case TraceSlot::ConditionMark: return QLatin1StringView("mark");
    case TraceSlot::LoopParameter: return QLatin1StringView("parameter");
    case TraceSlot::LoopCondition: return QLatin1StringView("loop condition");
    case TraceSlot::LoopConditionMark: return QLatin1StringView("loop mark");
    }
    return {};
}

QLatin1StringView WindowKindName(ValueWindowKind kind)
{
    switch (kind) {
    case ValueWindowKind::Variables: return QLatin1StringView("variables");
    case ValueWindowKind::Table: return QLatin1StringView("table");
    case ValueWindowKind::ListTable: return QLatin1StringView("list table");
    case ValueWindowKind::Parameters: return QLatin1StringView("parameters");
    }
    return {};
}

QLatin1StringView EndName(RunEnd end)
{
    switch (end) {
    case RunEnd::NotRun: return QLatin1StringView("not run");
    case RunEnd::Finished: return QLatin1StringView("finished");
    case RunEnd::MessageShown: return QLatin1StringView("message");
    case RunEnd::StepLimit: return QLatin1StringView("step limit");
    case RunEnd::Interrupted: return QLatin1StringView("interrupted");
    }
    return {};
}

QString EndText(RunEnd end, long long steps)
{
    switch (end) {
    case RunEnd::NotRun: return "not run";
    case RunEnd::Finished: return QString("ran to the end in %1 steps").arg(steps);
    case RunEnd::MessageShown: return QString("ended after %1 steps with a message box").arg(steps);
    case RunEnd::StepLimit: return QString("stopped at the step limit of %1 steps").arg(steps);
    case RunEnd::Interrupted: return QString("interrupted by a signal after %1 steps").arg(steps);
    }
    return QString();
}

// The colour of each ink, as "#800000".
const std::array<QString, 3>& InkNames()
{
    static const std::array<QString, 3> names{trace_layout::InkColour(TraceInk::Value).name(),
                                              trace_layout::InkColour(TraceInk::True).name(),
                                              trace_layout::InkColour(TraceInk::False).name()};
    return names;
}
QStringView InkName(TraceInk ink) { return InkNames()[std::size_t(ink)]; }

// The readable form: a block on a line of its own, the events of its step indented under it.
class TextLine {
public:
    explicit TextLine(QString& line) : line_(line) {}

    void operator()(const run_event::TestLine& e) { Append(line_, {u"test line: ", e.Line}); }
    void operator()(const BlockAt& e)
    {
        line_ += u'[';
        AppendNumber(line_, e.Row);
        line_ += u',';
        AppendNumber(line_, e.Column);
        line_ += u"] ";
        line_ += e.Cell.Text;
    }
    void operator()(const run_event::Traced& e)
    {
        line_ += e.Output ? u"    output (row " : u"    trace (row ";
        AppendNumber(line_, trace_layout::BandOf(e.Line));
        line_ += u"): ";
        line_ += e.Line.Text;
    }
    void operator()(const run_event::BandCleared& e)
    {
        line_ += u"    band cleared (row ";
        AppendNumber(line_, e.Row);
        line_ += u')';
    }
    void operator()(const run_event::TraceCleared&) { line_ += u"    trace cleared"; }
    void operator()(const run_event::SchemeOpened&) { line_ += u"    scheme opened"; }
    void operator()(const run_event::Guided& e)
    {
        line_ += u"    help: ";
        AppendOneLine(line_, e.Text);
    }
    void operator()(const run_event::Explained& e)
    {
        line_ += u"    step: ";
        AppendOneLine(line_, e.Text);
    }
    void operator()(const Problem& e) { Append(line_, {u"    problem: ", e.TestText}); }
    void operator()(const run_event::InputWanted& e)
    {
        const InputPrompt& prompt = e.Prompt;
        if (!prompt.IndicesOk) {
            line_ += u"    input: the indices failed, no value is taken";
            return;
        }
        Append(line_, {u"    input ", prompt.TargetName});
        if (!prompt.ReadOnly)
            line_ += u" (no test value; the shown value confirmed)";
        Append(line_, {u" = ", FormatGeneral(prompt.Offered, 8)});
    }
    void operator()(const run_event::InputGiven& e)
    {
        Append(line_, {u"    given ", e.Target, u" = ", FormatGeneral(e.Stored, 8)});
    }
    // The caption, then each grid's label and rows, one row a line.
    void operator()(const WindowOfValues& e)
    {
        const ValueWindowContents& contents = e.Contents;
        Append(line_, {u"    window: ", contents.Caption.trimmed()});
        for (qsizetype g = 0; g < contents.Grids.size(); ++g) {
            if (g < contents.Labels.size())
                Append(line_, {u"\n        [", contents.Labels[g], u"]"});
            for (const QStringList& row : contents.Grids[g])
                Append(line_, {u"\n        ", row.join(u" | ")});
        }
    }
    void operator()(const run_event::MessageShown& e)
    {
        Append(line_, {u"    ", FormatToolMessage(e.Kind, e.Text, "message box").replace('\n', "\n    ")});
    }
    void operator()(const run_event::ProcedureEntered& e)
    {
        line_ += u"    procedure entered: ";
        AppendNumber(line_, e.Number);
        Append(line_, {u" ", e.Name});
    }
    void operator()(const run_event::ProcedureLeft&) { line_ += u"    procedure left"; }
    void operator()(const run_event::RunAborted&) { line_ += u"    aborted"; }
    void operator()(const run_event::Memory& e) { Append(line_, {u"    ", e.Name, u" = ", e.Values}); }

private:
    QString& line_;
};

// One JSON object: its "event" first, then its fields in the order they are added.
class JsonObject {
public:
    JsonObject(QString& line, QLatin1StringView event) : line_(line)
    {
        line_ += u"{\"event\":\"";
        line_ += event;
        line_ += u'"';
    }
    ~JsonObject() { line_ += u'}'; }
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    JsonObject& Text(QLatin1StringView key, QStringView value)
    {
        Key(key);
        AppendJsonString(line_, value);
        return *this;
    }
    // One of the record's own words, which need no escaping.
    JsonObject& Word(QLatin1StringView key, QLatin1StringView value)
    {
        Key(key);
        line_ += u'"';
        line_ += value;
        line_ += u'"';
        return *this;
    }
    JsonObject& Number(QLatin1StringView key, long long value)
    {
        Key(key);
        AppendNumber(line_, value);
        return *this;
    }
    // A row or column, left out when there is none.
    JsonObject& Place(QLatin1StringView key, int value) { return value > 0 ? Number(key, value) : *this; }
    JsonObject& Flag(QLatin1StringView key, bool value)
    {
        Key(key);
        line_ += value ? u"true" : u"false";
        return *this;
    }
    JsonObject& Texts(QLatin1StringView key, const QStringList& values)
    {
        Key(key);
        AppendArray(values);
        return *this;
    }
    JsonObject& Grids(QLatin1StringView key, const QList<QList<QStringList>>& grids)
    {
        Key(key);
        line_ += u'[';
        for (qsizetype g = 0; g < grids.size(); ++g) {
            line_ += g > 0 ? u",[" : u"[";
            for (qsizetype r = 0; r < grids[g].size(); ++r) {
                if (r > 0)
                    line_ += u',';
                AppendArray(grids[g][r]);
            }
            line_ += u']';
        }
        line_ += u']';
        return *this;
    }

private:
    void Key(QLatin1StringView key)
    {
        line_ += u",\"";
        line_ += key;
        line_ += u"\":";
    }
    void AppendArray(const QStringList& values)
    {
        line_ += u'[';
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                line_ += u',';
            AppendJsonString(line_, values[i]);
        }
        line_ += u']';
    }

    QString& line_;
};

using L = QLatin1StringView;

class JsonLine {
public:
    explicit JsonLine(QString& line) : line_(line) {}

    void operator()(const run_event::TestLine& e) { Object("test line").Text(L("text"), e.Line); }
    void operator()(const BlockAt& e)
    {
        Object("block")
            .Number(L("row"), e.Row)
            .Number(L("column"), e.Column)
            .Flag(L("procedure"), e.InProcedure)
            .Number(L("kind"), e.Cell.Kind)
            .Number(L("link"), e.Cell.Link)
            .Number(L("level"), e.Cell.Level)
            .Text(L("text"), e.Cell.Text);
    }
    void operator()(const run_event::Traced& e)
    {
        const TraceLine& line = e.Line;
        JsonObject object(line_, L(e.Output ? "output" : "trace"));
        object.Number(L("row"), trace_layout::BandOf(line)).Word(L("line"), SlotName(line.Slot));
        if (line.Slot == TraceSlot::ListItem)
            object.Number(L("item"), line.Item);
        object.Text(L("colour"), InkName(line.Ink)).Flag(L("underlined"), line.Underlined()).Text(L("text"), line.Text);
    }
    void operator()(const run_event::BandCleared& e) { Object("band cleared").Number(L("row"), e.Row); }
    void operator()(const run_event::TraceCleared&) { Object("trace cleared"); }
    void operator()(const run_event::SchemeOpened&) { Object("scheme opened"); }
    void operator()(const run_event::Guided& e)
    {
        Object("help")
            .Number(L("number"), int(e.Shown.Message))
            .Flag(L("append"), e.Shown.Append)
            .Text(L("text"), e.Text);
    }
    void operator()(const run_event::Explained& e)
    {
        Object("step").Number(L("kind"), int(e.Kind)).Text(L("text"), e.Text);
    }
    void operator()(const Problem& e) { Object("problem").Number(L("part"), int(e.Part)).Text(L("text"), e.TestText); }
    void operator()(const run_event::InputWanted& e)
    {
        const InputPrompt& prompt = e.Prompt;
        Object("input")
            .Place(L("row"), e.Row)
            .Place(L("column"), e.Column)
            .Number(L("item"), prompt.Item)
            .Text(L("name"), prompt.TargetName)
            .Flag(L("prepared"), prompt.ReadOnly)
            .Text(L("text"), prompt.IndicesOk ? FormatGeneral(prompt.Offered, 8) : QString());
    }
    void operator()(const run_event::InputGiven& e)
    {
        Object("given").Text(L("name"), e.Target).Text(L("text"), FormatGeneral(e.Stored, 8));
    }
    void operator()(const WindowOfValues& e)
    {
        Object("window")
            .Word(L("kind"), WindowKindName(e.Kind))
            .Text(L("caption"), e.Contents.Caption)
            .Texts(L("labels"), e.Contents.Labels)
            .Grids(L("grids"), e.Contents.Grids);
    }
    void operator()(const run_event::MessageShown& e)
    {
        Object("message")
            .Place(L("row"), e.Row)
            .Place(L("column"), e.Column)
            .Text(L("kind"), MessageKindName(e.Kind))
            .Text(L("text"), e.Text);
    }
    void operator()(const run_event::ProcedureEntered& e)
    {
        Object("procedure entered").Number(L("number"), e.Number).Text(L("name"), e.Name);
    }
    void operator()(const run_event::ProcedureLeft&) { Object("procedure left"); }
    void operator()(const run_event::RunAborted&) { Object("aborted"); }
    void operator()(const run_event::Memory& e) { Object("memory").Text(L("name"), e.Name).Text(L("text"), e.Values); }

private:
    JsonObject Object(const char* event) { return JsonObject(line_, L(event)); }

    QString& line_;
};

}  // namespace

bool KeptQuiet(const RunEvent& event)
{
    if (const auto* traced = std::get_if<run_event::Traced>(&event))
        return traced->Output;
    if (const auto* window = std::get_if<WindowOfValues>(&event))
        return OutputTable(*window);
    return std::holds_alternative<run_event::MessageShown>(event) || std::holds_alternative<run_event::Memory>(event);
}

RunRecord::RunRecord(QTextStream& out, RecordFormat format) : out_(out), format_(format)
{
    pending_.reserve(PendingChars + 4096);
}

RunRecord::~RunRecord() { flush(); }

void RunRecord::Write(const RunEvent& event)
{
    if (format_ == RecordFormat::Json)
        std::visit(JsonLine(pending_), event);
    else
        std::visit(TextLine(pending_), event);
    lineDone();
}

void RunRecord::Heading(const QString& text)
{
    if (format_ == RecordFormat::Json)
        return;
    pending_ += text;
    lineDone();
}

void RunRecord::End(RunEnd end, long long steps, int messages, const QString& fault)
{
    if (format_ == RecordFormat::Json) {
        JsonObject object(pending_, L("end"));
        object.Word(L("result"), EndName(end)).Number(L("steps"), steps).Number(L("messages"), messages);
        if (!fault.isEmpty())
            object.Text(L("fault"), fault);
    } else {
        pending_ += EndText(end, steps);
        if (!fault.isEmpty())
            Append(pending_, {u" (", fault, u")"});
        pending_ += u", ";
        AppendNumber(pending_, messages);
        pending_ += u" message boxes";
    }
    lineDone();
    flush();
    out_.flush();
}

void RunRecord::lineDone()
{
    pending_ += u'\n';
    if (pending_.size() >= PendingChars)
        flush();
}

// Into a file or a pipe the lines go as UTF-8 bytes encoded here, in one buffer kept from piece to
// piece; into a string as they are.
void RunRecord::flush()
{
    if (QIODevice* device = out_.device()) {
        out_.flush();
        bytes_.resize(encoder_.requiredSpace(pending_.size()));
        const char* end = encoder_.appendToBuffer(bytes_.data(), pending_);
        device->write(bytes_.constData(), end - bytes_.constData());
    } else {
        out_ << pending_;
    }
    pending_.resize(0);
}
