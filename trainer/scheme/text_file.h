#pragma once
// Text files of the trainer. They are written in Windows-1251 with lines ended by CR LF. They are
// read as UTF-8 when they begin with its byte-order mark, or when they are valid UTF-8 and hold a
// character beyond ASCII (as editors on Linux save them); every other file is read as Windows-1251.
// Lines ended by LF alone are read too.

#include "trainer/base/message_sink.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <memory>
#include <optional>

// No line the programs write comes near this length; the rest of a longer line is skipped, so that
// any file is read in bounded memory.
constexpr qint64 MaxLineBytes = 1 << 20;

enum class TextEncoding { Windows1251, Utf8 };

// The encoding of the whole device by the rule above, found in one pass in bounded memory; the
// device is left where it was. A sequential device cannot be read twice and counts as Windows-1251.
TextEncoding DetectEncoding(QIODevice& device);
// The same over the bytes as `undo` turns them back (the substitution of a scrambled file).
using ByteSubstitution = void (*)(char* data, qint64 size);
TextEncoding DetectEncoding(QIODevice& device, ByteSubstitution undo);

// Where a reader takes its text from: a file by name, or bytes already in memory. Both are read
// through the same device by the same reading routine.
class TextInput {
public:
    static TextInput File(const QString& fileName);
    // `name` stands for the bytes in messages.
    static TextInput Bytes(const QByteArray& bytes, const QString& name = QString());

    // Opens the input; a file that cannot be opened is reported, and so is one that is not a
    // regular file (a FIFO, a device), which is never opened.
    bool Open(MessageSink& sink);
    // Open, and an empty input is reported and refused as well.
    bool OpenNonEmpty(MessageSink& sink);
    bool AtEnd() const { return device_->atEnd(); }
    QIODevice& Device() { return *device_; }

private:
    TextInput(std::unique_ptr<QIODevice> device, const QString& name, bool file);
    bool openDevice();

    std::unique_ptr<QIODevice> device_;
    bool file_ = false;  // the device is the QFile of the file named name_
    QString name_;  // the file name in messages
};

// Files are read in pieces of at most this many bytes, into one buffer reused from piece to piece:
// a short file costs one small buffer, a long one is read in bounded memory.
constexpr qint64 ReadChunkBytes = 4 * 1024;

// The next piece of the device in `buffer`; empty at the end or after a read error.
void ReadChunk(QIODevice& device, QByteArray& buffer);

// Reads the lines of an open device, each trimmed; blank lines are skipped. It reads ahead, so once
// it has begun, every line of the device goes through it.
class LineReader {
public:
    // The encoding is detected on the device (which must be open), or given for one that cannot
    // be read twice.
    explicit LineReader(QIODevice& device);
    LineReader(QIODevice& device, TextEncoding encoding);

    // The next non-empty trimmed line, or nothing at the end of the file.
    std::optional<QString> ReadLine();

private:
    std::optional<QByteArray> nextLineBytes();

    QIODevice& device_;
    QStringDecoder decoder_;
    QByteArray chunk_;        // bytes read ahead
    qsizetype chunkPos_ = 0;  // the first of them not yet taken
};

// Writes a text file line by line, so that a long text never has to be held in memory. The lines go
// to a new file that takes the name once all of them are written: a file is replaced whole or not
// at all, also when the program is ended half-way.
class TextFileWriter {
public:
    explicit TextFileWriter(const QString& fileName);

    void WriteLine(const QString& line);
    // Puts the file in place; false, with nothing replaced, when any of it could not be written.
    bool Finish();

private:
    QSaveFile file_;
    QStringEncoder encoder_{"windows-1251"};
    bool ok_ = false;
};

// Creates or overwrites the file with `lines`; false when it cannot be written.
bool WriteTextFile(const QString& fileName, const QStringList& lines);

// True when the file exists and can be opened for reading.
bool FileReadable(const QString& fileName);

// Before a file is replaced: asks whether an existing file may be replaced (true for Yes); a file
// that does not exist yet is created empty and may be written.
bool ConfirmOverwrite(const QString& fileName, MessageSink& sink);
