/*
 * Entry point: hands the command line to runKaveltor and returns its result as the exit status.
 */
#include "MainStartup.hpp"

int main(int argc, char **argv)
{
    return runKaveltor(argc, argv);
}
