#pragma once
// The messages of the trainer shown in modal message boxes over a window.

#include "trainer/base/message_sink.h"

class QWidget;

class MessageBoxSink : public MessageSink {
public:
    explicit MessageBoxSink(QWidget* parent = nullptr) : parent_(parent) {}

    void error(const QString& text) override;
    void warning(const QString& text) override;
    void information(const QString& text) override;
    bool askYesNo(const QString& text) override;

private:
    QWidget* parent_;
};
