#include "screens/ScreenRegistry.h"
#include "app/Startup.h"

#include <QApplication>

int main(int, char **argv)
{
    app::prepareProcess();
    // The program takes no command line: Qt sees only the program's name.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    app::setUpApplication();

    frame::QtScheduler scheduler;
    ScreenRegistry screens(scheduler, app::endProgram);
    screens.start();
    return application.exec();
}
