// Writes every program's icon into a folder laid out like an icon theme:
//   draw_icons OUTPUT_DIR SIZE...
// gives OUTPUT_DIR/scalable/apps/PROGRAM.svg and OUTPUT_DIR/SIZExSIZE/apps/PROGRAM.png.
#include "packaging/icons/icon_art.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool writeSvg(const QString& folder, const QString& program)
{
    // Opening a file does not create its folder, so the whole path is made first; a folder that
    // already exists is no error.
    QDir().mkpath(folder);
    QFile file(folder + '/' + program + ".svg");
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(icon_art::iconSvg(icon_art::iconOf(program)).toUtf8()) >= 0;
}

bool writePng(const QString& folder, const QString& program, int size)
{
    QDir().mkpath(folder);
    return icon_art::renderIcon(icon_art::iconOf(program), size).save(folder + '/' + program + ".png", "PNG");
}

}  // namespace

// Handles one program at a time and stops at the first failure, leaving the files written before
// it in place. Returns 0 on success, 1 after a failed write or a bad size, 2 when no folder is
// given. With a folder but no sizes, only the SVG files are written.
int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_icons OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const QString& program : icon_art::programsWithIcons()) {
        bool written = writeSvg(root + "/scalable/apps", program);
        for (int i = 2; i < argc; ++i) {
            const int size = QString::fromLocal8Bit(argv[i]).toInt();
            // toInt gives 0 for text that is not a number, so the check on size rejects that too.
            // Both %1 marks take the same value: 48 gives 48x48.
            written = written && size > 0 &&
                      writePng(root + QStringLiteral("/%1x%1/apps").arg(size), program, size);
        }
        if (!written) {
            std::fprintf(stderr, "draw_icons: could not write the icons of %s into %s\n",
                         qPrintable(program), qPrintable(root));
            return 1;
        }
    }
    return 0;
}
