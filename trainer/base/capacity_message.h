#pragma once
// The message of a fixed capacity that would be exceeded, in the words the trainer uses for all of
// them ("слишком много переменных!").

#include <QString>

inline QString CapacityMessage(const QString& items, int limit)
{
    return "Ошибка:  слишком много " + items + "!\r\rЧисло " + items + " должно быть\rв пределах от  1  до  " +
           QString::number(limit) + ".";
}
