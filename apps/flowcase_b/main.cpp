/*
 * Hands the command line and the GcdExample task to RunExampleProgram, whose result becomes the
 * exit code.
 */
#include "trainer/shell/help_form.h"

int main(int argc, char* argv[])
{
    return RunExampleProgram(argc, argv, GcdExample());
}
