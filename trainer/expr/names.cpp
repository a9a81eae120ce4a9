/*
 * Checks the names a pupil writes and cuts declaration texts into pieces for other parsers.
 * CheckName is the central rule: it reports a fault through the sink and hands back the name to
 * use, which may differ from the text given. The splitting functions work on 1-based positions and
 * leave the meaning of the pieces to their callers.
 */
#include "trainer/expr/names.h"

#include "trainer/base/text_pos.h"

#include <QStringList>

namespace {

QString KindWord(NameKind kind)
{
    switch (kind) {
    case NameKind::Variable: return "переменной";
    case NameKind::Table: return "массива";
    case NameKind::Procedure: return "процедуры";
    case NameKind::Loop: return "цикла";
    }
    return QString();
}

// Index of the first character that breaks the rule, or -1.
qsizetype FirstBadChar(QStringView name)
{
    // The first character has the stricter rule, since a digit may not start a name: «2x» gives 0
    // and «a-b» gives 1.
    for (qsizetype i = 0; i < name.size(); ++i)
        if (!(i == 0 ? IsNameStart(name[i]) : IsNameChar(name[i])))
            return i;
    return -1;
}

QString TrimmedWithoutFinalSemicolon(const QString& list)
{
    QString result = text::Trim(list);
    if (result.endsWith(';'))
        result.chop(1);
    return result;
}

}  // namespace

// Callers must go on with the returned name, not their own text: «Counter12» comes back as
// «Counter1», so long names that share their first eight characters become the same name.
std::optional<QString> CheckName(const QString& text, NameKind kind, MessageSink& sink)
{
    // The word goes into the messages only: a run checks the target of every assignment it executes.
    QString name = text::Trim(text);
    if (name.isEmpty()) {
        sink.error("Ошибка!\r\rНе задано имя " + KindWord(kind) + ".");
        return std::nullopt;
    }
    if (const qsizetype bad = FirstBadChar(name); bad >= 0) {
        // Many Cyrillic letters look just like Latin ones, so the message names the offending
        // letter.
        const QString hint = IsRussianLetter(name[bad]) ? " (русская буква " + QString(name[bad]) + ")" : QString();
        sink.error("Ошибка!\r\rСтрока  " + name + "  не является\rименем " + KindWord(kind) + hint + ".");
        return std::nullopt;
    }
    if (name.size() > MaxNameLength) {
        sink.warning("Слишком длинное имя !\r\rЧисло символов в имени " + KindWord(kind) +
                     "\rне длжно быть больше " + QString::number(MaxNameLength) + ".");
        name.truncate(MaxNameLength);
    }
    return name;
}

bool KeepsNameRule(QStringView name)
{
    return !name.isEmpty() && name.size() <= MaxNameLength && FirstBadChar(name) < 0;
}

// A blank list passes untouched, but an empty piece between commas fails as a missing name. On
// failure `list` keeps its old text.
bool CheckNameList(QString& list, MessageSink& sink)
{
    if (text::Trim(list).isEmpty())
        return true;
    QStringList names;
    for (const QString& name : list.split(',')) {
        const std::optional<QString> checked = CheckName(name, NameKind::Variable, sink);
        if (!checked)
            return false;
        names << *checked;
    }
    list = names.join(", ");
    return true;
}

TypedLists SplitTypedLists(const QString& text)
{
    const int intAt = text::Pos("Цел ", text);
    const int realAt = text::Pos("Вещ ", text);
    TypedLists lists;
    // For «Цел n; Вещ x» intAt is 1 and realAt is 8, so three characters are copied from position
    // 5, «n; », and trimming leaves «n». Each keyword with its blank takes four characters.
    if (intAt > 0 && (realAt == 0 || realAt > intAt)) {
        const int intEnd = realAt > 0 ? realAt : int(text.size()) + 1;
        lists.IntList = TrimmedWithoutFinalSemicolon(text::Copy(text, intAt + 4, intEnd - intAt - 4));
    }
    if (realAt > 0)
        lists.RealList = TrimmedWithoutFinalSemicolon(text::CopyFrom(text, realAt + 4));
    return lists;
}

bool ForEachDeclaration(const QString& list, DeclarationWords words, MessageSink& sink,
                        const std::function<bool(const QString&)>& declare)
{
    QString rest = text::Trim(list);
    while (!rest.isEmpty()) {
        const int close = text::Pos("]", rest);
        if (close == 0) {
            sink.error("Ошибка !\r\rСтрока " + rest + "не является\rописанием " + QString::fromUtf8(words.One) + ".");
            return false;
        }
        if (!declare(text::Copy(rest, 1, close)))
            return false;
        rest = text::Trim(text::CopyFrom(rest, close + 1));
        // The last declaration needs no separator; leaving here also keeps rest[0] from being read
        // on an empty text.
        if (rest.isEmpty())
            break;
        if (rest[0] != ',' && rest[0] != ';') {
            sink.error("Ошибка в записи разделителя " + QString::fromUtf8(words.Many) + "!");
            return false;
        }
        rest = text::Trim(rest.mid(1));
    }
    return true;
}
