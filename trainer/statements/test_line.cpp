/*
 * Turns one line of test data, inputs and outputs parted by "->", into two sets of typed
 * variables, vectors and matrices. Each side is cut at semicolons and each item at its first "=";
 * a leading "$" sends the item to the table path, which loads the values from a file in the given
 * folder, and other items carry their value in the line. The first fault stops the reading, and
 * items stored before it stay in the set, so the stores are to be used only after a true result.
 */
#include "trainer/statements/test_line.h"

#include "trainer/expr/names.h"
#include "trainer/base/number_format.h"
#include "trainer/expr/number_text.h"
#include "trainer/base/text_pos.h"
#include "trainer/base/capacity_message.h"
#include "trainer/base/sized_name.h"
#include "trainer/scheme/table_file.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace {

// "(цел)" or "(вещ)", as a type code.
std::optional<std::uint8_t> TypeOf(const QString& written)
{
    const QString type = text::Trim(written);
    // The brackets belong to the text compared, and only blanks outside them are trimmed: "( цел)"
    // is no type.
    if (type == QString::fromUtf8("(цел)"))
        return TypeInt;
    if (type == QString::fromUtf8("(вещ)"))
        return TypeReal;
    return std::nullopt;
}

// A size as a whole number from 1 to `limit`. It reports nothing itself; a refused size reaches
// the pupil through the message for the whole side.
std::optional<int> SizeOf(const QString& written, int limit)
{
    const NumberText<std::int32_t> size = ScanIntText(text::Trim(written));
    if (size.ErrorPos != 0 || size.Value < 1 || size.Value > limit)
        return std::nullopt;
    return size.Value;
}

// A file name from a test line must name a file in the array folder itself.
bool StaysInFolder(const QString& fileName)
{
    // The test for ".." looks at the whole name, so "a..txt" is refused too, although it names no
    // parent folder.
    return !fileName.isEmpty() && !fileName.contains('/') && !fileName.contains('\\') && !fileName.contains("..") &&
           !fileName.contains(':') && !QDir::isAbsolutePath(fileName);
}

// Reads the items of one side of a test line into one test set.
class TestListReader {
public:
    TestListReader(TestSet& set, const QDir& folder, MessageSink& sink) : set_(set), folder_(folder), sink_(sink) {}

    bool read(const QString& list)
    {
        if (list.isEmpty())
            return false;
        // Only the piece after the last semicolon may be blank. "N(цел) = 5;" therefore reads as
        // one item, while a doubled semicolon between two items leaves an empty piece that
        // readItem refuses.
        QStringList pieces = list.split(';');
        const QString last = text::Trim(pieces.takeLast());
        if (!last.isEmpty())
            pieces.append(last);
        for (const QString& piece : pieces)
            if (!readItem(piece))
                return false;
        return true;
    }

private:
    bool readItem(const QString& item)
    {
        const int equals = text::Pos("=", item);
        const QString nameSide = text::Trim(text::Copy(item, 1, equals - 1));
        // Positions count from 1 and 0 means not found, so this covers both a missing "=" and one
        // with nothing before it.
        if (equals <= 1 || nameSide.isEmpty())
            return false;
        const QString valueSide = text::Trim(text::CopyFrom(item, equals + 1));
        if (nameSide.startsWith('$'))
            return readTable(nameSide.mid(1), valueSide);
        return readScalar(nameSide, valueSide);
    }

    bool readScalar(const QString& nameSide, const QString& valueSide)
    {
        const int open = text::Pos("(", nameSide);
        const std::optional<QString> name =
            nameBeforeType(nameSide, open, NameKind::Variable, "Ошибка!\r\rНе задан тип переменной.");
        if (!name)
            return false;
        // Everything from the bracket to the "=" must be the type: for "N(цел)" the bracket is at
        // 2, giving the name "N" and the type "(цел)"; text after the closing bracket makes the
        // type wrong.
        const std::optional<std::uint8_t> type = TypeOf(text::CopyFrom(nameSide, open));
        if (!type) {
            sink_.error("Ошибка в записи типа переменной " + *name + " !");
            return false;
        }
        const NumberText<Real> value = ScanRealText(valueSide);
        StoreTables& values = set_.Values;
        // A name may stand once among the variables of a side. The inputs and outputs are separate
        // sets, so the same name can appear in both.
        if (value.ErrorPos != 0 || FindVar(values.Vars, values.VarCount, *name))
            return false;
        if (!roomFor(values.VarCount, MaxVars, "переменных"))
            return false;
        // Slots are filled from 1, so the count is raised first and the check for room must come
        // before it. A fraction given for an integer variable is rounded, not refused: 5.7 is
        // stored as 6.
        values.Vars[++values.VarCount] = VarElem{*name, *type, *type == TypeInt ? std::nearbyint(value.Value) : value.Value};
        return true;
    }

    bool readTable(const QString& nameSide, const QString& fileName)
    {
        const int open = text::Pos("(", nameSide);
        // The closing bracket is sought only after the opening one. In "A(цел)" they are at 2 and
        // 6, so the type is the 5 characters from 2, and the sizes begin at 7.
        const int close = open > 0 ? text::Pos(")", nameSide, open) : 0;
        const char* noType = "Ошибка!\r\rНе задан тип таблицы.";
        const std::optional<QString> name = nameBeforeType(nameSide, open, NameKind::Table, noType);
        if (!name)
            return false;
        // A missing "(" has already been reported by nameBeforeType, so here the "(" is present
        // but never closed.
        if (close == 0) {
            sink_.error(noType);
            return false;
        }
        const std::optional<std::uint8_t> type = TypeOf(text::Copy(nameSide, open, close - open + 1));
        if (!type) {
            sink_.error("Ошибка в записи типа таблицы!");
            return false;
        }
        const SizedName sizes = SplitSizedName(text::CopyFrom(nameSide, close + 1));
        if (!sizes.Closed) {
            sink_.error("Ощибка в записи размерностей таблицы!");
            return false;
        }
        if (!sizes.Matrix)
            return readVector(*name, *type, sizes.First, fileName);
        return readMatrix(*name, *type, sizes.First, sizes.Second, fileName);
    }

    // The checked name before the "(" of the type at `open`; nothing after reporting a missing type
    // (no "(") or a bad name.
    std::optional<QString> nameBeforeType(const QString& nameSide, int open, NameKind kind, const char* noTypeMessage)
    {
        if (open == 0) {
            sink_.error(noTypeMessage);
            return std::nullopt;
        }
        return CheckName(text::Copy(nameSide, 1, open - 1), kind, sink_);
    }

    bool readVector(const QString& name, std::uint8_t type, const QString& size, const QString& fileName)
    {
        StoreTables& values = set_.Values;
        const std::optional<int> len = SizeOf(size, MaxVectLen);
        if (!len || FindVect(values.Vects, values.VectCount, name))
            return false;
        // The name is checked before it is joined to the folder, since QDir::filePath returns an
        // absolute path unchanged and would then ignore the folder.
        if (!roomFor(values.VectCount, MaxVects, "векторов") || !fileAllowed(fileName))
            return false;
        VectElem vector{name, type, *len, {}};
        if (!ReadTableFile(folder_.filePath(fileName), vector, sink_))
            return false;
        // The count grows only once the file has been read, so a failed read leaves no half-filled
        // vector. The file name goes under the same index, which is how Description pairs the two.
        values.Vects[++values.VectCount] = vector;
        set_.VectFiles[values.VectCount] = fileName;
        return true;
    }

    bool readMatrix(const QString& name, std::uint8_t type, const QString& rowText, const QString& columnText,
                    const QString& fileName)
    {
        StoreTables& values = set_.Values;
        const std::optional<int> rows = SizeOf(rowText, MaxMatrDim);
        const std::optional<int> columns = SizeOf(columnText, MaxMatrDim);
        if (!rows || !columns || FindMatr(values.Matrs, values.MatrCount, name))
            return false;
        if (!roomFor(values.MatrCount, MaxMatrs, "матриц") || !fileAllowed(fileName))
            return false;
        // The sizes are narrowed to a byte, so MaxMatrDim must not exceed 255.
        MatrElem matrix{name, type, std::uint8_t(*rows), std::uint8_t(*columns), {}};
        if (!ReadTableFile(folder_.filePath(fileName), matrix, sink_))
            return false;
        values.Matrs[++values.MatrCount] = matrix;
        set_.MatrFiles[values.MatrCount] = fileName;
        return true;
    }

    bool roomFor(int count, int limit, const QString& what)
    {
        if (count < limit)
            return true;
        sink_.error(CapacityMessage(what, limit));
        return false;
    }

    bool fileAllowed(const QString& fileName)
    {
        if (StaysInFolder(fileName))
            return true;
        sink_.error("Ошибка!\r\rИмя файла таблицы  " + fileName + "  не должно\rсодержать пути: файлы таблиц\r"
                    "берутся только из папки таблиц.");
        return false;
    }

    TestSet& set_;
    const QDir& folder_;
    MessageSink& sink_;
};

// The task text shown for the inputs: variables with their values first, then vectors and matrices
// with their file names, whatever their order in the line.
QString Description(const TestSet& in)
{
    QString description = "Протестируйте схему с данными: ";
    const StoreTables& values = in.Values;
    for (int v = 1; v <= values.VarCount; ++v)
        description += values.Vars[v].Name + " = " + FormatGeneral(values.Vars[v].Value, 8) + ";  ";
    for (int t = 1; t <= values.VectCount; ++t)
        description += values.Vects[t].Name + " (из файла " + in.VectFiles[t] + ");  ";
    for (int t = 1; t <= values.MatrCount; ++t)
        description += values.Matrs[t].Name + " (из файла " + in.MatrFiles[t] + ");  ";
    // Each item ends in a semicolon and two blanks, and these three characters are cut before the
    // full stop. A side that was read holds at least one item, so the cut never reaches the
    // opening words.
    description.chop(3);
    return description + " .";
}

}  // namespace

bool ParseTestLine(const QString& line, const QDir& arrayFolder, TestStores& tests, MessageSink& sink)
{
    // Clearing first keeps results of an earlier line from mixing with this one, even when this
    // line is refused.
    tests = TestStores{};
    const QString trimmed = text::Trim(line);
    const int arrow = text::Pos("->", trimmed);
    // A line without an arrow is refused silently; a caller that wants a message for it must give
    // its own.
    if (arrow == 0)
        return false;
    const QString input = text::Trim(text::Copy(trimmed, 1, arrow - 1));
    // This message names the side at fault and follows any more exact one from the reader. For
    // faults the reader leaves unreported, such as a repeated name, it is the only one.
    if (!TestListReader(tests.In, arrayFolder, sink).read(input)) {
        sink.error("Ошибка в файле заданий.\r\rВходные данные\r" + input);
        return false;
    }
    // The arrow takes two characters: in "N(цел) = 5 -> S(цел) = 15" it is at 12, so the outputs
    // are taken from 14.
    const QString output = text::Trim(text::CopyFrom(trimmed, arrow + 2));
    if (!TestListReader(tests.Out, arrayFolder, sink).read(output)) {
        sink.error("Ошибка в файле заданий.\r\rВыходные данные\r" + output);
        return false;
    }
    tests.TestDescription = Description(tests.In);
    return true;
}
