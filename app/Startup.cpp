#include "Startup.h"

#include "frame/Dialogs.h"
#include "frame/Scheduler.h"
#include "frame/Screen.h"

#include <QApplication>
#include <QStyleFactory>

namespace app {

void preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void setUpApplication()
{
    QApplication::setApplicationName(frame::applicationTitle());
    // One look on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(frame::windowIcon());
    // Only the main screen's close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    frame::installFonts();
    frame::setErrorReporter(frame::showPlatformError);
}

void endProgram()
{
    // exit(), not quit(): quit() first asks every window to close, and the
    // screens refuse, so the program would go on.
    QCoreApplication::exit(0);
}

}  // namespace app
