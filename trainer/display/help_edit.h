#pragma once
// The information and problem fields are rich-text edits; these write the formatted paragraphs of
// the guidance texts into one.

#include "trainer/display/guidance_texts.h"

class QTextEdit;

// Replaces the edit's text by the field's paragraphs.
void ShowHelpField(QTextEdit& edit, const HelpField& field);
