#include "support/TestEnvironment.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return tallomir::test::RunAllTestsIn<QApplication>(argc, argv);
}
