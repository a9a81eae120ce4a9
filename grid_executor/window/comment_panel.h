#pragma once
// The comment panel (`PanelComment`): a prompt and the field `EditComment` whose text goes into the
// listing as a comment line when the pupil presses Enter.

#include "grid_executor/window/choice_panel.h"

class QLabel;
class QLineEdit;

class CommentPanel : public ChoicePanel {
public:
    explicit CommentPanel(QWidget* parent);

    QLabel* const prompt;  // "Введите текст комментария:"
    QLineEdit* const EditComment;

    // The panel at `topLeft`, `width` × `height`, the prompt above the field (m: the window's unit).
    void Place(QPoint topLeft, int width, int height, int m, int labelHeight);
};
