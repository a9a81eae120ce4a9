#pragma once
// The texts of the menu "Справка", each shown in an information box.

#include <QString>

namespace help {
extern const QString AboutResource;  // "О ЦОРе"
extern const QString AboutExecutor;  // "ГрИс \"Шустрилка\""
extern const QString AboutKit;       // "УМК \"Шустрилка\""
extern const QString HowToWork;      // "Как работать": the stages, the commands, the conditions, procedures, speeds, collisions
}  // namespace help
