/*
 * Starts the shared benchmark runner with a console QCoreApplication built from the process
 * arguments.
 */
#include "BenchSupport.h"

int main(int argc, char** argv)
{
    return tallomir::bench::RunBenchmarks(
        argc, argv, [](int& AArgc, char** AArgv) { return std::make_unique<QCoreApplication>(AArgc, AArgv); });
}
