#pragma once
// Every message box of the trainer goes through one sink: the main window shows real boxes,
// tests and headless tools record what would have been shown.

#include <QString>
#include <vector>

enum class MessageKind { Error, Warning, Information, Question };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void error(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void information(const QString& text) = 0;
    // A warning with the buttons Yes and No; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
};

struct RecordedMessage {
    MessageKind kind;
    QString text;
    bool operator==(const RecordedMessage&) const = default;
};

// Keeps every message in order; questions are answered with `answer`.
class RecordingSink : public MessageSink {
public:
    std::vector<RecordedMessage> messages;
    bool answer = true;

    void error(const QString& text) override { messages.push_back({MessageKind::Error, text}); }
    void warning(const QString& text) override { messages.push_back({MessageKind::Warning, text}); }
    void information(const QString& text) override { messages.push_back({MessageKind::Information, text}); }
    bool askYesNo(const QString& text) override
    {
        messages.push_back({MessageKind::Question, text});
        return answer;
    }

    // The text of the only message, or an empty string when there were none or several.
    QString single() const { return messages.size() == 1 ? messages.front().text : QString(); }
    void clear() { messages.clear(); }
};
