/*
 * Shows a scheme as program text in a chosen language and lets the user copy or save it. The
 * constructor and the language list both go through ShowLanguage, which sets the language, the
 * text and the state of the buttons together. Copying and saving take the text from the edit field
 * instead of translating again, so they give what is on view. The window keeps its own copy of the
 * scheme, but the sink and the services are references and must outlive it.
 */
#include "trainer/shell/program_form.h"

#include "trainer/scheme/text_file.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// The list box is filled in this order and its index picks the language from here, while
// ShowLanguage goes back with int(language). Each language must therefore stand at the position
// equal to its enumerator's value.
const CodeLanguage Languages[] = {CodeLanguage::Python, CodeLanguage::Pascal, CodeLanguage::Cpp, CodeLanguage::School};

QString Filter(CodeLanguage language)
{
    return "Программы " + CodeLanguageTitle(language) + " (*." + CodeLanguageSuffix(language) + ");;Все файлы (*)";
}

}  // namespace

TProgramForm::TProgramForm(const SchemeDocument& document, const QString& fileName, MessageSink& sink,
                           WindowServices& services, QWidget* parent)
    : QDialog(parent), document_(document), fileName_(fileName), sink_(sink), services_(services)
{
    setWindowTitle("Программа");
    resize(720, 560);
    LanguageLabel = new QLabel("Язык:", this);
    LanguageBox = new QComboBox(this);
    for (const CodeLanguage language : Languages)
        LanguageBox->addItem(CodeLanguageTitle(language));
    CodeEdit = new QPlainTextEdit(this);
    CodeEdit->setReadOnly(true);
    CodeEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font("Courier New", 10);
    font.setStyleHint(QFont::Monospace);
    CodeEdit->setFont(font);
    CopyBtn = new QPushButton("Копировать", this);
    SaveBtn = new QPushButton("Сохранить...", this);
    CloseBtn = new QPushButton("Закрыть", this);

    auto* top = new QHBoxLayout;
    top->addWidget(LanguageLabel);
    top->addWidget(LanguageBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CopyBtn);
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(CodeEdit, 1);
    layout->addLayout(buttons);

    // The activated signal comes only from the user's choice, not from setCurrentIndex, so
    // ShowLanguage can set the box without being called again by it.
    connect(LanguageBox, &QComboBox::activated, this, [this](int index) { ShowLanguage(Languages[index]); });
    connect(CopyBtn, &QPushButton::clicked, this, &TProgramForm::CopyProgram);
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveProgram(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    ShowLanguage(CodeLanguage::Python);
}

void TProgramForm::ShowLanguage(CodeLanguage language)
{
    language_ = language;
    LanguageBox->setCurrentIndex(int(language));
    // No value means the scheme did not translate: the field is emptied, so no text of the
    // previous language stays, and copying and saving are switched off.
    const std::optional<QString> text = ProgramText(document_, language, sink_);
    CodeEdit->setPlainText(text.value_or(QString()));
    CopyBtn->setEnabled(text.has_value());
    SaveBtn->setEnabled(text.has_value());
}

void TProgramForm::CopyProgram() { QGuiApplication::clipboard()->setText(CodeEdit->toPlainText()); }

bool TProgramForm::SaveProgram()
{
    const QFileInfo scheme(fileName_.isEmpty() ? QDir::current().filePath("Схема.txt") : fileName_);
    const QString suggested = scheme.absoluteDir().filePath(scheme.completeBaseName() + "." + CodeLanguageSuffix(language_));
    const QString name = services_.saveFileName(this, "Сохранить программу", suggested, Filter(language_));
    if (name.isEmpty() || (QFileInfo::exists(name) && !ConfirmOverwrite(name, sink_)))
        return false;
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed open or
    // write leaves an existing file as it was.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(CodeEdit->toPlainText().toUtf8()) < 0 || !file.commit()) {
        sink_.error("Невозможно записать файл\r" + name + " !");
        return false;
    }
    return true;
}

void ShowProgramWindow(QWidget* parent, const SchemeDocument& document, const QString& fileName, MessageSink& sink,
                       WindowServices& services)
{
    TProgramForm form(document, fileName, sink, services, parent);
    services.showModal(form);
}
