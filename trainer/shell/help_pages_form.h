#pragma once
// The help window of the trainer's programs: the program's help pages in Russian, HTML files shipped
// with the package, in a window beside the main one that stays open while the pupil works.

#include <QStringList>
#include <QWidget>

class QTextBrowser;
class QToolButton;

// Where the help pages are looked for, in order: beside an installed program
// (bin/../share/school-algorithms/help), beside a program in its build folder (help/), and under
// the prefix the package installs into.
QStringList HelpPagesFolders(const QString& programFolder);

// The first of those folders that holds the contents page; empty when none does.
QString FindHelpPages(const QString& programFolder);

// The page a program opens with: its own page when the folder has one, else the contents page.
QString FirstHelpPage(const QString& folder, const QString& programName);

class THelpPagesForm : public QWidget {
public:
    // Shows `page` of `folder`; a folder without the pages says so in the window.
    THelpPagesForm(const QString& folder, const QString& page, QWidget* parent = nullptr);

    QTextBrowser* Browser;
    QToolButton *BackBtn, *ForwardBtn, *ContentsBtn;

    // Shows a page of the folder by its file name, as a link to it does.
    void ShowPage(const QString& page);

private:
    QString folder_;
};
