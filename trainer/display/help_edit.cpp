/*
 * Rebuilds a rich-text edit from a list of formatted paragraphs: the old text is cleared, then
 * each paragraph is added at the end as one text block holding its runs.
 */
#include "trainer/display/help_edit.h"

#include "trainer/display/trainer_fonts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

QTextCharFormat RunFormat(const TextRun& run)
{
    QTextCharFormat format;
    format.setFont(TrainerFont(run.Family, run.Points, run.Bold, run.Underline));
    format.setForeground(run.Colour);
    return format;
}

// Appends the paragraph; the first paragraph of an emptied edit takes its empty first block.
void WriteParagraph(QTextEdit& edit, const HelpParagraph& paragraph, bool firstOfField)
{
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setLeftMargin(paragraph.RestIndent);
    // Qt counts the text indent from the left margin, hence the difference: FirstIndent 0 with
    // RestIndent 30 gives margin 30 and indent -30, a hanging paragraph.
    block.setTextIndent(paragraph.FirstIndent - paragraph.RestIndent);
    if (firstOfField)
        cursor.setBlockFormat(block);
    else
        cursor.insertBlock(block);
    for (const TextRun& run : paragraph.Runs)
        cursor.insertText(run.Text, RunFormat(run));
    edit.setTextCursor(cursor);
}

}  // namespace

void ShowHelpField(QTextEdit& edit, const HelpField& field)
{
    edit.clear();
    for (qsizetype i = 0; i < field.Paragraphs.size(); ++i)
        WriteParagraph(edit, field.Paragraphs[i], i == 0);
}
