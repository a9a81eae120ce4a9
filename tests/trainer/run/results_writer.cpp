// Writes results from a process of its own, as a pupil's lesson does, once the file GO exists:
//   lesson_results_writer shared FILE ID COUNT GO          COUNT lines appended to FILE
//   lesson_results_writer lesson FOLDER PUPIL ID COUNT GO  a results file of its own, COUNT lines,
//                                                         and the scheme of question 1 beside it
// Each line names the writer ID (as its variant) and its number (as its checks), so that the test
// can tell what is lost.
#include "trainer/run/lesson_results.h"

#include <QFileInfo>
#include <QThread>

namespace {

bool WaitForStart(const QString& go)
{
    for (int i = 0; i < 1000 && !QFileInfo::exists(go); ++i)
        QThread::msleep(10);
    return QFileInfo::exists(go);
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool shared = arguments.size() == 5 && arguments[0] == "shared";
    const bool lesson = arguments.size() == 6 && arguments[0] == "lesson";
    if ((!shared && !lesson) || !WaitForStart(arguments.last()))
        return 2;
    const int id = arguments[shared ? 2 : 3].toInt();
    const int count = arguments[shared ? 3 : 4].toInt();
    if (shared) {
        // Long lines, so that a write that was not one would show.
        const QByteArray padding(300, char('a' + id % 26));
        for (int n = 1; n <= count; ++n)
            if (!AppendToFile(arguments[1], QByteArray::number(id) + "," + QByteArray::number(n) + "," + padding + "\n"))
                return 1;
        return 0;
    }
    const QDateTime start(QDate(2024, 5, 14), QTime(10, 0));
    std::optional<ResultsFile> file = ResultsFile::Create(QDir(arguments[1]), arguments[2], start);
    if (!file || !file->SaveScheme(1, "#LastBlRow = 1\r\n#Writer = " + QByteArray::number(id) + "\r\n"))
        return 1;
    for (int n = 1; n <= count; ++n)
        if (!file->Append({start, arguments[2], start, "урок.prb", 5, 1, 9, 5, id, Answer::Correct, 1, 1, n, n}))
            return 1;
    return 0;
}
