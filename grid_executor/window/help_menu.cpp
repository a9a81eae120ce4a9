/*
 * Builds the help submenu from a table of object names, captions and texts, and connects each item
 * so that choosing it shows its text through the dialogs object.
 */
#include "grid_executor/window/help_menu.h"

#include "grid_executor/window/controls.h"
#include "grid_executor/window/help_texts.h"

#include <QMenu>

QMenu* MakeHelpMenu(QWidget* parent, WindowDialogs& dialogs)
{
    QMenu* menu = Named(new QMenu(parent), "NMainHelpMenu");
    const struct {
        const char* name;
        QString caption;
        const QString& text;
    } items[] = {
        {"NMainHelpCor", QStringLiteral("О ЦОРе"), help::AboutResource},
        {"NMainHelpVerto", QStringLiteral("ГрИс \"Шустрилка\""), help::AboutExecutor},
        {"NMainHelpUmk", QStringLiteral("УМК \"Шустрилка\""), help::AboutKit},
        {"NMainHelpHowTo", QStringLiteral("Как работать"), help::HowToWork},
    };
    for (const auto& item : items) {
        QAction* action = Named(menu->addAction(item.caption), item.name);
        // The text is copied because the table is local to this function; dialogs is held by
        // reference and must outlive the menu.
        QObject::connect(action, &QAction::triggered, menu, [&dialogs, text = item.text] { dialogs.Information(text); });
    }
    return menu;
}
