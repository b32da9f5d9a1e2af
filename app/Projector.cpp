// SPDX-License-Identifier: GPL-3.0-or-later
#include "Projector.h"

#include "screens/ScreenRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {

// Chooses the scale and screen for a projector and keeps the windows placed while screens change.
// chooseProjectorStart measures the layout, picks a display and returns a scale;
// keepWindowsOnScreen, in a run that already has its scale, places the windows and returns a
// follower that repeats the placing after each change of screens. Window positions and screen
// areas are in layout pixels, while the classic frame is in unscaled ones, so it is divided by the
// scale or added after scaling.
constexpr qreal kStep = 0.25;

// The window with its frame, in layout pixels: the frame the window manager
// drew, or before it has said how wide that is, the classic frame, unscaled.
QRect framed(const QWidget &window, qreal scale)
{
    const QWindow *handle = window.windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (window.isVisible() && !frame.isNull() && frame.left() >= 0 && frame.top() >= 0
        && frame.right() >= 0 && frame.bottom() >= 0)
        return {window.pos(), window.size().grownBy(frame)};
    // A widget's position is that of its frame, so only the size grows. The classic frame does not
    // scale: at scale 2 it covers half as many layout pixels.
    return {window.pos(), window.size() + (QSizeF(kClassicFrame) / scale).toSize()};
}

// How far `window` moves to lie inside `area`; to its top-left corner where
// it is larger, so that the title bar stays in reach.
QPoint pushInside(const QRect &window, const QRect &area)
{
    // The right edge of a QRect is its last column, hence the 1. In an area from 0 to 999, a
    // window 300 wide at 800 goes to 700, a shift of -100. One 1200 wide would go to -200, but the
    // outer maximum holds it at 0.
    const int x = std::max(area.left(), std::min(window.left(), area.right() + 1 - window.width()));
    const int y = std::max(area.top(), std::min(window.top(), area.bottom() + 1 - window.height()));
    return QPoint(x, y) - window.topLeft();
}

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// The screen that holds most of `window`; the primary one where none holds any.
QScreen *screenHolding(const QRect &window)
{
    QScreen *holding = QGuiApplication::primaryScreen();
    qint64 most = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry() & window;
        // A screen that does not touch the window shares an area of 0 and is never taken; of equal
        // shares the first stays.
        if (qint64(common.width()) * common.height() > most) {
            most = qint64(common.width()) * common.height();
            holding = screen;
        }
    }
    return holding;
}

// Every window at its place in `layout` (layout pixels), the whole centred
// on the free area of `screen`; where it does not fit there, each window
// pushed inside it.
void centreOn(ScreenRegistry &screens, const std::vector<QPoint> &layout, const QScreen &screen)
{
    const qreal scale = screen.devicePixelRatio();
    const QRect available = screen.availableGeometry();
    const std::array<frame::Screen *, 14> windows = screens.all();
    QRect bounds;
    for (std::size_t i = 0; i < windows.size(); ++i)
        bounds |= QRect(layout[i], windows[i]->size());
    // Compared in device pixels: the windows grow with the scale, the frame is added once as it
    // is.
    const QSizeF extent = QSizeF(bounds.size()) * scale + QSizeF(kClassicFrame);
    const bool fits = extent.width() <= available.width() * scale
                      && extent.height() <= available.height() * scale;
    const QPoint shift = centringShift(bounds, available, scale);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // The framed rectangle lies at the window's present position, so that is taken off again:
        // at 400, with a layout place of 100 and a shift of 50, it lands at 150.
        const QRect centred = framed(*windows[i], scale).translated(layout[i] + shift - windows[i]->pos());
        windows[i]->move(centred.topLeft() + (fits ? QPoint() : pushInside(centred, available)));
    }
}

void keepInside(ScreenRegistry &screens)
{
    for (frame::Screen *window : screens.all()) {
        const QScreen *screen = screenHolding(QRect(window->pos(), window->size()));
        const QRect available = screen->availableGeometry();
        // A window already inside gets a shift of zero and stays where it is.
        window->move(window->pos() + pushInside(framed(*window, screen->devicePixelRatio()), available));
    }
}

// Follows the application's screens: any change, or a burst of them (a
// screen removed and another added), places the windows once it is over.
class ScreenFollower final : public QObject {
public:
    ScreenFollower(std::function<void()> place) : place_(std::move(place))
    {
        // With an interval of 0 the timer fires once control is back in the event loop, and each
        // further signal only restarts it, so a burst leads to one placing.
        settle_.setSingleShot(true);
        settle_.setInterval(0);
        connect(&settle_, &QTimer::timeout, this, [this] { place_(); });
        // Screens present from the start send no screenAdded, so they are connected here.
        for (QScreen *screen : QGuiApplication::screens())
            follow(screen);
        connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
            follow(screen);
            settle_.start();
        });
        connect(qApp, &QGuiApplication::screenRemoved, &settle_, qOverload<>(&QTimer::start));
        connect(qApp, &QGuiApplication::primaryScreenChanged, &settle_, qOverload<>(&QTimer::start));
    }

private:
    void follow(QScreen *screen)
    {
        connect(screen, &QScreen::geometryChanged, &settle_, qOverload<>(&QTimer::start));
        // The free area can change alone, as when a panel appears, without a change of the
        // screen's geometry.
        connect(screen, &QScreen::availableGeometryChanged, &settle_, qOverload<>(&QTimer::start));
    }

    std::function<void()> place_;
    QTimer settle_;
};

}  // namespace

QRect layoutBounds(ScreenRegistry &screens)
{
    QRect bounds;
    for (const frame::Screen *screen : screens.all())
        bounds |= QRect(screen->pos(), screen->size());
    return bounds;
}

qreal exactFittingScale(const QSize &bounds, const QSize &available, const QSize &frame)
{
    if (bounds.isEmpty())
        return 1;
    // The frame comes off before dividing because it does not grow. With 1920×1040 free, bounds of
    // 800×600 and a frame of 10×40, this gives about 2.39 across and 1.67 down; the smaller
    // counts.
    const qreal across = qreal(available.width() - frame.width()) / bounds.width();
    const qreal down = qreal(available.height() - frame.height()) / bounds.height();
    return std::min(across, down);
}

qreal fittingScale(const QSize &bounds, const QSize &available)
{
    // Rounded down, since rounding up could overflow the screen: 1.67 holds 6 whole steps and
    // gives 1.5. A result below 1 is raised to 1, and then the layout does not fit.
    const qreal steps = std::floor(exactFittingScale(bounds, available) / kStep);
    return std::max<qreal>(1, steps * kStep);
}

QPoint centringShift(const QRect &bounds, const QRect &available, qreal scale, const QSize &frame)
{
    const QSizeF extent = QSizeF(bounds.size()) + QSizeF(frame) / scale;
    const QPointF corner = QPointF(available.topLeft())
                           + QPointF(available.width() - extent.width(),
                                     available.height() - extent.height()) / 2;
    // Never past the top-left corner, where title bars would be out of reach.
    const QPointF placed(std::max<qreal>(corner.x(), available.left()),
                         std::max<qreal>(corner.y(), available.top()));
    // The target corner becomes a shift from where the bounds begin now. Bounds 800 wide from 20,
    // with a frame of 10 at scale 2, take 805 of 1000 free pixels: the corner is 97.5, rounded to
    // 98, and the shift 78.
    return QPoint(int(std::lround(placed.x())), int(std::lround(placed.y()))) - bounds.topLeft();
}

void shiftWindows(ScreenRegistry &screens, QPoint shift)
{
    for (frame::Screen *screen : screens.all())
        screen->move(screen->pos() + shift);
}

std::optional<qsizetype> projectorDisplay(const QList<Display> &displays, const QString &wanted)
{
    if (!wanted.isEmpty()) {
        for (qsizetype i = 0; i < displays.size(); ++i)
            if (displays[i].name == wanted || QString::number(i + 1) == wanted)
                return i;
        // A wrong name gives nothing, even with a single display, so that the caller can report
        // it.
        return std::nullopt;
    }
    if (displays.isEmpty())
        return std::nullopt;
    std::optional<qsizetype> chosen;
    const auto area = [&](qsizetype i) {
        return qint64(displays[i].available.width()) * displays[i].available.height();
    };
    // With 1024×768 and 1280×720 free beside the primary, the second wins by area. If only the
    // primary exists nothing is chosen, and index 0 stands for it.
    for (qsizetype i = 0; i < displays.size(); ++i)
        if (!displays[i].primary && (!chosen || area(i) > area(*chosen)))
            chosen = i;
    return chosen.value_or(0);
}

QList<Display> displays()
{
    QList<Display> all;
    for (const QScreen *screen : QGuiApplication::screens())
        all.push_back({screen->name(), screen->availableGeometry(),
                       screen == QGuiApplication::primaryScreen()});
    return all;
}

QString describeDisplays(const QList<Display> &displays)
{
    QString lines;
    // Numbered from 1 in list order, as projectorDisplay counts, so a printed number can be given
    // back as the wanted screen.
    for (qsizetype i = 0; i < displays.size(); ++i)
        lines += QStringLiteral("  %1  %2  %3×%4 free at %5,%6%7\n")
                     .arg(i + 1)
                     .arg(displays[i].name)
                     .arg(displays[i].available.width())
                     .arg(displays[i].available.height())
                     .arg(displays[i].available.x())
                     .arg(displays[i].available.y())
                     .arg(displays[i].primary ? QStringLiteral(", primary") : QString());
    return lines;
}

ProjectorStart chooseProjectorStart(ScreenRegistry &screens, const QString &wanted)
{
    const QList<Display> all = displays();
    const std::optional<qsizetype> chosen = projectorDisplay(all, wanted);
    if (!chosen)
        return {1, {},
                QStringLiteral("There is no screen '%1'. The screens:\n").arg(wanted)
                    + describeDisplays(all)};
    const Display &display = all[*chosen];
    return {fittingScale(layoutBounds(screens).size(), display.available.size()), display.name, {}};
}

std::unique_ptr<QObject> keepWindowsOnScreen(ScreenRegistry &screens,
                                             const std::optional<QString> &projector)
{
    // The registry is held by reference here and below, so it must outlive the returned object.
    if (!projector)
        return std::make_unique<ScreenFollower>([&screens] { keepInside(screens); });
    std::vector<QPoint> layout;
    for (frame::Screen *window : screens.all()) {
        window->setFixedSize(window->size());
        // Taken before the first placing moves anything. Each later placing starts from these
        // positions, so pushes on a small screen do not add up.
        layout.push_back(window->pos());
    }
    // The layout and name are copied because the follower runs this after the function has
    // returned.
    const auto place = [&screens, layout, name = *projector] {
        const QScreen *screen = screenNamed(name);
        // The name is looked up anew each time, so the layout returns to its screen once that is
        // back. Without any screen the list yields null and nothing moves.
        if (!screen)
            screen = QGuiApplication::screens().value(projectorDisplay(displays(), {}).value_or(0));
        if (screen)
            centreOn(screens, layout, *screen);
    };
    place();
    return std::make_unique<ScreenFollower>(place);
}

}  // namespace app
