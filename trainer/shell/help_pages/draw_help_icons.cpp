// Draws the glyphs of the palette and the tool bar into PNG files for the help pages, with the
// windows' own drawing code:  draw_help_icons FOLDER
#include "trainer/shell/tool_icons.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>
#include <utility>

// Returns 2 for a wrong call, 1 when the folder or a file cannot be made, and 0 when every icon is
// written.
int main(int argc, char* argv[])
{
    // Qt reads this variable when the application object is built, so it must be set before that.
    // The offscreen platform needs no display; a value already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: draw_help_icons FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const std::pair<ToolGlyph, const char*> icons[] = {
        {ToolGlyph::Delete, "delete"},   {ToolGlyph::Edit, "edit"},         {ToolGlyph::Run, "run"},
        {ToolGlyph::NextBlock, "next_block"}, {ToolGlyph::ToEnd, "to_end"}, {ToolGlyph::Abort, "abort"},
        {ToolGlyph::Begin, "begin"},     {ToolGlyph::ProcBegin, "proc_begin"}, {ToolGlyph::VarDecl, "var_decl"},
        {ToolGlyph::TableDecl, "table_decl"}, {ToolGlyph::Input, "input"},  {ToolGlyph::Output, "output"},
        {ToolGlyph::Assign, "assign"},   {ToolGlyph::Fork, "fork"},         {ToolGlyph::Loop, "loop"},
        {ToolGlyph::Call, "call"},
    };
    // Creates the folder itself with any missing parents, and also succeeds if it already exists.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (const auto& [glyph, name] : icons) {
        const QString file = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        // The .png suffix selects the format. The first failure ends the run, leaving the icons
        // already written.
        if (!ToolIcon(glyph).pixmap(24, 24).save(file)) {
            std::fprintf(stderr, "draw_help_icons: %s could not be written\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
