// SPDX-License-Identifier: GPL-3.0-or-later
// The timer rules, on a manual clock.

#include "frame/Errors.h"
#include "frame/Scheduler.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <array>

using frame::ManualScheduler;
using frame::TTimer;

// Exercises TTimer against a ManualScheduler, where time passes only when a test calls advance or
// busyFor, so tick times can be compared exactly. One clock serves every test except the
// nested-loop one and is not set back between them. Tests therefore measure from clock.now(),
// while the first, expecting 2300 and 4300, has to stay first. Before each test or data row init
// binds a and b again, and cleanup disables them.
class TimerTest : public QObject {
    Q_OBJECT

    ManualScheduler clock;
    QList<qint64> ticksA, ticksB;
    // Declared after clock, so both timers are destroyed before the clock they are bound to.
    TTimer a, b;

private slots:
    // Binding afresh also restores the intervals of 2000 and 100 ms, and the plain recording
    // callbacks, after a test that bound a or b differently.
    void init()
    {
        ticksA.clear();
        ticksB.clear();
        a.bind(clock, 2000, [this] { ticksA << clock.now(); });
        b.bind(clock, 100, [this] { ticksB << clock.now(); });
    }
    // Qt Test runs this after a failed test too. A timer left enabled would tick into the next
    // test's lists, and a reporter left in place would refer to local variables that are gone.
    void cleanup()
    {
        a.setEnabled(false);
        b.setEnabled(false);
        frame::setErrorReporter({});
    }

    void firstTickComesOneIntervalAfterEnabling()
    {
        // Enabling at 300 rather than 0 tells the timer's own phase from the clock's: ticks come
        // at 300 + 2000 and 4300, and the next, at 6300, lies beyond the end at 5300.
        clock.advance(300);
        a.setEnabled(true);
        clock.advance(5000);
        QCOMPARE(ticksA, (QList<qint64>{2300, 4300}));
    }

    void enablingARunningTimerKeepsItsPhase()
    {
        const qint64 start = clock.now();
        a.setEnabled(true);
        // 1500 + 500 ms makes one full interval. Had the second enabling restarted the count, the
        // tick would come at start + 3500 and the list would be empty.
        clock.advance(1500);
        a.setEnabled(true);
        clock.advance(500);
        QCOMPARE(ticksA, (QList<qint64>{start + 2000}));
    }

    void disablingStopsAtOnceEvenInTheSameRound()
    {
        // a and b fall due together; a ticks first and stops b, which must not tick.
        a.bind(clock, 2000, [this] {
            ticksA << clock.now();
            b.setEnabled(false);
        });
        b.bind(clock, 2000, [this] { ticksB << clock.now(); });
        a.setEnabled(true);
        b.setEnabled(true);
        clock.advance(2000);
        QCOMPARE(ticksA.size(), 1);
        QVERIFY(ticksB.isEmpty());
        QVERIFY(!b.enabled());
    }

    void tiesFollowCreationOrderUnlessReversed_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<QString>("order");
        QTest::newRow("first created first") << false << "ab";
        QTest::newRow("last created first") << true << "ba";
    }
    void tiesFollowCreationOrderUnlessReversed()
    {
        QFETCH(bool, reversed);
        QFETCH(QString, order);
        QString seen;
        TTimer first, second;
        first.bind(clock, 1000, [&] { seen += 'a'; });
        second.bind(clock, 1000, [&] { seen += 'b'; });
        clock.setTieOrder(reversed ? ManualScheduler::TieOrder::LastCreatedFirst
                                   : ManualScheduler::TieOrder::FirstCreatedFirst);
        // Enabled in the opposite order to creation, so that a scheduler breaking ties by order of
        // enabling would give "ba" in the first row and fail.
        second.setEnabled(true);
        first.setEnabled(true);
        clock.advance(1000);
        // Put back before the comparison, because a failing QCOMPARE returns at once and the
        // shared clock would carry the reversed order into later tests.
        clock.setTieOrder(ManualScheduler::TieOrder::FirstCreatedFirst);
        QCOMPARE(seen, order);
    }

    void overdueTicksCollapseIntoOneAndKeepThePhase()
    {
        const qint64 start = clock.now();
        b.setEnabled(true);
        clock.busyFor(350);  // another handler holds the loop for 350 ms
        // Advancing by nothing delivers what is already due. The ticks of 100, 200 and 300 arrive
        // as one at 350, and the next comes at 400, not 450.
        clock.advance(0);
        QCOMPARE(ticksB, (QList<qint64>{start + 350}));
        clock.advance(50);
        QCOMPARE(ticksB, (QList<qint64>{start + 350, start + 400}));
    }

    void noTimerLeft()
    {
        QStringList errors;
        frame::setErrorReporter([&](const QString &message) { errors << message; });
        // With the capacity equal to the number of timers already ticking, the next one to be
        // enabled finds no place.
        clock.setCapacity(clock.ticking());
        bool handlerWentOn = false;
        // The error thrown by setEnabled leaves the lambda before the flag is set; guarded hands
        // its message to the reporter and lets the test go on.
        frame::guarded([&] {
            a.setEnabled(true);
            handlerWentOn = true;
        });
        QCOMPARE(errors, QStringList{"Pas assez de timers disponibles."});
        QVERIFY(!handlerWentOn);
        QVERIFY(a.enabled());  // counts as enabled...
        clock.advance(10000);
        QVERIFY(ticksA.isEmpty());  // ...but does not tick
        a.setEnabled(true);         // and enabling again changes nothing
        QCOMPARE(errors.size(), 1);

        clock.setCapacity(100);
        // Enabling alone would do nothing, since the timer already counts as enabled; it has to be
        // switched off first to ask for a place again.
        a.setEnabled(false);
        a.setEnabled(true);
        clock.advance(2000);
        QCOMPARE(ticksA.size(), 1);
    }

    void anErrorInsideATickIsReportedAndTicksGoOn()
    {
        QStringList errors;
        frame::setErrorReporter([&](const QString &message) { errors << message; });
        TTimer failing;
        failing.bind(clock, 100, [&] { throw frame::PlatformError(frame::kNoTimerLeft); });
        failing.setEnabled(true);
        b.setEnabled(true);
        clock.advance(200);
        QCOMPARE(errors.size(), 2);
        QCOMPARE(ticksB.size(), 2);
        failing.setEnabled(false);
    }

    void aReportThatRunsANestedEventLoopKeepsEveryTimerOnTime()
    {
        // The default error report opens a modal box, whose event loop goes on
        // delivering ticks from inside the tick that failed: here a second
        // passes in it, and more timers fall due there than in the round that
        // failed.
        ManualScheduler nested;
        std::array<QList<qint64>, 8> ticks;
        std::array<TTimer, 8> lessons, animations;
        TTimer failing;
        bool failed = false;
        failing.bind(nested, 100, [&] {
            // std::exchange returns the old value while setting the flag, so only the first tick
            // throws.
            if (!std::exchange(failed, true))
                throw frame::PlatformError(frame::kNoTimerLeft);
        });
        for (size_t i = 0; i < lessons.size(); ++i) {
            lessons[i].bind(nested, 100, [&nested, &ticks, i] { ticks[i] << nested.now(); });
            animations[i].bind(nested, 10, [] {});
        }
        frame::setErrorReporter([&](const QString &) {
            QEventLoop modal;
            QTimer::singleShot(0, &modal, [&] {
                for (TTimer &animation : animations)
                    animation.setEnabled(true);
                // Runs inside the outer advance(100), whose round is not finished yet, and takes
                // the clock from 100 to 1100.
                nested.advance(1000);
                modal.quit();
            });
            modal.exec();
        });
        failing.setEnabled(true);
        for (TTimer &lesson : lessons)
            lesson.setEnabled(true);

        nested.advance(100);
        // 100 ms of the outer call plus 1000 of the nested one: on returning, the outer advance
        // must not set the clock back to 100.
        QCOMPARE(nested.now(), 1100);
        nested.advance(100);
        // Twelve ticks, 100 to 1200. A lesson skipped or repeated in the interrupted round would
        // change its list.
        QList<qint64> everyTenth;
        for (qint64 t = 100; t <= 1200; t += 100)
            everyTenth << t;
        for (const QList<qint64> &lesson : ticks)
            QCOMPARE(lesson, everyTenth);
        for (TTimer &timer : animations)
            timer.setEnabled(false);
        for (TTimer &timer : lessons)
            timer.setEnabled(false);
        failing.setEnabled(false);
    }
};

QTEST_GUILESS_MAIN(TimerTest)
#include "tst_frame_timers.moc"
