#pragma once
// The texts the trainer's tools print of their own (help, tables, reports, faults) are written in
// English as ToolText::tr("...") and printed in Russian under a Russian locale. The context is the
// one vertorun's texts use too, so that a fault all tools report reads the same in each.

#include <QCoreApplication>

struct ToolText {
    Q_DECLARE_TR_FUNCTIONS(ToolText)
};
