#pragma once
// A multi-scheme text holds a main scheme followed by the schemes of its procedures, each beginning
// at its "#LastBlRow" line; it ends at its end or at a line beginning with "!" or "%". Splitting it
// writes each scheme into a file of its own and fills the procedure table.

#include "trainer/base/message_sink.h"
#include "trainer/scheme/scheme_state.h"
#include "trainer/scheme/text_file.h"

#include <QDir>
#include <QString>

struct SchemeSection {
    bool SchemePresent = false;  // both header lines were found
    bool More = false;           // another scheme follows
    QString Carry;               // its first line, already read
    QString FirstRow;            // the first row line of this scheme
};

// Copies one scheme into `targetFile`; `carry` is the "#" line that ended the previous section,
// empty for the first one. A scheme of more row lines than the grid holds is reported with its
// row count and refused (an empty section, which ends the splitting); its file keeps the headers
// and the first MaxBlRows rows.
SchemeSection CopySchemeSection(LineReader& source, const QString& targetFile, const QString& carry,
                                MessageSink& sink);

// Splits the text into `mainFile` and one file per procedure in `procFolder`, and fills ProcTable
// and ProcCount. Returns whether the main scheme was present. A fifth procedure is refused with a
// message; it and what follows are not copied.
bool SplitSchemes(LineReader& source, const QString& mainFile, const QDir& procFolder, SchemeState& scheme,
                  MessageSink& sink);

// SplitSchemes of a file or of bytes in memory; an empty one holds no scheme and is passed over
// silently.
bool SplitSchemeFile(TextInput input, const QString& mainFile, const QDir& procFolder, SchemeState& scheme,
                     MessageSink& sink);
inline bool SplitSchemeFile(const QString& sourceFile, const QString& mainFile, const QDir& procFolder,
                            SchemeState& scheme, MessageSink& sink)
{
    return SplitSchemeFile(TextInput::File(sourceFile), mainFile, procFolder, scheme, sink);
}
