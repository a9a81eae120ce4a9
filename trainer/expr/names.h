#pragma once
// The rule for the names the pupil gives to variables, tables, procedures and loops, and the
// splitting of a declaration text into its integer and real parts.

#include "trainer/base/message_sink.h"

#include <QString>
#include <functional>
#include <optional>

constexpr int MaxNameLength = 8;

// A name starts with a Latin letter or "_" and goes on with those and digits.
inline bool IsNameStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
inline bool IsNameChar(QChar c) { return IsNameStart(c) || (c >= u'0' && c <= u'9'); }
// А..я, the letters of codes 192..255 in the Windows-1251 code page.
inline bool IsRussianLetter(QChar c) { return c >= u'\x0410' && c <= u'\x044F'; }

// What a name is for; the word for it is put into the messages.
enum class NameKind { Variable = 1, Table = 2, Procedure = 3, Loop = 4 };

// The name trimmed, and cut to 8 characters after a warning when it was longer; a name that breaks
// the rule is reported and gives nothing.
std::optional<QString> CheckName(const QString& name, NameKind kind, MessageSink& sink);
// Whether `name` keeps the rule as it stands: CheckName hands such a name back as it is, silently.
bool KeepsNameRule(QStringView name);

// A comma list of variable names; when all pass, `list` comes back as the names joined by ", ".
bool CheckNameList(QString& list, MessageSink& sink);

struct TypedLists {
    QString IntList;   // after "Цел " up to "Вещ " or the end
    QString RealList;  // after "Вещ " to the end
};

// Each list trimmed and without one final ";". The integer part stands before the real part:
// when "Вещ " comes first, the integer list is empty and the real list runs to the end.
TypedLists SplitTypedLists(const QString& text);

// The words a list of table declarations is reported with: "таблицы" and "таблиц" for declared
// tables, "массива" and "массивов" for table parameters.
struct DeclarationWords {
    const char* One;
    const char* Many;
};

// Walks a list of declarations each ending in "]" and separated by "," or ";", handing each to
// `declare` with its "]"; the first fault, the list's own or one `declare` reports, ends the walk.
bool ForEachDeclaration(const QString& list, DeclarationWords words, MessageSink& sink,
                        const std::function<bool(const QString&)>& declare);
