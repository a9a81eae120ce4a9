/*
 * Gathers the seven lessons in level order and supplies the parts they share.
 */
#include "samples/sample_lessons.h"

std::vector<SampleLesson> SampleLessons()
{
    return {LinearLesson(), BranchLesson(), WhileLesson(),    UntilLesson(),
            ForLesson(),    TableLesson(),  ProcedureLesson()};
}

SampleVariant Variant(QStringList problem, QStringList tests, NodeList main)
{
    return {std::move(problem), std::move(tests), {MainScheme(std::move(main))}};
}

QStringList SamplePreface(const QString& title)
{
    // These lines state the marks, questions and variants of every lesson, so a lesson of another
    // shape would need other words.
    return {"Образец урока для flowlesson: " + title + ".",
            "Оценки 5 и 4, по три вопроса, по два варианта каждого вопроса,",
            "у каждого варианта строки тестовых данных и правильная схема.",
            "Строки до первого блока $B программа пропускает.",
            "Как написать такой файл: task_files.md (в пакете /usr/share/doc/school-algorithms)."};
}

QByteArray SampleLessonSetting()
{
    // The line ends are spelled out because the writing program opens the file without text
    // conversion.
    return QString("; Куда записываются результаты уроков из этой папки: ~ - домашняя папка.\r\n"
                   "results = ~/Результаты уроков\r\n")
        .toUtf8();
}
