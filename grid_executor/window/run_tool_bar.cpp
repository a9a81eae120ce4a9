/*
 * Fills a raised frame with an icon tool bar: the pictures are drawn once, then one local helper
 * turns each into a hinted button. The constructor stores the buttons in the public fields but
 * connects nothing, so a click has no effect until the window connects it.
 */
#include "grid_executor/window/run_tool_bar.h"

#include "grid_executor/window/controls.h"
#include "grid_executor/window/window_pictures.h"

#include <QToolBar>
#include <QToolButton>

RunToolBar::RunToolBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ToolBarFrame"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    QToolBar* toolBar = Named(new QToolBar(this), "ToolBarAlg");
    toolBar->setIconSize(QSize(PictureSize, PictureSize));
    toolBar->setMovable(false);
    // The bar is positioned by hand, without a layout: 30 - 4 = 26 high from y = 2, which leaves
    // two pixels of the frame visible above and below.
    toolBar->setGeometry(2, 2, 200, Height - 4);
    const std::array<QImage, 4> images = MakeToolBarImages();
    // `image` indexes the pictures from the left, and the order of the calls is the order on the
    // bar.
    const auto addButton = [&](const char* name, int image, const QString& hint) {
        QToolButton* button = Named(new QToolButton(toolBar), name);
        button->setIcon(QIcon(QPixmap::fromImage(images[image])));
        SetHint(button, hint, SplitHint(hint).brief);
        toolBar->addWidget(button);
        return button;
    };
    FixToolButtonDo = addButton("FixToolButtonDo", 0,
                                QStringLiteral("Выполнять медленно | Исполнять алгоритм с малой скоростью"));
    toolBar->addSeparator();
    FixToolButtonQuick = addButton("FixToolButtonQuick", 1,
                                   QStringLiteral("Выполнять быстро | Исполнять алгоритм со средней скоростью"));
    FixToolButtonResult = addButton("FixToolButtonResult", 2,
                                    QStringLiteral("Выполнять очень быстро | Исполнять алгоритм с высокой скоростью"));
    toolBar->addSeparator();
    FixToolButtonStop = addButton("FixToolButtonStop", 3, QStringLiteral("Прервать выполнение"));
    toolBar->addSeparator();
}
