// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scheduler.h"

#include "Errors.h"

#include <algorithm>
#include <limits>

namespace frame {

TTimer::~TTimer()
{
    if (scheduler_ && ticking_)
        scheduler_->stop(*this);
}

void TTimer::bind(Scheduler &scheduler, int interval, std::function<void()> onTimer)
{
    scheduler_ = &scheduler;
    interval_ = interval;
    onTimer_ = std::move(onTimer);
    scheduler.registerTimer(*this);
}

void TTimer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    if (on)
        scheduler_->start(*this);
    else
        scheduler_->stop(*this);
}

void Scheduler::start(TTimer &timer)
{
    timer.enabled_ = true;
    if (int(ticking_.size()) >= capacity_)
        throw PlatformError(kNoTimerLeft);  // enabled, but it will not tick until disabled
    timer.ticking_ = true;
    timer.due_ = clock() + timer.interval_;
    ticking_.push_back(&timer);
    rewake();
}

void Scheduler::stop(TTimer &timer)
{
    timer.enabled_ = false;
    if (!timer.ticking_)
        return;
    timer.ticking_ = false;
    ticking_.erase(std::find(ticking_.begin(), ticking_.end(), &timer));
    rewake();
}

std::optional<qint64> Scheduler::nextDue() const
{
    if (ticking_.empty())
        return std::nullopt;
    return (*std::min_element(ticking_.begin(), ticking_.end(),
                              [](auto *a, auto *b) { return a->due_ < b->due_; }))->due_;
}

void Scheduler::rewake()
{
    if (auto due = nextDue())
        wakeAt(*due);
}

TTimer *Scheduler::nextToTick(qint64 t, const std::vector<TTimer *> &candidates) const
{
    TTimer *first = nullptr;
    for (TTimer *timer : candidates) {
        if (!timer->ticking_ || timer->due_ > t)
            continue;
        if (!first || timer->due_ < first->due_
            || (timer->due_ == first->due_
                && (tieOrder_ == TieOrder::FirstCreatedFirst ? timer->order_ < first->order_
                                                             : timer->order_ > first->order_)))
            first = timer;
    }
    return first;
}

void Scheduler::deliverDue()
{
    // One timer at a time, chosen afresh after every handler: a handler may
    // stop or restart timers, and one that opens a modal box runs a nested
    // delivery inside this one. A ticked timer is due again only after `t`,
    // so each timer ticks at most once in this round.
    const qint64 t = now();
    while (TTimer *timer = nextToTick(t, ticking_)) {
        const qint64 missed = (t - timer->due_) / timer->interval_;
        timer->due_ += (missed + 1) * timer->interval_;
        guarded(timer->onTimer_);
    }
    rewake();
}

int Scheduler::runToRest(const std::vector<TTimer *> &timers, int maxTicks)
{
    const std::optional<qint64> outer = fastClock_;
    fastClock_ = clock();
    int ticks = 0;
    for (; ticks < maxTicks; ++ticks) {
        TTimer *timer = nextToTick(std::numeric_limits<qint64>::max(), timers);
        if (!timer)
            break;
        fastClock_ = timer->due_;
        timer->due_ += timer->interval_;
        guarded(timer->onTimer_);
    }
    fastClock_ = outer;
    rewake();
    return ticks;
}

QtScheduler::QtScheduler()
{
    clock_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake_, &QTimer::timeout, [this] { deliverDue(); });
}

void QtScheduler::wakeAt(qint64 when)
{
    const qint64 delay = std::max<qint64>(0, when - now());
    if (wake_.isActive() && wake_.remainingTime() <= delay)
        return;
    wake_.start(int(delay));
}

void ManualScheduler::advance(qint64 ms)
{
    const qint64 target = now_ + ms;
    for (auto due = nextDue(); due && *due <= target; due = nextDue()) {
        now_ = std::max(now_, *due);
        deliverDue();
    }
    // A handler may have advanced the clock further from a nested event loop.
    now_ = std::max(now_, target);
}

}  // namespace frame
