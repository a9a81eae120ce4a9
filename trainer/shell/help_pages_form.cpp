/*
 * Finds the folder of help pages and shows them in a browser window with back, forward and
 * contents buttons. FindHelpPages picks the folder and FirstHelpPage the opening page, and the
 * window takes both as given. The constructor and the contents button go through ShowPage, which
 * checks that the file exists, while links and history are handled by the browser itself.
 */
#include "trainer/shell/help_pages_form.h"

#include "trainer/display/trainer_fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString ContentsPage = QStringLiteral("index.html");

QToolButton* MakeButton(QWidget* parent, const QString& caption)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setAccessibleName(caption);
    return button;
}

}  // namespace

QStringList HelpPagesFolders(const QString& programFolder)
{
    // From /opt/app/bin the first entry becomes /opt/app/share/school-algorithms/help once
    // cleanPath has resolved the "..". HELP_PAGES_INSTALLED must be a string literal supplied by
    // the build.
    const QDir program(programFolder);
    return {QDir::cleanPath(program.filePath(QStringLiteral("../share/school-algorithms/help"))),
            QDir::cleanPath(program.filePath(QStringLiteral("help"))), QStringLiteral(HELP_PAGES_INSTALLED)};
}

QString FindHelpPages(const QString& programFolder)
{
    // A folder counts only if index.html is in it, so an empty help folder does not hide a later
    // one.
    for (const QString& folder : HelpPagesFolders(programFolder))
        if (QFileInfo(QDir(folder).filePath(ContentsPage)).isFile())
            return folder;
    return QString();
}

QString FirstHelpPage(const QString& folder, const QString& programName)
{
    const QString own = programName + QStringLiteral(".html");
    return QFileInfo(QDir(folder).filePath(own)).isFile() ? own : ContentsPage;
}

THelpPagesForm::THelpPagesForm(const QString& folder, const QString& page, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(folder)
{
    setWindowTitle(QStringLiteral("Справка"));
    // Closing frees the window, so an owner must hold it by a pointer that notices, as a QPointer
    // does.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 600);

    BackBtn = MakeButton(this, QStringLiteral("< Назад"));
    ForwardBtn = MakeButton(this, QStringLiteral("Вперёд >"));
    ContentsBtn = MakeButton(this, QStringLiteral("Содержание"));
    Browser = new QTextBrowser(this);
    Browser->setAccessibleName(QStringLiteral("Страница справки"));
    Browser->setOpenExternalLinks(true);
    Browser->setFont(TrainerFont(TimesFamily, 12, false));
    Browser->setSearchPaths({folder});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BackBtn);
    buttons->addWidget(ForwardBtn);
    buttons->addWidget(ContentsBtn);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser);

    // The browser reports only changes in its history, so the starting state is set by hand.
    BackBtn->setEnabled(false);
    ForwardBtn->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, BackBtn, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardBtn, &QToolButton::setEnabled);
    connect(BackBtn, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardBtn, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(ContentsBtn, &QToolButton::clicked, this, [this] { ShowPage(ContentsPage); });
    // Connected before the first ShowPage below, so the opening page also sets the window title.
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = Browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Справка") : QStringLiteral("Справка - ") + title);
    });
    ShowPage(page);
}

void THelpPagesForm::ShowPage(const QString& page)
{
    const QString file = QDir(folder_).filePath(page);
    // With an empty folder the path would be relative to the working directory and might match an
    // unrelated file, so that case is refused first. The path is escaped because the message is
    // shown as HTML.
    if (folder_.isEmpty() || !QFileInfo(file).isFile()) {
        Browser->setHtml(QStringLiteral("<p>Страница справки не найдена:</p><p>") + file.toHtmlEscaped() +
                         QStringLiteral("</p>"));
        return;
    }
    Browser->setSource(QUrl::fromLocalFile(file));
}
