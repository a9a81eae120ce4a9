// vertorun of a listing file, as verto_free saves it, against the interpreter run on the free
// task's field with the window's recording view: the same final position, heading and messages.

#include "../recording_run_view.h"
#include "../test_app.h"

#include "grid_executor/interpreter.h"
#include "grid_executor/listing_file.h"
#include "grid_executor/tools/vertorun.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ListingCase {
    const char* name;
    QStringList body;  // between "НАЧ" and "КОН"
    int status;
};

void PrintTo(const ListingCase& c, std::ostream* out) { *out << c.name; }

class Vertorun : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Vertorun, ReproducesTheWindowsRun)
{
    TestApp();  // the field picture draws text
    const ListingCase& c = GetParam();
    FieldModel field;
    ResetTask(field.Task);
    ClearWalls(field.Task);
    Listing listing;
    BuildSkeleton(listing, field.Task);
    for (qsizetype k = 0; k < c.body.size(); ++k)
        listing.lines.insert(4 + k, c.body[k]);
    QTemporaryDir dir;
    const QString file = dir.filePath("walk.txt");
    ASSERT_EQ(WriteListingFile(file, listing.lines), QString());

    // The window: the free task's field, the executor at its start, the high speed.
    PlaceAtStart(field);
    RecordingRunView view;
    Interpreter window(field, listing, view, view, [](int) {});
    window.SetSpeed(Speed::High);
    window.RunAlgorithm();

    QString printed, errors;
    QTextStream out(&printed), err(&errors);
    const QString picture = dir.filePath("field.png");
    const int status = RunVertorun({file, "--json", "--png", picture}, out, err);
    EXPECT_EQ(status, c.status) << errors.toStdString();
    QStringList messages;
    QJsonObject end;
    for (const QString& line : printed.split('\n', Qt::SkipEmptyParts)) {
        const QJsonObject e = QJsonDocument::fromJson(line.toUtf8()).object();
        const QString event = e["event"].toString();
        if (event == "error")
            messages << "Error " + e["text"].toString();
        else if (event == "information")
            messages << "Information " + e["text"].toString();
        else if (event == "end")
            end = e;
    }
    EXPECT_EQ(messages, view.Messages());
    EXPECT_EQ(end["x"].toInt(), field.Exec.ExecX);
    EXPECT_EQ(end["y"].toInt(), field.Exec.ExecY);
    EXPECT_EQ(end["heading"].toInt(), field.Exec.ExecHeading);
    EXPECT_FALSE(QImage(picture).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Listings, Vertorun,
    ::testing::Values(
        ListingCase{"Walk", {"ШАГ", "ШАГ", "ПОВОРОТ", "ПОВОРОТ", "ПОВОРОТ", "ПРЫЖОК"}, 0},
        ListingCase{"LoopToTheWall", {"ПОКА впереди НЕ стена", "НЦ", "   ШАГ", "КЦ", "ПОВОРОТ"}, 0},
        ListingCase{"IntoTheWall", {"ПОВОРОТ", "ШАГ"}, 1},
        ListingCase{"BranchNeverClosed", {"ЕСЛИ впереди стена", "   ТО", "       ШАГ"}, 1}),
    [](const ::testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

TEST(VertorunFile, RefusesWhatItCannotRead)
{
    TestApp();
    QString printed, errors;
    QTextStream out(&printed), err(&errors);
    EXPECT_EQ(RunVertorun({"/no/such/listing.txt"}, out, err), 2);
    EXPECT_EQ(RunVertorun({}, out, err), 2);
    EXPECT_EQ(RunVertorun({"a.txt", "--fast"}, out, err), 2);
}

}  // namespace
