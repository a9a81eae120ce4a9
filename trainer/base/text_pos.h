#pragma once
// Text helpers with 1-based character positions, as the algorithms of the trainer count them.
// Out-of-range positions and counts are clamped, never undefined.

#include <QString>

namespace text {

// Position of the first occurrence of `sub` in `s` at or after `from`, or 0.
inline int Pos(const QString& sub, const QString& s, int from = 1)
{
    if (from < 1)
        from = 1;
    if (from > s.size() + 1)
        return 0;
    return int(s.indexOf(sub, from - 1)) + 1;
}

// `count` characters of `s` from position `index` on.
inline QString Copy(const QString& s, int index, int count)
{
    if (index < 1) {
        count += index - 1;
        index = 1;
    }
    if (count <= 0 || index > s.size())
        return QString();
    return s.mid(index - 1, count);
}

// Everything of `s` from position `index` to the end.
inline QString CopyFrom(const QString& s, int index) { return Copy(s, index, int(s.size())); }

// Removes `count` characters from position `index` on.
inline void Delete(QString& s, int index, int count)
{
    if (index < 1) {
        count += index - 1;
        index = 1;
    }
    if (count <= 0 || index > s.size())
        return;
    s.remove(index - 1, count);
}

// Character at position `index`, or a null character outside the text.
inline QChar At(const QString& s, int index)
{
    return index >= 1 && index <= s.size() ? s[index - 1] : QChar();
}

// Trimming removes characters of code 32 or less, like the trim of the platform the texts come from.
inline QString TrimLeft(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i].unicode() <= 32)
        ++i;
    return s.mid(i);
}

inline QString TrimRight(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s[n - 1].unicode() <= 32)
        --n;
    return s.left(n);
}

inline QString Trim(const QString& s) { return TrimRight(TrimLeft(s)); }

// The same trimming of a view, copying nothing.
inline QStringView Trimmed(QStringView s)
{
    while (!s.isEmpty() && s.front().unicode() <= 32)
        s = s.sliced(1);
    while (!s.isEmpty() && s.back().unicode() <= 32)
        s.chop(1);
    return s;
}

}  // namespace text
