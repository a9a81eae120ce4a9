#pragma once
// The two small windows of a lesson, in the look of the trainer's dialogs: the pupil's name with
// the mark they work for, asked before the lesson begins; and the lesson's message window, which
// shows one message of the lesson (a check, a pace warning, the end of the time, the mark) until
// the pupil presses OK. Both are shown through WindowServices::showModal, so a test answers them.

#include "trainer/run/lesson.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TPupilDlg : public QDialog {
public:
    // `marks` in the order the task file gives its blocks; the first is chosen at first.
    TPupilDlg(const QString& taskFile, const std::vector<int>& marks, const QString& pupil, QWidget* parent = nullptr);

    QLineEdit* EditPupil = nullptr;
    QComboBox* MarkBox = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    QString Pupil() const;
    int Mark() const;
};

// The window's caption for a message of that kind.
QString NoticeCaption(NoticeKind kind);

class TLessonMessageDlg : public QDialog {
public:
    TLessonMessageDlg(const LessonNotice& notice, QWidget* parent = nullptr);

    QLabel* MessageLabel = nullptr;
    QPushButton* OKBtn = nullptr;
};
