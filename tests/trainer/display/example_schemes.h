#pragma once
// The worked example schemes are multi-scheme texts: like the programs, the tests, the viewer and
// the benchmark split one into its main scheme file and read that into a grid.

#include "trainer/base/message_sink.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/scheme_state.h"

#include <QDir>
#include <QTemporaryDir>

// The scheme of `fileName`; the messages, if any, land in `sink`.
inline SchemeState LoadExampleScheme(const QString& fileName, RecordingSink& sink)
{
    SchemeState scheme;
    QTemporaryDir dir;
    const QString main = dir.filePath(QStringLiteral("main.txt"));
    if (SplitSchemeFile(fileName, main, QDir(dir.path()), scheme, sink))
        ReadSchemeInto(main, scheme, sink);
    return scheme;
}
