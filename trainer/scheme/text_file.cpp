/*
 * Reads and writes text in bounded pieces. TextInput opens a file or bytes in memory,
 * DetectEncoding looks through the open device and puts its position back, and LineReader then
 * cuts the same device into lines, decoding each line by itself. The reader holds just a reference
 * to the device, so the device must be open first and outlive it. In the other direction
 * TextFileWriter gathers failures in one flag, and its Finish decides whether the new file takes
 * the name.
 */
#include "trainer/scheme/text_file.h"

#include "trainer/base/shared_folder_file.h"
#include "trainer/base/text_pos.h"

#include <QBuffer>
#include <QFileInfo>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Checks bytes for well-formed UTF-8 piece by piece: no overlong forms, no surrogates, nothing
// beyond U+10FFFF, no sequence cut short.
class Utf8Check {
public:
    // The state carries over from call to call, so a sequence split between two chunks is checked
    // as one.
    void Take(const QByteArray& bytes)
    {
        for (const char byte : bytes) {
            if (!valid_)
                return;
            take(static_cast<unsigned char>(byte));
        }
    }
    // Text that ends inside a sequence leaves pending_ above 0: it is not valid, yet not broken
    // either, since the next chunk could complete it.
    bool Valid() const { return valid_ && pending_ == 0; }
    bool Broken() const { return !valid_; }
    bool HoldsNonAscii() const { return nonAscii_; }

private:
    void take(unsigned char byte)
    {
        if (pending_ > 0) {
            // A lead byte may narrow the range of the first continuation byte; after that the
            // range is 80..BF again. E0 9F fails here because E0 asks for A0..BF, while E0 A0 80
            // passes.
            valid_ = byte >= low_ && byte <= high_;
            low_ = 0x80;
            high_ = 0xBF;
            --pending_;
            return;
        }
        if (byte < 0x80)
            return;
        nonAscii_ = true;
        // C0, C1, F5..FF and a continuation byte without a lead reach the last branch. The
        // narrowed ranges after E0 and F0 bar overlong forms, after ED surrogates, after F4 values
        // beyond the limit.
        if (byte >= 0xC2 && byte <= 0xDF)
            expect(1, 0x80, 0xBF);
        else if (byte == 0xE0)
            expect(2, 0xA0, 0xBF);
        else if (byte == 0xED)
            expect(2, 0x80, 0x9F);
        else if (byte >= 0xE1 && byte <= 0xEF)
            expect(2, 0x80, 0xBF);
        else if (byte == 0xF0)
            expect(3, 0x90, 0xBF);
        else if (byte >= 0xF1 && byte <= 0xF3)
            expect(3, 0x80, 0xBF);
        else if (byte == 0xF4)
            expect(3, 0x80, 0x8F);
        else
            valid_ = false;
    }
    // `count` continuation bytes follow; the first of them lies within low..high.
    void expect(int count, unsigned char low, unsigned char high)
    {
        pending_ = count;
        low_ = low;
        high_ = high;
    }

    bool valid_ = true;
    bool nonAscii_ = false;
    int pending_ = 0;
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

QStringDecoder decoderFor(TextEncoding encoding)
{
    // Stateless: every line is decoded on its own, so a line cut at the length limit spoils no other.
    return encoding == TextEncoding::Utf8
               ? QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless)
               : QStringDecoder("windows-1251", QStringConverter::Flag::Stateless);
}

}  // namespace

void ReadChunk(QIODevice& device, QByteArray& buffer)
{
    buffer.resize(ReadChunkBytes);
    // read gives -1 on an error; turned into 0, it leaves the buffer empty, which callers take for
    // the end.
    buffer.resize(std::max<qint64>(device.read(buffer.data(), ReadChunkBytes), 0));
}

TextEncoding DetectEncoding(QIODevice& device) { return DetectEncoding(device, nullptr); }

TextEncoding DetectEncoding(QIODevice& device, ByteSubstitution undo)
{
    if (device.isSequential())
        return TextEncoding::Windows1251;
    const qint64 start = device.pos();
    Utf8Check check;
    bool bom = false;
    bool first = true;
    QByteArray chunk;
    while (!check.Broken()) {
        ReadChunk(device, chunk);
        if (chunk.isEmpty())
            break;
        // Turned back before the mark and the sequences are looked for; the change is made in the
        // chunk, so the device's bytes stay as they are.
        if (undo)
            undo(chunk.data(), chunk.size());
        if (first && chunk.startsWith(Utf8Bom)) {
            bom = true;
            break;
        }
        first = false;
        check.Take(chunk);
    }
    device.seek(start);
    // Pure ASCII is valid UTF-8 too but goes to Windows-1251, which reads those bytes as the same
    // characters.
    return bom || (check.Valid() && check.HoldsNonAscii()) ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

TextInput::TextInput(std::unique_ptr<QIODevice> device, const QString& name, bool file)
    : device_(std::move(device)), file_(file), name_(name)
{
}

TextInput TextInput::File(const QString& fileName)
{
    return TextInput(std::make_unique<QFile>(fileName), fileName, true);
}

TextInput TextInput::Bytes(const QByteArray& bytes, const QString& name)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    return TextInput(std::move(buffer), name, false);
}

bool TextInput::openDevice()
{
    // The cast holds because file_ is true just for inputs made by File(), whose device is a
    // QFile; Bytes() makes a QBuffer.
    if (file_)
        return OpenRegularFile(name_, static_cast<QFile&>(*device_)) == FileRefusal::None;
    return device_->open(QIODevice::ReadOnly);
}

bool TextInput::Open(MessageSink& sink)
{
    if (openDevice())
        return true;
    sink.error("Невозможно найти файл\r" + name_ + " !" + "\r" + "\r" + "Убедитесь в правильности пути и имени файла.");
    return false;
}

bool TextInput::OpenNonEmpty(MessageSink& sink)
{
    if (!Open(sink))
        return false;
    if (!device_->atEnd())
        return true;
    sink.error("Пустой файл!\r" + name_);
    return false;
}

LineReader::LineReader(QIODevice& device) : LineReader(device, DetectEncoding(device))
{
}

LineReader::LineReader(QIODevice& device, TextEncoding encoding) : device_(device), decoder_(decoderFor(encoding))
{
    // peek leaves the position alone, so UTF-8 without a mark loses no bytes.
    if (encoding == TextEncoding::Utf8 && device_.peek(Utf8Bom.size()) == Utf8Bom)
        device_.skip(Utf8Bom.size());
}

std::optional<QString> LineReader::ReadLine()
{
    while (const std::optional<QByteArray> bytes = nextLineBytes()) {
        const QString line = text::Trim(decoder_.decode(*bytes));
        if (!line.isEmpty())
            return line;
    }
    return std::nullopt;
}

// The bytes of the next line up to its "\n", at most MaxLineBytes of them; nothing at the end.
std::optional<QByteArray> LineReader::nextLineBytes()
{
    QByteArray line;
    bool taken = false;
    for (;;) {
        if (chunkPos_ == chunk_.size()) {
            ReadChunk(device_, chunk_);
            chunkPos_ = 0;
            // A last line without "\n" has set taken and is still returned; after a final "\n"
            // nothing was taken and the reading ends.
            if (chunk_.isEmpty())
                return taken ? std::optional(line) : std::nullopt;
        }
        taken = true;
        const qsizetype newline = chunk_.indexOf('\n', chunkPos_);
        const qsizetype end = newline < 0 ? chunk_.size() : newline;
        // Once the line is full, 0 bytes are appended, but chunkPos_ still moves to the newline,
        // so the next call begins at the next line.
        line.append(chunk_.constData() + chunkPos_, std::min<qsizetype>(end - chunkPos_, MaxLineBytes - line.size()));
        chunkPos_ = newline < 0 ? end : newline + 1;
        if (newline >= 0)
            return line;
    }
}

TextFileWriter::TextFileWriter(const QString& fileName) : file_(fileName)
{
    ok_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void TextFileWriter::WriteLine(const QString& line)
{
    if (!ok_)
        return;
    const QByteArray bytes = encoder_.encode(line + QStringLiteral("\r\n"));
    // A short write counts as a failure, and the cleared flag makes later lines do nothing.
    ok_ = file_.write(bytes) == bytes.size();
}

bool TextFileWriter::Finish()
{
    // Not open means that the constructor could not open it or that Finish has already run.
    if (!file_.isOpen())
        return false;
    if (!ok_)
        file_.cancelWriting();
    // commit stands first so that it runs even when ok_ is false; after cancelWriting it discards
    // the new file and the old one stays.
    ok_ = file_.commit() && ok_;
    return ok_;
}

bool WriteTextFile(const QString& fileName, const QStringList& lines)
{
    TextFileWriter writer(fileName);
    for (const QString& line : lines)
        writer.WriteLine(line);
    return writer.Finish();
}

bool FileReadable(const QString& fileName)
{
    QFile file;
    return OpenRegularFile(fileName, file) == FileRefusal::None;
}

bool ConfirmOverwrite(const QString& fileName, MessageSink& sink)
{
    if (QFileInfo::exists(fileName))
        return sink.askYesNo(fileName + "\r" + "Файл уже существует." + "\r" + "\r" + "Заменить его?");
    QFile(fileName).open(QIODevice::WriteOnly);
    return true;
}
