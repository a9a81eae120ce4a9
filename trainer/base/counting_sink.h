#pragma once
// Passes every message on to another sink and counts the errors among them, for a caller that
// must know whether the routines it called found a fault.

#include "trainer/base/message_sink.h"

class CountingSink : public MessageSink {
public:
    explicit CountingSink(MessageSink& inner) : inner_(inner) {}

    int errors() const { return errors_; }

    void error(const QString& text) override
    {
        ++errors_;
        inner_.error(text);
    }
    void warning(const QString& text) override { inner_.warning(text); }
    void information(const QString& text) override { inner_.information(text); }
    bool askYesNo(const QString& text) override { return inner_.askYesNo(text); }

private:
    MessageSink& inner_;
    int errors_ = 0;
};
