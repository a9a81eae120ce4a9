/*
 * Prints messages as they arrive and keeps them in the recorded list. Errors, warnings,
 * information and questions all pass through show, which asks place_ for the position at that
 * moment. A note is placed the same way but leaves the list alone.
 */
#include "trainer/tools/tool_sink.h"

#include "trainer/base/tool_text.h"

QString MessageKindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return "error";
    case MessageKind::Warning:
        return "warning";
    case MessageKind::Information:
        return "information";
    case MessageKind::Question:
        return "question";
    }
    return QString();
}

QString MessageKindLabel(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return ToolText::tr("error");
    case MessageKind::Warning:
        return ToolText::tr("warning");
    case MessageKind::Information:
        return ToolText::tr("information");
    case MessageKind::Question:
        return ToolText::tr("question");
    }
    return QString();
}

// Line breaks and runs of blanks shrink to one blank and the ends are trimmed: "A\r\r B" gives "A
// B".
QString OneLine(const QString& text) { return QString(text).replace('\r', ' ').simplified(); }

QString FormatToolMessage(MessageKind kind, const QString& text, const QString& place)
{
    return FormatToolMessage(MessageKindLabel(kind), text, place);
}

QString FormatToolMessage(const QString& kindName, const QString& text, const QString& place)
{
    QString shown = text;
    // An error "a\rb" at "t.prb:3" prints as "t.prb:3: error: a" and, below it, "b" after four
    // blanks.
    shown.replace('\r', "\n    ");
    const QString prefix = place.isEmpty() ? QString() : place + ": ";
    return prefix + kindName + ": " + shown;
}

void ToolSink::show(MessageKind kind, const QString& text)
{
    // The record keeps the box's own text, "\r" included and without the place.
    messages.push_back({kind, text});
    // Calling an empty std::function throws, so a sink without a place callback passes an empty
    // place.
    out_ << FormatToolMessage(kind, text, place_ ? place_() : QString()) << '\n';
    out_.flush();
}

bool ToolSink::askYesNo(const QString& text)
{
    show(MessageKind::Question, text);
    out_ << "    -> " << ToolText::tr("yes") << '\n';
    return true;
}

void ToolSink::note(const QString& text)
{
    const QString place = place_ ? place_() : QString();
    out_ << (place.isEmpty() ? QString() : place + ": ") << text << '\n';
    out_.flush();
}
