/*
 * Passes the command line to RunLessonProgram and returns its result as the exit code.
 */
#include "trainer/shell/lesson_form.h"

int main(int argc, char* argv[])
{
    return RunLessonProgram(argc, argv);
}
