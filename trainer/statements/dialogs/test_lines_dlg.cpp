/*
 * Edits up to three control-test lines, which enter and leave through TestLines. Each field is
 * checked with the function given to the constructor, and storing gathers the filled fields in
 * order. Blank fields are dropped, so later lines move up: with only the first and third fields
 * filled, TestLines gets two entries, and the next filling puts them in the first and second
 * fields.
 */
#include "trainer/statements/dialogs/test_lines_dlg.h"

#include "trainer/base/text_pos.h"

#include <QLineEdit>
#include <QPushButton>

TTestLinesDlg::TTestLinesDlg(TrainerContext& context, std::function<bool(const QString&)> checkLine, QWidget* parent)
    : CheckedDialog(context, "   Контрольный тест", {476, 203}, {123, 204, 285}, 174, parent),
      checkLine_(std::move(checkLine))
{
    addLabel(this, "Строка теста:", 14, 6, LabelStyle::Heading);
    addLabel(this, "<имя>(цел) = <число>;  ...  ->  <имя>(вещ) = <число>;", 120, 6, LabelStyle::Plain);
    addLabel(this, "Таблица:", 14, 22, LabelStyle::Heading);
    addLabel(this, "$<имя>(цел)[<размер>] = <файл из папки Arrays>;", 120, 22, LabelStyle::Plain);
    addLabel(this, "Введите от одной до трёх строк тестовых данных:", 14, 44, LabelStyle::BoldBlack);
    // Rows are 34 pixels apart: the third label is at 66 + 68 = 134 and its field at 130.
    for (int n = 0; n < int(EditTests.size()); ++n) {
        addLabel(this, "Тест " + QString::number(n + 1), 14, 66 + 34 * n, LabelStyle::Bold);
        EditTests[n] = addEdit(this, 70, 62 + 34 * n, 392);
        EditTests[n]->setAccessibleName("Тест " + QString::number(n + 1));
    }
    setTabOrder(EditTests[0], EditTests[1]);
    setTabOrder(EditTests[1], EditTests[2]);
    setTabOrder(EditTests[2], OKBtn);
}

void TTestLinesDlg::fillFields()
{
    // value(n) gives an empty string past the end of the list, so a shorter list blanks the
    // remaining fields.
    for (int n = 0; n < int(EditTests.size()); ++n)
        EditTests[n]->setText(TestLines.value(n));
}

std::vector<CheckedDialog::CheckedField> TTestLinesDlg::checkedFields() const
{
    std::vector<CheckedField> fields;
    // The lambda captures the field pointer, so the text is read when the check runs, not when
    // this list is built. A blank line passes without reaching checkLine_, which lets unused
    // fields stay empty.
    for (QLineEdit* edit : EditTests)
        fields.push_back({edit, [this, edit] {
                              const QString line = text::Trim(edit->text());
                              return line.isEmpty() || checkLine_(line);
                          }});
    return fields;
}

void TTestLinesDlg::storeFields()
{
    TestLines.clear();
    for (QLineEdit* edit : EditTests)
        if (const QString line = text::Trim(edit->text()); !line.isEmpty())
            TestLines << line;
}

QString TTestLinesDlg::helpText() const
{
    return "Строка теста задаёт входные данные схемы, а после знака «->» — результаты, которые должны "
           "получиться. Каждое значение записывается как имя, тип в скобках, знак «=» и число: "
           "M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;\n\n"
           "Блок «Ввод данных» берёт входные значения теста по порядку; значение, которого в тесте нет, "
           "вводится при исполнении с клавиатуры. Таблица читается из файла в папке Arrays рядом с "
           "файлом схемы: $B(цел)[16] = B16.arr;\n\n"
           "Схема исполняется с каждым тестом по очереди. Клавиша Enter проверяет строку.";
}
