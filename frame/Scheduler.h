// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace frame {

class Scheduler;

// A form timer: Interval, Enabled and OnTimer, ticking through the scheduler.
class TTimer {
public:
    TTimer() = default;
    TTimer(const TTimer &) = delete;
    TTimer &operator=(const TTimer &) = delete;
    ~TTimer();

    void bind(Scheduler &scheduler, int interval, std::function<void()> onTimer);

    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    // Enabling a running timer keeps its phase; enabling a stopped one starts
    // a fresh interval; disabling stops it at once. May throw PlatformError.
    void setEnabled(bool on);

private:
    friend class Scheduler;
    Scheduler *scheduler_ = nullptr;
    std::function<void()> onTimer_;
    int interval_ = 1000;
    bool enabled_ = false;
    bool ticking_ = false;  // enabled and holding a platform timer
    qint64 due_ = 0;
    int order_ = 0;         // creation order, breaks ties between timers due at once
};

// Owns every timer's due time. Subclasses supply the clock and the wake-up:
// Qt's event loop for real, a manual clock in tests.
class Scheduler {
public:
    // Which of several timers due at the same moment ticks first.
    enum class TieOrder { FirstCreatedFirst, LastCreatedFirst };

    virtual ~Scheduler() = default;

    virtual qint64 now() const = 0;

    // How many timers the platform can give at once.
    void setCapacity(int timers) { capacity_ = timers; }
    void setTieOrder(TieOrder order) { tieOrder_ = order; }
    int ticking() const { return int(ticking_.size()); }

    // Delivers one tick to every timer that is due now; overdue ticks of one
    // timer collapse into one, and the timer keeps its phase.
    void deliverDue();

    // Runs `timers` on a clock of their own, from now on and as fast as the
    // machine goes, tick by tick in the order real time would give, until
    // every one of them has stopped (or `maxTicks` have been delivered); the
    // other timers keep to real time meanwhile. A timer that one of their
    // handlers starts counts from that fast clock. Returns the ticks delivered.
    int runToRest(const std::vector<TTimer *> &timers, int maxTicks = 100'000);

protected:
    // Arrange for deliverDue() to be called at `when` (or now, if it has passed).
    virtual void wakeAt(qint64 when) = 0;
    std::optional<qint64> nextDue() const;

private:
    friend class TTimer;
    void registerTimer(TTimer &timer) { timer.order_ = ++created_; }
    void start(TTimer &timer);
    void stop(TTimer &timer);
    void rewake();

    // The time timers count from: the fast clock while runToRest() runs.
    qint64 clock() const { return fastClock_ ? *fastClock_ : now(); }

    // The timer among `candidates` due at or before `t` that ticks first, if any.
    TTimer *nextToTick(qint64 t, const std::vector<TTimer *> &candidates) const;

    std::vector<TTimer *> ticking_;
    int capacity_ = 10000;
    int created_ = 0;
    TieOrder tieOrder_ = TieOrder::FirstCreatedFirst;
    std::optional<qint64> fastClock_;
};

// Real time: one precise Qt timer armed for the earliest due tick.
class QtScheduler final : public Scheduler {
public:
    QtScheduler();
    qint64 now() const override { return clock_.elapsed(); }

private:
    void wakeAt(qint64 when) override;
    QElapsedTimer clock_;
    QTimer wake_;
};

// Virtual time for tests: nothing happens until the test advances the clock.
class ManualScheduler final : public Scheduler {
public:
    qint64 now() const override { return now_; }
    // Moves the clock forward, delivering every tick that falls due on the way.
    void advance(qint64 ms);
    // Moves the clock forward while the event loop is busy elsewhere: the
    // ticks that fall due meanwhile wait for the next advance().
    void busyFor(qint64 ms) { now_ += ms; }

private:
    void wakeAt(qint64) override {}
    qint64 now_ = 0;
};

}  // namespace frame
