#pragma once
// Text files of the trainer: Windows-1251, lines ended by CR LF (LF alone is read too).

#include "trainer/base/message_sink.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

// No line the programs write comes near this length; the rest of a longer line is skipped, so that
// any file is read in bounded memory.
constexpr qint64 MaxLineBytes = 1 << 20;

// Reads the lines of an open file, each trimmed; blank lines are skipped. It reads ahead, so once
// it has begun, every line of the file goes through it.
class LineReader {
public:
    explicit LineReader(QIODevice& device) : device_(device) {}

    // The next non-empty trimmed line, or nothing at the end of the file.
    std::optional<QString> ReadLine();

private:
    std::optional<QByteArray> nextLineBytes();

    QIODevice& device_;
    QStringDecoder decoder_{"windows-1251"};
    QByteArray chunk_;        // bytes read ahead
    qsizetype chunkPos_ = 0;  // the first of them not yet taken
};

// Creates or overwrites the file with `lines`; false when it cannot be written.
bool WriteTextFile(const QString& fileName, const QStringList& lines);

// Opens `file` for reading; a file that cannot be opened is reported.
bool OpenInputFile(QFile& file, MessageSink& sink);

// OpenInputFile, and an empty file is reported and refused as well.
bool OpenNonEmptyInputFile(QFile& file, MessageSink& sink);

// True when the file exists and can be opened for reading.
bool FileReadable(const QString& fileName);

// Before a file is replaced: asks whether an existing file may be replaced (true for Yes); a file
// that does not exist yet is created empty and may be written.
bool ConfirmOverwrite(const QString& fileName, MessageSink& sink);
