// Writes the sample lessons and their table files into a folder:
//   make_sample_lessons FOLDER
// FOLDER gets each lesson's task file, the folder "Arrays" with the table files and the setting of
// the results folder, "flowlesson.ini"; the files in samples/lessons are what it writes, and a test
// keeps them so.
#include "samples/sample_lessons.h"
#include "trainer/base/message_sink.h"
#include "trainer/scheme/free_scheme_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTextStream>

namespace {

// What went wrong, on the error output.
int Failed(const QString& what, const RecordingSink& sink)
{
    QTextStream err(stderr);
    err << "make_sample_lessons: " << what << '\n';
    for (const RecordedMessage& message : sink.messages)
        err << "    " << QString(message.text).replace('\r', ' ') << '\n';
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: make_sample_lessons FOLDER\n";
        return 2;
    }
    const QDir folder(arguments[1]);
    RecordingSink sink;
    for (const SampleLesson& lesson : SampleLessons()) {
        const std::optional<QStringList> lines = TaskFileLines(lesson, sink);
        if (!lines)
            return Failed(lesson.FileName + ": a scheme does not fit the grid", sink);
        if (!SaveTextFile(folder.filePath(lesson.FileName), *lines))
            return Failed(lesson.FileName + ": could not be written", sink);
    }
    QSaveFile setting(folder.filePath("flowlesson.ini"));
    if (!setting.open(QIODevice::WriteOnly) || setting.write(SampleLessonSetting()) < 0 || !setting.commit())
        return Failed("flowlesson.ini: could not be written", sink);
    if (!folder.mkpath("Arrays"))
        return Failed(folder.filePath("Arrays") + ": could not be made", sink);
    for (const SampleTable& table : SampleTables())
        if (!SaveTextFile(folder.filePath("Arrays/" + table.FileName), TableFileLines(table)))
            return Failed(table.FileName + ": could not be written", sink);
    return 0;
}
