#include "desktopidentity.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    DesktopIdentity::apply();
    return runStartUpCycles();
}
