#include "apps/offscreen_drawing.h"

#include <QFile>

OffscreenDrawing::OffscreenDrawing()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime_ = std::make_unique<QTemporaryDir>();  // made for its owner alone, as Qt wants it
        if (runtime_->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_->path()));
    }
}
