#include "grid_executor/tools/vertorun.h"

#include "grid_executor/field_drawing.h"
#include "grid_executor/field_painter.h"
#include "grid_executor/interpreter.h"
#include "grid_executor/listing_file.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int ExitFinished = 0;
constexpr int ExitFault = 1;
constexpr int ExitUnusable = 2;

// The field is drawn as on a screen 1024 pixels wide.
constexpr int PictureScreenWidth = 1024;

const char* const Usage = "usage: vertorun LISTING [--png FILE] [--json]\n";

// Prints one event as a readable line or as a JSON object.
class EventPrinter {
public:
    EventPrinter(QTextStream& out, bool json) : out_(out), json_(json) {}

    void print(const QString& event, const QString& text, const QJsonObject& fields = {})
    {
        if (json_) {
            QJsonObject object = fields;
            object["event"] = event;
            if (!text.isEmpty())
                object["text"] = text;
            out_ << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
        } else {
            out_ << (event == "line" ? QString() : "    ") << event << ": " << QString(text).replace('\r', ' ') << '\n';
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
// printed as the glyph is drawn at its new place.
class PrintingRunView : public RunView, public FieldDrawing {
public:
    PrintingRunView(const FieldModel& field, const Listing& listing, EventPrinter& printer)
        : field_(field), listing_(listing), printer_(printer),
          painter_(field, FieldGeometry::ForScreenWidth(PictureScreenWidth))
    {
    }

    int faults = 0;
    const QImage& picture() const { return painter_.FieldBitmap(); }

    void SelectLine(int i) override
    {
        if (listing_.valid(i))
            printer_.print("line", QString::number(i + 1) + " " + listing_.lines[i].trimmed(), {{"line", i + 1}});
    }
    void ProcessEvents() override {}
    void DrawField() override { painter_.DrawField(); }
    void DrawStartState() override
    {
        painter_.DrawStartState();
        last_ = field_.Exec;
        printer_.print("start", PlaceText(last_), PlaceOf(last_));
    }
    void SaveUnderGlyph() override { painter_.SaveUnderGlyph(); }
    void RestoreUnderGlyph() override { painter_.RestoreUnderGlyph(); }
    // A turn draws the glyph at 45 degrees between; the heading it ends on is drawn before the
    // interpreter stores it.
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
    void DrawBumpGlyph(int heading) override
    {
        painter_.DrawBumpGlyph(heading);
        if (!bumped_)
            printer_.print("collision", PlaceText(field_.Exec), PlaceOf(field_.Exec));
        bumped_ = true;
    }
    void DrawTraceSegment(QPoint from, QPoint to) override { painter_.DrawTraceSegment(from, to); }
    void DrawJumpingWall(int k, int p) override
    {
        painter_.DrawJumpingWall(k, p);
        printer_.print("jumping wall", QString("%1 at position %2").arg(k + 1).arg(p), {{"wall", k + 1}, {"position", p}});
    }
    void DrawJumpingWallOutline(int k, int p) override { painter_.DrawJumpingWallOutline(k, p); }
    void ShowField() override { painter_.TakeChangedRect(); }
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
    FieldPainter painter_;
    ExecutorState last_;
    bool bumped_ = false;
};

struct VertorunOptions {
    QString ListingFile;
    QString PictureFile;
    bool Json = false;
};

bool ParseOptions(const QStringList& arguments, VertorunOptions& options, QString& fault)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == "--json") {
            options.Json = true;
        } else if (word == "--png") {
            if (++i >= arguments.size()) {
                fault = "--png needs a file name";
                return false;
            }
            options.PictureFile = arguments[i];
        } else if (word.startsWith("--") || !options.ListingFile.isEmpty()) {
            fault = "unexpected argument \"" + word + "\"";
            return false;
        } else {
            options.ListingFile = word;
        }
    }
    if (options.ListingFile.isEmpty())
        fault = "no listing file";
    return fault.isEmpty();
}

}  // namespace

int RunVertorun(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    VertorunOptions options;
    QString fault;
    if (!ParseOptions(arguments, options, fault)) {
        err << "vertorun: " << fault << '\n' << Usage;
        return ExitUnusable;
    }
    Listing listing;
    const QString unreadable = ReadListingFile(options.ListingFile, listing.lines);
    if (!unreadable.isEmpty()) {
        err << "vertorun: " << options.ListingFile << ": " << QString(unreadable).replace('\r', ' ') << '\n';
        return ExitUnusable;
    }
    UseLayoutFonts();
    FieldModel field;
    ResetTask(field.Task);
    ClearWalls(field.Task);
    PlaceAtStart(field);
    EventPrinter printer(out, options.Json);
    PrintingRunView view(field, listing, printer);
    Interpreter interpreter(field, listing, view, view, [](int) {});
    interpreter.SetSpeed(Speed::High);
    interpreter.RunAlgorithm();
    printer.print("end", PlaceText(field.Exec), PlaceOf(field.Exec));
    out.flush();
    if (!options.PictureFile.isEmpty() && !view.picture().save(options.PictureFile, "PNG")) {
        err << "vertorun: " << options.PictureFile << ": the picture could not be written\n";
        return ExitUnusable;
    }
    return view.faults > 0 ? ExitFault : ExitFinished;
}
