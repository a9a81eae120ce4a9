#include "trainer/scheme/scheme_split.h"

#include "trainer/base/capacity_message.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/work_files.h"

SchemeSection CopySchemeSection(LineReader& source, const QString& targetFile, const QString& carry,
                                MessageSink& sink)
{
    SchemeSection section;
    TextFileWriter target(targetFile);
    QString rowHeader = carry;
    if (rowHeader.isEmpty()) {
        const std::optional<QString> first = source.ReadLine();
        if (!first || !first->startsWith('#')) {
            target.Finish();
            return section;
        }
        rowHeader = *first;
    }
    target.WriteLine(rowHeader);

    const std::optional<QString> second = source.ReadLine();
    if (!second || !second->startsWith('#')) {
        sink.error("Ошибка в записи файла заданий\rОтсутствует число столбцов правильной \rсхемы алгоритма.");
        target.Finish();
        return section;
    }
    target.WriteLine(*second);
    section.SchemePresent = true;

    // The lines go straight to the file, and no more rows than a grid holds: any text is split in
    // bounded memory and leaves small files.
    qint64 rows = 0;
    while (const std::optional<QString> line = source.ReadLine()) {
        if (line->startsWith('!') || line->startsWith('%'))
            break;
        if (line->startsWith('#')) {
            section.More = true;
            section.Carry = *line;
            break;
        }
        if (++rows == 1)
            section.FirstRow = *line;
        if (rows <= MaxBlRows)
            target.WriteLine(*line);
    }
    const bool written = target.Finish();
    // A scheme of more rows than the grid holds is refused, and the splitting ends there.
    if (rows > MaxBlRows) {
        ReportOverfullScheme(rowHeader, rows, sink);
        return SchemeSection{};
    }
    // A scheme that could not be written is as good as none.
    return written ? section : SchemeSection{};
}

bool SplitSchemes(LineReader& source, const QString& mainFile, const QDir& procFolder, SchemeState& scheme,
                  MessageSink& sink)
{
    scheme.ProcCount = 0;
    scheme.ProcTable.fill(ProcElem{});
    SchemeSection section = CopySchemeSection(source, mainFile, QString(), sink);
    const bool mainPresent = section.SchemePresent;

    while (section.More) {
        if (scheme.ProcCount == MaxProcs) {
            sink.error(CapacityMessage("процедур", MaxProcs));
            break;
        }
        const int number = scheme.ProcCount + 1;
        ProcElem entry{ProcInternalName(number), ProcSchemeFile(procFolder, number), QString()};
        section = CopySchemeSection(source, entry.FileName, section.Carry, sink);
        // The procedure header is the text of the procedure-begin cell, the first of the first row.
        entry.Header = FirstCellText(section.FirstRow);
        // A scheme without a procedure header is no procedure; the splitting ends there.
        if (entry.Header.isEmpty())
            break;
        scheme.ProcTable[number] = entry;
        scheme.ProcCount = number;
    }
    return mainPresent;
}

bool SplitSchemeFile(TextInput input, const QString& mainFile, const QDir& procFolder, SchemeState& scheme,
                     MessageSink& sink)
{
    if (!input.Open(sink) || input.AtEnd())
        return false;
    LineReader reader(input.Device());
    return SplitSchemes(reader, mainFile, procFolder, scheme, sink);
}
