/*
 * Passes the command line to RunDemoProgram and returns its result as the exit code.
 */
#include "trainer/shell/demo_tour.h"

int main(int argc, char* argv[])
{
    return RunDemoProgram(argc, argv);
}
