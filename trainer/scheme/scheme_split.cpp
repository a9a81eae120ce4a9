#include "trainer/scheme/scheme_split.h"

#include "trainer/base/capacity_message.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/work_files.h"

#include <QFile>
#include <QStringList>

SchemeSection CopySchemeSection(LineReader& source, const QString& targetFile, const QString& carry,
                                MessageSink& sink)
{
    SchemeSection section;
    QStringList lines;
    if (!carry.isEmpty()) {
        lines << carry;
    } else {
        const std::optional<QString> first = source.ReadLine();
        if (!first || !first->startsWith('#')) {
            WriteTextFile(targetFile, lines);
            return section;
        }
        lines << *first;
    }

    const std::optional<QString> second = source.ReadLine();
    if (!second || !second->startsWith('#')) {
        sink.error("Ошибка в записи файла заданий\rОтсутствует число столбцов правильной \rсхемы алгоритма.");
        WriteTextFile(targetFile, lines);
        return section;
    }
    lines << *second;
    section.SchemePresent = true;

    while (const std::optional<QString> line = source.ReadLine()) {
        if (line->startsWith('!') || line->startsWith('%'))
            break;
        if (line->startsWith('#')) {
            section.More = true;
            section.Carry = *line;
            break;
        }
        if (section.FirstRow.isNull())
            section.FirstRow = *line;
        lines << *line;
    }
    // A scheme that could not be written is as good as none.
    if (!WriteTextFile(targetFile, lines))
        return SchemeSection{};
    return section;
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

bool SplitSchemeFile(const QString& sourceFile, const QString& mainFile, const QDir& procFolder,
                     SchemeState& scheme, MessageSink& sink)
{
    QFile file(sourceFile);
    if (!OpenInputFile(file, sink))
        return false;
    if (file.atEnd())
        return false;
    LineReader reader(file);
    return SplitSchemes(reader, mainFile, procFolder, scheme, sink);
}
