#pragma once
// The message sink of the command-line tools. Where a window would show a modal box, a tool
// records the message, prints it with where it came from, and goes on as the window would after
// OK; a yes/no question is answered Yes.

#include "trainer/base/message_sink.h"

#include <QString>
#include <QTextStream>
#include <functional>

// One message as a tool prints it: "PLACE: KIND: TEXT", the kind in the tools' language, each
// line break of the box ("\r") starting a new line indented by four blanks. Without a place the
// "PLACE: " is left out.
QString FormatToolMessage(MessageKind kind, const QString& text, const QString& place);
QString FormatToolMessage(const QString& kindName, const QString& text, const QString& place);

// A message box's text on one line, for a tool's one-line account of what went wrong.
QString OneLine(const QString& text);

// "error", "warning", "information" or "question": the names of the JSON records.
QString MessageKindName(MessageKind kind);
// The same in the tools' language, as the readable reports show them.
QString MessageKindLabel(MessageKind kind);

class ToolSink : public RecordingSink {
public:
    explicit ToolSink(QTextStream& out) : out_(out) {}

    // Says where the reading stands at each message, e.g. "task.prb:12"; empty for no place.
    void setPlace(std::function<QString()> place) { place_ = std::move(place); }

    void error(const QString& text) override { show(MessageKind::Error, text); }
    void warning(const QString& text) override { show(MessageKind::Warning, text); }
    void information(const QString& text) override { show(MessageKind::Information, text); }
    bool askYesNo(const QString& text) override;

    // A line of the tool's own report, placed like a message but not one.
    void note(const QString& text);

private:
    void show(MessageKind kind, const QString& text);

    QTextStream& out_;
    std::function<QString()> place_;
};
