#pragma once
// The information and problem fields are rich-text edits; these write the formatted paragraphs of
// the guidance texts into one.

#include "trainer/display/guidance_texts.h"

class QTextEdit;

// The font of the selection (or of what is typed next): Times New Roman, bold, `size`.
void SetHelpFont(QTextEdit& edit, int size);
void AddHelpLine(QTextEdit& edit, const QString& text);
void AddIndentedLine(QTextEdit& edit, int indent, const QString& text);
void AddParagraph(QTextEdit& edit, const HelpParagraph& paragraph);
// Replaces the edit's text by the field's paragraphs.
void ShowHelpField(QTextEdit& edit, const HelpField& field);
