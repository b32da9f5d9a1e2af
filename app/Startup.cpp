// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include "frame/Dialogs.h"
#include "frame/Errors.h"
#include "frame/Fonts.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

namespace app {

namespace {

// The desktop asks the whole program to end (the session ends, or the
// program is closed from the task bar): that is the main screen's close,
// which asks nothing. Qt would first ask every window to close and give up at
// the first screen that refuses.
class EndOnQuitRequest final : public QObject {
public:
    explicit EndOnQuitRequest(std::function<void()> end) : end_(std::move(end))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit)
            return false;
        end_();
        return true;
    }

private:
    std::function<void()> end_;
};

// The application's icon is a file an image plugin decodes: it is set after
// the first window has been painted and whatever else was waiting then, so
// the menu appears sooner and its title bar shows the icon a moment later.
class IconAfterFirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
        return false;
    }
    void customEvent(QEvent *) override
    {
        QApplication::setWindowIcon(windowIcon());
        deleteLater();
    }
};

void prepareProcess()
{
    frame::useOwnFontConfiguration();
    detail::preparePlatform();
}

}  // namespace

QIcon windowIcon()
{
    // The 32×32 picture only: decoding the large one for the desktop's
    // menus would cost start-up time for no window's benefit.
    static const QIcon icon(QStringLiteral(":/pictures/icon.ico"));
    return icon;
}

detail::PreparedProcess::PreparedProcess() { prepareProcess(); }

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    detail::applicationCreated();
    setApplicationName(frame::applicationTitle());
    // Desktops match the windows to the installed entry of this name.
    setDesktopFileName(QStringLiteral(COURSEWARE_APP_ID));
    // One look on every desktop.
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installEventFilter(new IconAfterFirstPaint(this));
    // Only the main screen's close ends the program.
    setQuitOnLastWindowClosed(false);
    frame::installFonts();
}

Program::Program(StandIns standIns)
    : realTime_(standIns.clock ? nullptr : std::make_unique<frame::QtScheduler>()),
      endOnQuitRequest_(std::make_unique<EndOnQuitRequest>(standIns.endProgram)),
      screens(standIns.clock ? *standIns.clock : *realTime_, standIns.endProgram)
{
    frame::setErrorReporter(standIns.reportError);
}

Program::~Program() { frame::setErrorReporter({}); }

void endProgram()
{
    // exit(), not quit(): quit() first asks every window to close, and the
    // screens refuse, so the program would go on.
    QCoreApplication::exit(0);
}

}  // namespace app
