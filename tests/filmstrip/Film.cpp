// SPDX-License-Identifier: GPL-3.0-or-later
#include "Film.h"

#include "frame/Fonts.h"
#include "tests/Fixture.h"

#include <QPainter>

#include <map>

namespace filmstrip {

namespace {

// The longest animation the tool waits for, and the time it lets pass after
// an action that only leads to the filmed screen.
constexpr qint64 kLongestAnimation = 60'000;
constexpr qint64 kSettle = 10'000;

QImage render(QWidget &screen, qreal ratio)
{
    QImage image(screen.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    screen.render(&image);
    return image;
}

// The ticks of one action's animations, found by watching the timers on a
// 1 ms clock: a timer enabled at `start` ticks at start + k·interval, and its
// last tick is the one after which it is no longer enabled.
struct Watch {
    const frame::TTimer *timer;
    qint64 start;
    int ticks = 0;
};

// Runs the clock until the strip's timers have stopped, calling `onTick` with
// the timer's name, its tick number and whether it was the last.
template <class OnTick>
void runAnimations(Courseware &c, const Strip &strip, OnTick onTick)
{
    const frame::Screen &screen = c.screen(strip.screen);
    std::map<int, Watch> watches;  // by place in the strip's list
    auto watchNewlyEnabled = [&] {
        for (int i = 0; i < strip.timers.size(); ++i) {
            const frame::TTimer &timer = timerOf(screen, strip.timers[i]);
            if (timer.enabled() && !watches.contains(i))
                watches[i] = {&timer, c.clock.now()};
        }
    };
    watchNewlyEnabled();
    const qint64 until = c.clock.now() + kLongestAnimation;
    while (!watches.empty() && c.clock.now() < until) {
        c.clock.advance(1);
        for (auto it = watches.begin(); it != watches.end();) {
            Watch &watch = it->second;
            const frame::TTimer &timer = *watch.timer;
            const bool ticked = (c.clock.now() - watch.start) % timer.interval() == 0;
            if (ticked)
                onTick(strip.timers[it->first], ++watch.ticks, !timer.enabled());
            it = timer.enabled() ? std::next(it) : watches.erase(it);
        }
        watchNewlyEnabled();
    }
}

using TickPlan = std::map<std::pair<int, QString>, int>;  // (action, timer) → ticks to its end

}  // namespace

QList<Frame> film(const Strip &strip, qreal ratio)
{
    QList<Frame> frames;
    for (const Script &script : strip.scripts) {
        // First run: how many ticks each animation takes.
        TickPlan plan;
        {
            Courseware c;
            for (int i = 0; i < script.actions.size(); ++i) {
                script.actions[i].run(c.screens);
                if (!script.actions[i].filmed) {
                    c.clock.advance(kSettle);
                    continue;
                }
                runAnimations(c, strip, [&](const QString &timer, int tick, bool) {
                    plan[{i, timer}] = tick;
                });
            }
        }
        // Second run: the frames.
        Courseware c;
        frame::Screen &screen = c.screen(strip.screen);
        for (int i = 0; i < script.actions.size(); ++i) {
            const Action &action = script.actions[i];
            action.run(c.screens);
            if (!action.filmed) {
                c.clock.advance(kSettle);
                continue;
            }
            const QString prefix = QStringLiteral("%1.%2-%3")
                                       .arg(script.name)
                                       .arg(i, 2, 10, QLatin1Char('0'))
                                       .arg(action.name);
            if (action.name == QLatin1String("open"))
                frames << Frame{prefix + ".opening", render(screen, ratio), prefix};
            runAnimations(c, strip, [&](const QString &timer, int tick, bool) {
                const int last = plan[{i, timer}] - 1;  // the end tick writes the rest places
                if (tick == 1 || tick == std::max(1, last / 2) || tick == last)
                    if (tick <= last)
                        frames << Frame{QStringLiteral("%1.%2.t%3")
                                            .arg(prefix, timer)
                                            .arg(tick, 3, 10, QLatin1Char('0')),
                                        render(screen, ratio), prefix};
            });
            frames << Frame{prefix, render(screen, ratio)};
        }
    }
    return frames;
}

QImage contactSheet(const QList<Frame> &frames)
{
    constexpr int kColumns = 4, kCaption = 16, kGap = 8;
    if (frames.isEmpty())
        return {};
    const QSize cell = frames.front().image.deviceIndependentSize().toSize() / 2;
    const int rows = int((frames.size() + kColumns - 1) / kColumns);
    const int columns = int(std::min<qsizetype>(kColumns, frames.size()));
    QImage sheet(columns * (cell.width() + kGap) + kGap,
                 rows * (cell.height() + kCaption + kGap) + kGap, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setFont(frame::screenFont(11));
    for (int i = 0; i < frames.size(); ++i) {
        const QPoint at(kGap + (i % kColumns) * (cell.width() + kGap),
                        kGap + (i / kColumns) * (cell.height() + kCaption + kGap));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(at, cell), frames[i].image);
        painter.setPen(!frames[i].base.isEmpty() ? Qt::darkBlue : Qt::black);
        painter.drawText(QRect(at + QPoint(0, cell.height()), QSize(cell.width(), kCaption)),
                         Qt::AlignLeft | Qt::AlignVCenter, frames[i].name);
    }
    return sheet;
}

}  // namespace filmstrip
