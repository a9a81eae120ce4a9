// Task files of Шустрилка lessons: any bytes are read or refused with messages inside the file;
// what is read writes back and reads the same, and every field block keeps within its bound with
// every wall and mark inside the field (tests/grid_executor/tasks/task_file_contracts.h).

#include "fuzz/contracts.h"
#include "tests/grid_executor/tasks/task_file_contracts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(MaxTaskFileBytes))
        return 0;
    fuzz::Check(task_file_contracts::LessonFault(fuzz::Bytes(data, size)));
    return 0;
}
