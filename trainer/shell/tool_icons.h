#pragma once
// The glyphs of the tool buttons, drawn at start-up: the editing buttons, the run buttons and one
// small flowchart symbol per block kind.

#include <QIcon>

enum class ToolGlyph {
    Delete, Edit, Run, NextBlock, ToEnd, Abort,
    Begin, ProcBegin, VarDecl, TableDecl, Input, Output, Assign, Fork, Loop, Call,
};

QIcon ToolIcon(ToolGlyph glyph);
