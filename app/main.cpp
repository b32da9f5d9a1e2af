#include "app/Startup.h"

int main(int, char **argv)
{
    // The program takes no command line: Qt sees only the program's name.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    app::Application application(qtArgc, qtArgv);
    app::Program program;
    program.start();
    return application.exec();
}
