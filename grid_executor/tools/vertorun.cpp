#include "grid_executor/tools/vertorun.h"

#include "grid_executor/tools/vertorun_check.h"

#include "grid_executor/field_drawing.h"
#include "grid_executor/field_painter.h"
#include "grid_executor/interpreter.h"
#include "grid_executor/listing_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <optional>

namespace {

constexpr int ExitFinished = 0;
constexpr int ExitFault = 1;
constexpr int ExitUnusable = 2;
constexpr int ExitBySignal = 128;  // + the signal's number, should the program survive its signal

// The field is drawn as on a screen 1024 pixels wide.
constexpr int PictureScreenWidth = 1024;

// How often a run looks for a termination signal, at most.
constexpr int SignalCheckMs = 20;

// A control character as the program shows it: "\x1B", "\x7F", "\x85", "\u2028".
QString Escaped(QChar c)
{
    const QString hex = QString::number(c.unicode(), 16).toUpper();
    return c.unicode() < 0x100 ? "\\x" + hex.rightJustified(2, '0') : "\\u" + hex.rightJustified(4, '0');
}

bool IsControl(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A text with its control characters escaped: a garbage listing never reaches the terminal raw.
QString Printable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text)
        shown += IsControl(c) ? Escaped(c) : QString(c);
    return shown;
}

// A JSON object on one line. The writer escapes the characters below a blank; the other control
// characters are escaped here the same way, so that the line holds none raw.
QString JsonLine(const QJsonObject& object)
{
    const QString json = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    QString line;
    line.reserve(json.size());
    for (const QChar c : json)
        line += IsControl(c) ? QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0')) : QString(c);
    return line;
}

// Prints one event as a readable line or as a JSON object; nothing while muted.
class EventPrinter {
public:
    EventPrinter(QTextStream& out, bool json) : out_(out), json_(json) {}

    bool muted = false;

    void print(const QString& event, const QString& text, const QJsonObject& fields = {})
    {
        if (muted)
            return;
        if (json_) {
            QJsonObject object = fields;
            object["event"] = event;
            if (!text.isEmpty())
                object["text"] = text;
            out_ << JsonLine(object) << '\n';
        } else {
            out_ << (event == "line" ? QString() : "    ") << event << ": "
                 << Printable(QString(text).replace('\r', ' ')) << '\n';
        }
    }

private:
    QTextStream& out_;
    bool json_;
};

QJsonObject PlaceOf(const ExecutorState& exec)
{
    return {{"x", exec.ExecX}, {"y", exec.ExecY}, {"heading", exec.ExecHeading}};
}

QString PlaceText(const ExecutorState& exec)
{
    return QString("(%1, %2) heading %3").arg(exec.ExecX).arg(exec.ExecY).arg(exec.ExecHeading);
}

// The interpreter's view and drawing for the tool: the field is drawn into the painter's picture as
// the window draws it; every message box is printed and answered OK; the executor's moves are
// printed as the glyph is drawn at its new place. Each line selected is a step: past the step
// bound `onBoundReached` stops the run, and nothing more of it is printed. The check points look
// for a termination signal now and then and hand it to `onSignal`.
class PrintingRunView : public RunView, public FieldDrawing {
public:
    PrintingRunView(const FieldModel& field, const Listing& listing, EventPrinter& printer, long long maxSteps)
        : field_(field), listing_(listing), printer_(printer), maxSteps_(maxSteps),
          painter_(field, FieldGeometry::ForScreenWidth(PictureScreenWidth))
    {
        sinceEvents_.start();
    }

    std::function<void()> onBoundReached;
    std::function<int()> signalReceived;
    std::function<void(int signal)> onSignal;
    int faults = 0;
    bool boundReached() const { return steps_ > maxSteps_; }
    const QImage& picture() const { return painter_.FieldBitmap(); }

    void SelectLine(int i) override
    {
        if (++steps_ > maxSteps_) {
            if (!printer_.muted)
                onBoundReached();
            printer_.muted = true;
            return;
        }
        if (listing_.valid(i))
            printer_.print("line", QString::number(i + 1) + " " + listing_.lines[i].trimmed(), {{"line", i + 1}});
    }
    void ProcessEvents() override
    {
        if (!sinceEvents_.hasExpired(SignalCheckMs))
            return;
        QCoreApplication::processEvents();
        sinceEvents_.start();
        if (const int signal = signalReceived ? signalReceived() : 0; signal != 0 && !signalled_) {
            signalled_ = true;
            onSignal(signal);
        }
    }
    void DrawField() override { painter_.DrawField(); }
    void DrawStartState() override
    {
        painter_.DrawStartState();
        last_ = field_.Exec;
        printer_.print("start", PlaceText(last_), PlaceOf(last_));
    }
    void SaveUnderGlyph() override { painter_.SaveUnderGlyph(); }
    void RestoreUnderGlyph() override { painter_.RestoreUnderGlyph(); }
    // A turn draws the glyph at 45 degrees between: only a heading of a multiple of 90 is a turn.
    void DrawGlyph(int heading) override
    {
        painter_.DrawGlyph(heading);
        ExecutorState now = field_.Exec;
        now.ExecHeading = std::int16_t(heading % 360);
        if (now.ExecX != last_.ExecX || now.ExecY != last_.ExecY)
            printer_.print("move", PlaceText(now), PlaceOf(now));
        else if (now.ExecHeading % 90 == 0 && now.ExecHeading != last_.ExecHeading)
            printer_.print("turn", PlaceText(now), PlaceOf(now));
        if (now.ExecHeading % 90 == 0)
            last_ = now;
    }
    void DrawBumpGlyph(int heading) override { painter_.DrawBumpGlyph(heading); }
    void DrawTraceSegment(QPoint from, QPoint to) override { painter_.DrawTraceSegment(from, to); }
    void DrawJumpingWall(int k, int p) override
    {
        painter_.DrawJumpingWall(k, p);
        printer_.print("jumping wall", QString("%1 at position %2").arg(k + 1).arg(p), {{"wall", k + 1}, {"position", p}});
    }
    void DrawJumpingWallOutline(int k, int p) override { painter_.DrawJumpingWallOutline(k, p); }
    void ShowField() override { painter_.TakeChangedRect(); }
    // A collision is announced as it happens, before the blinking.
    void Announce(const QString&) override { printer_.print("collision", PlaceText(field_.Exec), PlaceOf(field_.Exec)); }
    void ShowInformation(const QString& text) override { printer_.print("information", text, {}); }
    void ShowError(const QString& text) override
    {
        ++faults;
        printer_.print("error", text, {});
    }
    void EnableDevelopment(bool) override {}
    void EnableJumpingTimer(int, bool) override {}

private:
    const FieldModel& field_;
    const Listing& listing_;
    EventPrinter& printer_;
    long long maxSteps_;
    long long steps_ = 0;
    bool signalled_ = false;
    FieldPainter painter_;
    ExecutorState last_;
    QElapsedTimer sinceEvents_;
};

struct VertorunOptions {
    QString ListingFile;
    QString PictureFile;
    bool Json = false;
    long long MaxSteps = DefaultMaxSteps;
};

// The command line read: the options, or the help text to print, or what is wrong with it.
struct ParsedCommandLine {
    VertorunOptions options;
    QString help;
    QString fault;
};

ParsedCommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Runs a listing saved by verto_free on the free task's field (the executor at the top-left cell\n"
        "heading right) at the high speed, once per combination of the jumping walls' positions, and\n"
        "prints each line, move, turn, collision and message box, and the final position.\n"
        "Exit status: 0 ran to its end, 1 a collision, a fault of the listing or the step bound,\n"
        "2 the file or the command line could not be used; SIGTERM, SIGHUP and SIGINT end\n"
        "the run with whole output, and then the program by the same signal.\n"
        "\"vertorun check TASKFILE\" checks a task file of lessons (see \"vertorun check --help\").");
    const QCommandLineOption help({"h", "help"}, "Prints this text.");
    const QCommandLineOption json("json", "Prints one JSON object per line.");
    const QCommandLineOption png("png", "Writes the field with the executor's trace to FILE.", "FILE");
    const QCommandLineOption maxSteps("max-steps", "Stops a run after N lines (default " +
                                      QString::number(DefaultMaxSteps) + ").", "N");
    parser.addOptions({help, json, png, maxSteps});
    parser.addPositionalArgument("LISTING", "The listing file (Windows-1251 or UTF-8).");

    ParsedCommandLine parsed;
    if (!parser.parse(QStringList{"vertorun"} + arguments)) {
        parsed.fault = parser.errorText();
        return parsed;
    }
    if (parser.isSet(help)) {
        // The parser names the program after the running executable; the text names the tool.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(" [options]"), "Usage: vertorun");
        parsed.help = text;
        return parsed;
    }
    VertorunOptions& options = parsed.options;
    options.Json = parser.isSet(json);
    options.PictureFile = parser.value(png);
    if (parser.isSet(maxSteps)) {
        bool ok = false;
        options.MaxSteps = parser.value(maxSteps).toLongLong(&ok);
        if (!ok || options.MaxSteps < 1)
            parsed.fault = "--max-steps takes a whole number of at least 1, not \"" + parser.value(maxSteps) + "\"";
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        parsed.fault = "no listing file";
    else if (files.size() > 1)
        parsed.fault = "unexpected argument \"" + files[1] + "\"";
    else
        options.ListingFile = files[0];
    return parsed;
}

}  // namespace

int RunVertorun(const QStringList& arguments, QTextStream& out, QTextStream& err,
                const std::function<int()>& signalReceived)
{
    if (arguments.value(0) == QStringLiteral("check"))
        return RunVertorunCheck(arguments.mid(1), out, err);
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.help.isEmpty()) {
        out << parsed.help;
        return ExitFinished;
    }
    if (!parsed.fault.isEmpty()) {
        err << "vertorun: " << Printable(parsed.fault) << "\nTry \"vertorun --help\".\n";
        return ExitUnusable;
    }
    const VertorunOptions& options = parsed.options;
    Listing listing;
    const ListingRead read = ReadListingFile(options.ListingFile);
    if (!read.failure.isEmpty()) {
        err << "vertorun: " << Printable(options.ListingFile) << ": "
            << Printable(QString(read.failure).replace('\r', ' ')) << '\n';
        return ExitUnusable;
    }
    listing.lines = read.lines;
    UseLayoutFonts();
    FieldModel field;
    ResetTask(field.Task);
    ClearWalls(field.Task);
    PlaceAtStart(field);
    EventPrinter printer(out, options.Json);
    PrintingRunView view(field, listing, printer, options.MaxSteps);
    Interpreter interpreter(field, listing, view, view);
    view.onBoundReached = [&] { interpreter.RequestStop(); };
    std::optional<int> signal;
    view.signalReceived = signalReceived;
    view.onSignal = [&](int number) {
        signal = number;
        interpreter.RequestAbort();
    };
    interpreter.SetSpeed(Speed::High);
    interpreter.RunAlgorithm();

    printer.muted = false;
    if (signal) {
        printer.print("interrupted", QString("by signal %1").arg(*signal), {{"signal", *signal}});
    } else if (view.boundReached()) {
        const QString text = QString("did not end within %1 steps").arg(options.MaxSteps);
        printer.print("step limit", text, {{"steps", options.MaxSteps}});
        err << "vertorun: " << Printable(options.ListingFile) << ": " << text << " (--max-steps)\n";
    }
    printer.print("end", PlaceText(field.Exec), PlaceOf(field.Exec));
    out.flush();
    if (signal)
        return ExitBySignal + *signal;
    if (!options.PictureFile.isEmpty()) {
        // Written whole or not at all.
        QSaveFile file(options.PictureFile);
        if (!file.open(QIODevice::WriteOnly) || !view.picture().save(&file, "PNG") || !file.commit()) {
            err << "vertorun: " << Printable(options.PictureFile) << ": the picture could not be written\n";
            return ExitUnusable;
        }
    }
    return view.faults > 0 || view.boundReached() ? ExitFault : ExitFinished;
}
