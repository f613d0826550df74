#include "applicationidentity.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    ApplicationIdentity::apply();
    return runStartUpCycles();
}
