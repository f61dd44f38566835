/*
 * Entry point running every test inside a QCoreApplication.
 */
#include "support/TestEnvironment.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    return tallomir::test::RunAllTestsIn<QCoreApplication>(argc, argv);
}
