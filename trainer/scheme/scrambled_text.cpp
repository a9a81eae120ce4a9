#include "trainer/scheme/scrambled_text.h"

#include "trainer/base/shared_folder_file.h"
#include "trainer/scheme/text_file.h"

#include <QFile>
#include <QSaveFile>
#include <array>

namespace {

constexpr int FirstScrambled = 32;
constexpr int ScrambledCount = 256 - FirstScrambled;

// The codes 32..255 are visited in the order 32 + (Stride * i + Offset) mod 224, and each two codes
// visited one after the other are exchanged. Stride is prime to 224, so every code is visited once:
// the table pairs all 224 codes, and a substitution made of exchanged pairs is its own inverse.
constexpr int Stride = 97;
constexpr int Offset = 45;

constexpr std::array<unsigned char, 256> MakeSubstitution()
{
    std::array<unsigned char, 256> table{};
    for (int code = 0; code < 256; ++code)
        table[code] = static_cast<unsigned char>(code);
    for (int i = 0; i < ScrambledCount; i += 2) {
        const int a = FirstScrambled + (Stride * i + Offset) % ScrambledCount;
        const int b = FirstScrambled + (Stride * (i + 1) + Offset) % ScrambledCount;
        table[a] = static_cast<unsigned char>(b);
        table[b] = static_cast<unsigned char>(a);
    }
    return table;
}

constexpr std::array<unsigned char, 256> Substitution = MakeSubstitution();

constexpr bool IsOwnInverse()
{
    for (int code = 0; code < 256; ++code)
        if (Substitution[Substitution[code]] != code)
            return false;
    return true;
}
static_assert(IsOwnInverse(), "the substitution of scrambled files must undo itself");

}  // namespace

unsigned char ScrambleByte(unsigned char byte) { return Substitution[byte]; }

void ScrambleBytes(char* data, qint64 size)
{
    for (qint64 i = 0; i < size; ++i)
        data[i] = static_cast<char>(ScrambleByte(static_cast<unsigned char>(data[i])));
}

QString ScrambleFile(const QString& source, const QString& target)
{
    QFile in;
    if (const FileRefusal refusal = OpenRegularFile(source, in); refusal != FileRefusal::None)
        return "cannot read " + source + ": " + FileRefusalText(refusal, AnySize);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return "cannot write " + target + ": " + out.errorString();
    QByteArray chunk;
    for (;;) {
        ReadChunk(in, chunk);
        if (chunk.isEmpty())
            break;
        ScrambleBytes(chunk.data(), chunk.size());
        if (out.write(chunk) != chunk.size())
            return "cannot write " + target + ": " + out.errorString();
    }
    if (in.error() != QFileDevice::NoError)
        return "cannot read " + source + ": " + in.errorString();
    if (!out.commit())
        return "cannot write " + target + ": " + out.errorString();
    return QString();
}
