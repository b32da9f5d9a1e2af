// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OneCopy.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace app {

namespace {

// ":0", ":0.0" and "unix:0" name one X display: neither the screen number
// nor the local transport makes another.
QString x11Display(QString name)
{
    if (name.startsWith(QLatin1String("unix:")))
        name.remove(0, 4);
    const qsizetype screen = name.indexOf(u'.', name.lastIndexOf(u':'));
    return screen < 0 ? name : name.left(screen);
}

// The display the program shows on, as the desktop names it; empty where no
// user sees the windows.
QString sessionDisplay()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return QStringLiteral("x11") + x11Display(qEnvironmentVariable("DISPLAY"));
    if (platform == QLatin1String("wayland"))
        return QStringLiteral("wayland-") + qEnvironmentVariable("WAYLAND_DISPLAY");
    if (platform == QLatin1String("windows"))
        return platform;
    return {};
}

// The window the learner last had in front: a lesson, the main menu or a
// question over them.
class FrontWindow final : public QObject {
public:
    explicit FrontWindow(QObject *parent) : QObject(parent)
    {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
            if (window)
                last_ = window;
        });
    }

    void bringForward() const
    {
        QWindow *window = QGuiApplication::modalWindow();
        if (!window && last_ && last_->isVisible())
            window = last_;
        if (!window) {
            for (QWindow *shown : QGuiApplication::topLevelWindows())
                if (shown->isVisible() && shown->type() != Qt::ToolTip && shown->type() != Qt::Popup)
                    window = shown;
        }
        if (!window)
            return;
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        window->requestActivate();
    }

private:
    QPointer<QWindow> last_;
};

}  // namespace

bool claimTheSession()
{
    const QString display = sessionDisplay();
    if (display.isEmpty())
        return true;
    auto *front = new FrontWindow(qGuiApp);
    const auto outcome = detail::openSessionChannel(display, [front] { front->bringForward(); });
    if (outcome == detail::ChannelOutcome::Listening)
        return true;
    delete front;
    return outcome != detail::ChannelOutcome::OtherAnswered;
}

}  // namespace app
