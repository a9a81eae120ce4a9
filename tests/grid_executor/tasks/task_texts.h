#pragma once
// Small task files of the tests, as a teacher writes them, and listings built the way the editor
// builds them.

#include "grid_executor/tasks/task_file.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Lines of a text written with "\n".
inline QStringList Lines(const QString& text) { return text.split(u'\n'); }

// The main algorithm of task 0 with `body` indented by four, and `procedures` after "КОН".
inline QStringList Listing(const QStringList& body, const QStringList& procedures = {})
{
    QStringList lines{"АЛГОРИТМ ПУТЬ_0", "    Дано: Исполнитель в т.А", "    Надо: Воспроизвести образец", "НАЧ"};
    for (const QString& line : body)
        lines << "    " + line;
    lines << "КОН" << procedures;
    return lines;
}

// The loop that walks to the wall ahead.
inline const QStringList WalkToWall{"ПОКА впереди НЕ стена", "НЦ", "    ШАГ", "КЦ"};

inline VertoTask OnlyTask(const QString& text)
{
    const TaskRead read = ParseTask(Lines(text), "тест.vrt");
    EXPECT_TRUE(read.Messages.empty()) << (read.Messages.empty() ? "" : read.Messages[0].ToText().toStdString());
    return read.Task.value_or(VertoTask{});
}

// A corridor in row 1 from column 0 to column L-1, closed at its end, for L from 3 to 10; the
// executor starts at its beginning heading right and must walk to its end.
inline const QString CorridorTask = QStringLiteral(
    "# 7 0 1\n"
    "Дойдите до конца коридора любой длины.\n"
    "Z\n"
    "ЦЕЛЬ Б ОБРАЗЕЦ\n"
    "ПОЛЕ коридор\n"
    "    ПУСТЬ L = 3..10\n"
    "    ГОР 0..L-1 0\n"
    "    ГОР 0..L-1 1\n"
    "    ВЕРТ L-1 1\n"
    "КОНЕЦ ПОЛЯ\n"
    "ЭТАЛОН\n"
    "АЛГОРИТМ ПУТЬ_7\n"
    "НАЧ\n"
    "    ПОКА впереди НЕ стена\n"
    "    НЦ\n"
    "        ШАГ\n"
    "    КЦ\n"
    "КОН\n"
    "КОНЕЦ ЭТАЛОНА\n"
    "E");

// The letter "Т" of verto_free's sample: a bar of four steps from (1, 1), a stem of four steps
// down from its middle, ending in Б (3, 5) heading down.
inline const QString LetterTTask = QStringLiteral(
    "# 176 1 1  300\n"
    "Разработайте алгоритм для рисования буквы \"Т\".\n"
    "Z\n"
    "Б 3 5 вниз\n"
    "ЦЕЛЬ ОБРАЗЕЦ\n"
    "ОТРЕЗОК 1 1 5 1\n"
    "ОТРЕЗОК 3 1 3 5\n"
    "E");

// What draws the letter "Т" from (1, 1) heading right.
inline const QStringList DrawLetterT{"ШАГ", "ШАГ", "ШАГ", "ШАГ", "ПОВОРОТ", "ПОВОРОТ", "ПРЫЖОК", "ПРЫЖОК",
                                     "ПОВОРОТ", "ШАГ", "ШАГ", "ШАГ", "ШАГ"};
