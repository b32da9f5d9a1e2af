#include "app/ScreenRegistry.h"
#include "frame/Dialogs.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    // Window positions must hold, which Wayland does not allow clients to
    // choose: prefer X11 where it is available.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");

    // The program takes no command line: Qt sees only the program's name.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    Q_UNUSED(argc);
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(frame::applicationTitle());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(frame::windowIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    frame::installFonts();
    frame::setErrorReporter(frame::showPlatformError);

    frame::QtScheduler scheduler;
    ScreenRegistry screens(scheduler, [] { QCoreApplication::quit(); });
    screens.start();
    return app.exec();
}
