#!/usr/bin/env bash
# Gathers the texts of the command-line tools into apps/translations/tools_ru.ts (new texts come
# unfinished; texts no longer in the code are marked obsolete). Translate the new ones, then build:
# lrelease makes the tools' translation from the file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
/usr/lib/qt6/bin/lupdate -silent -locations none -no-obsolete -I "$root" \
  trainer/tools trainer/run/task_check.cpp trainer/run/variant_runner.cpp grid_executor/tools classroom/shared_folder_file.cpp classroom/class_results.cpp trainer/scheme/scrambled_text.cpp \
  -ts apps/translations/tools_ru.ts
