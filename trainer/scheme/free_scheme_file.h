#pragma once
// The file a pupil's own scheme is saved in: the main scheme, then the scheme of each procedure,
// each as the trainer writes a scheme, then the end line "!" after which the trainer's readers read
// nothing more, then each test-data line as a parameter line "#Test = " + line. So the trainer
// opens the file as any multi-scheme file, and the test lines travel with it.

#include "trainer/base/message_sink.h"
#include "trainer/scheme/scheme_grid.h"
#include "trainer/scheme/text_file.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The lines of the file: `schemes` holds the main scheme first.
QStringList FreeSchemeLines(const std::vector<SchemeGrid>& schemes, const QStringList& testLines);

// The values of the "#Test" parameter lines after the end line, in order.
QStringList ReadTestLines(TextInput input, MessageSink& sink);

// The bytes of a file of these lines as SaveTextFile writes them: Windows-1251, each line ended by
// CR LF.
QByteArray TextFileBytes(const QStringList& lines);

// Writes the lines into a new file beside `fileName` and renames it over the old file once all is
// written, so that a failed save leaves the old file as it was; false then.
bool SaveTextFile(const QString& fileName, const QStringList& lines);

// The first character of a block text or test line that the file cannot keep: a backslash (it
// separates the fields of a cell), a character below the blank (a line break among them), or one
// that Windows-1251 has no code for.
std::optional<QChar> UnwritableChar(const QString& text);
