/*
 * Opens regular files within a size bound for reading and makes new files for writing, handing the
 * descriptor to a QFile. Reading passes the same check twice: on the path's stat, then on the
 * opened descriptor. A failed system call leaves its reason in errno, which is turned into a
 * refusal before another call can change it.
 */
#include "trainer/base/shared_folder_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileRefusal RefusalOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return FileRefusal::Missing;
    case ELOOP: return FileRefusal::LinkLoop;
    default: return FileRefusal::Unreadable;
    }
}

FileRefusal CheckStat(const struct stat& info, qint64 maxBytes)
{
    if (!S_ISREG(info.st_mode))
        return FileRefusal::NotRegular;
    // AnySize is -1, so it is ruled out first; compared as a bound it would refuse even an empty
    // file. A size equal to the bound passes.
    if (maxBytes != AnySize && info.st_size > maxBytes)
        return FileRefusal::TooLarge;
    return FileRefusal::None;
}

}  // namespace

QString FileRefusalText(FileRefusal refusal, qint64 maxBytes)
{
    switch (refusal) {
    case FileRefusal::None: return QString();
    case FileRefusal::Missing: return "no such file";
    case FileRefusal::LinkLoop: return "a loop of symbolic links";
    case FileRefusal::NotRegular: return "not a regular file";
    case FileRefusal::Unreadable: return "cannot be read";
    case FileRefusal::TooLarge: return "larger than " + QString::number(maxBytes) + " bytes";
    }
    return QString();
}

FileRefusal OpenRegularFile(const QString& fileName, QFile& file, qint64 maxBytes)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return RefusalOf(errno);
    if (const FileRefusal refusal = CheckStat(info, maxBytes); refusal != FileRefusal::None)
        return refusal;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return RefusalOf(errno);
    FileRefusal refusal = ::fstat(fd, &info) == 0 ? CheckStat(info, maxBytes) : FileRefusal::Unreadable;
    if (refusal == FileRefusal::None && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        refusal = FileRefusal::Unreadable;
    // After a successful open the QFile owns the descriptor and closes it; on a refusal it does
    // not, so the descriptor is closed here.
    if (refusal != FileRefusal::None)
        ::close(fd);
    return refusal;
}

bool CreateNewFile(const QString& fileName, QFile& file)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        return false;
    if (file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    // The close may have changed errno, which callers read after a false, so it is set last.
    errno = EIO;
    return false;
}
