/*
 * Passes the command line to RunFreeProgram and returns its result as the exit code.
 */
#include "trainer/shell/free_form.h"

int main(int argc, char* argv[])
{
    return RunFreeProgram(argc, argv);
}
