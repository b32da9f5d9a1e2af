// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded monkey over the whole courseware on the manual clock: random
// clicks, double clicks, drags, keys, clock advances, window-manager
// activations and closes, and the quit dialog answered at random, with the
// courseware's invariants checked after every event.
//
//   monkey [events] [seed]
//
// The seed (random when none is given) is printed first; a failure prints it
// again with the event that broke an invariant, and the same command with that
// seed plays the same events again.

#include "Fixture.h"
#include "OffscreenNotices.h"
#include "frame/Screen.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>

#if defined(__SANITIZE_ADDRESS__)
#define COURSEWARE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COURSEWARE_ASAN 1
#endif
#endif
#ifdef COURSEWARE_ASAN
#include <sanitizer/allocator_interface.h>
#elif defined(_WIN32)
#define NOMINMAX
#include <windows.h>
#include <psapi.h>
#else
#include <malloc.h>
#endif

namespace {

// Bytes the program holds on the heap right now.
qint64 heapInUse()
{
#ifdef COURSEWARE_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#elif defined(_WIN32)
    // The process's private memory: the heap and little else.
    PROCESS_MEMORY_COUNTERS_EX counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&counters),
                         sizeof counters);
    return qint64(counters.PrivateUsage);
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// Far above what the whole courseware holds with every picture decoded and
// every text shaped (about 20 MB), far below what a leak per event would
// reach over a long run.
constexpr qint64 kHeapBound = 160LL * 1024 * 1024;
// Every control stays within this distance of its parent's corner, however
// far it slides in from.
constexpr int kFarthest = 2000;
// Long enough for the slowest animation to finish.
constexpr qint64 kQuietMs = 120'000;

struct Failure {
    QString what;
};

class Monkey {
public:
    Monkey(quint64 seed) : random_(seed) { installDialogAnswerer(); }

    void run(qint64 events)
    {
        for (event_ = 0; event_ < events; ++event_) {
            act();
            QCoreApplication::processEvents();
            seen_.insert(c_.screens.navigator.front()->objectName());
            if ((event_ + 1) % 100'000 == 0) {
                std::printf("monkey: %lld events, heap %lld MB\n", qlonglong(event_ + 1),
                            qlonglong(heapInUse() >> 20));
                std::fflush(stdout);
            }
            check();
        }
    }

    qint64 event() const { return event_; }
    // How far the run went: the screens it saw in front, and the dialogs it answered.
    QString reach() const
    {
        QStringList never;
        for (int n = 1; n <= 14; ++n) {
            const QString name = QStringLiteral("Form%1").arg(n);
            if (!seen_.contains(name))
                never << name;
        }
        return QStringLiteral("%1 screens seen in front%2, %3 dialogs answered")
            .arg(seen_.size())
            .arg(never.isEmpty() ? QString() : QStringLiteral(" (never %1)").arg(never.join(u' ')))
            .arg(answered_);
    }
    const std::deque<QString> &recent() const { return recent_; }

private:
    int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random_)); }
    bool chance(int percent) { return below(100) < percent; }

    void log(const QString &what)
    {
        recent_.push_back(what);
        if (recent_.size() > 12)
            recent_.pop_front();
    }

    QList<frame::Screen *> shownScreens() const
    {
        QList<frame::Screen *> shown;
        for (frame::Screen *screen : c_.screens.navigator.pile())
            if (screen->isVisible())
                shown << screen;
        return shown;
    }

    // Mostly the screen in front, as a learner would.
    frame::Screen &someScreen()
    {
        const QList<frame::Screen *> shown = shownScreens();
        if (shown.isEmpty() || chance(80))
            return *c_.screens.navigator.front();
        return *shown[below(int(shown.size()))];
    }

    // Mostly a point on a shown control, sometimes anywhere in the screen.
    QPoint somePlace(QWidget &screen)
    {
        QList<QWidget *> controls;
        for (QWidget *control : screen.findChildren<QWidget *>())
            if (control->isVisible())
                controls << control;
        if (controls.isEmpty() || chance(15))
            return {below(screen.width()), below(screen.height())};
        QWidget &control = *controls[below(int(controls.size()))];
        const QRect box = control.rect();
        const QPoint at = placeOf(control, {box.left() + below(std::max(1, box.width())),
                                            box.top() + below(std::max(1, box.height()))});
        // A control partly outside its window is pressed where it shows.
        if (!screen.rect().contains(at))
            return {below(screen.width()), below(screen.height())};
        return at;
    }

    void act()
    {
        const int roll = below(100);
        frame::Screen &screen = someScreen();
        QWindow *window = screen.windowHandle();
        const QString on = screen.objectName();
        if (roll < 35) {
            const QPoint at = somePlace(screen);
            log(QStringLiteral("click %1 (%2,%3)").arg(on).arg(at.x()).arg(at.y()));
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        } else if (roll < 42) {
            const QPoint at = somePlace(screen);
            log(QStringLiteral("double click %1 (%2,%3)").arg(on).arg(at.x()).arg(at.y()));
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        } else if (roll < 46) {
            const QPoint from = somePlace(screen), to = somePlace(screen);
            log(QStringLiteral("drag %1 (%2,%3) to (%4,%5)")
                    .arg(on).arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()));
            QTest::mousePress(window, Qt::LeftButton, {}, from);
            QTest::mouseMove(window, to);
            QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        } else if (roll < 62) {
            static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_Tab, {}}, {Qt::Key_Tab, Qt::ShiftModifier}, {Qt::Key_Left, {}},
                {Qt::Key_Right, {}}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}},
                {Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier},
                {Qt::Key_Space, {}}, {Qt::Key_Escape, {}}, {Qt::Key_N, Qt::AltModifier},
                // A presenter's clicker and the lesson keys.
                {Qt::Key_PageDown, {}}, {Qt::Key_PageUp, {}}, {Qt::Key_N, {}}, {Qt::Key_P, {}},
                {Qt::Key_Home, {}}, {Qt::Key_B, {}}, {Qt::Key_Period, {}}, {Qt::Key_W, {}},
                {Qt::Key_Comma, {}}, {Qt::Key_F1, {}}, {Qt::Key_F5, {}},
            };
            const auto &[key, modifiers] = keys[below(int(std::size(keys)))];
            log(QStringLiteral("key %1 modifiers %2 on %3").arg(int(key)).arg(int(modifiers)).arg(on));
            if (!modifiers && (key == Qt::Key_PageUp || key == Qt::Key_P || key == Qt::Key_Home))
                rewound_ = {on, key == Qt::Key_Home};
            QTest::keyClick(window, key, modifiers);
        } else if (roll < 88) {
            const qint64 ms = 1 + below(chance(90) ? 400 : 5000);
            if (chance(10)) {
                log(QStringLiteral("busy %1 ms").arg(ms));
                c_.clock.busyFor(ms);
            } else {
                log(QStringLiteral("advance %1 ms").arg(ms));
                c_.clock.advance(ms);
            }
        } else if (roll < 95) {
            log(QStringLiteral("activate %1").arg(on));
            window->requestActivate();
        } else if (roll < 99) {
            log(QStringLiteral("close %1").arg(on));
            screen.close();
        } else {
            log(QStringLiteral("quiet %1 ms").arg(kQuietMs));
            c_.clock.advance(kQuietMs);
            // Only the main menu's three animations run for ever.
            if (c_.clock.ticking() != 3)
                fail(QStringLiteral("%1 timers still running after a quiet while")
                         .arg(c_.clock.ticking()));
        }
    }

    // Answers the quit dialog at random once it is open, after letting the
    // animations behind it run a while.
    void installDialogAnswerer()
    {
        answerer_.setSingleShot(true);
        answerer_.setInterval(0);
        QObject::connect(&answerer_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                answerer_.start();
                return;
            }
            c_.clock.advance(below(3000));
            const int answer = below(4);
            log(QStringLiteral("dialog answered %1").arg(answer));
            ++answered_;
            const auto buttons = box->buttons();
            switch (answer) {
            case 0: case 1: {
                const QString text = answer == 0 ? QStringLiteral("&Oui") : QStringLiteral("&Non");
                for (QAbstractButton *button : buttons)
                    if (button->text() == text)
                        button->click();
                break;
            }
            case 2: QTest::keyClick(box, Qt::Key_Escape); break;
            default: box->close(); break;
            }
        });
        filter_.onShow = [this](QObject *watched) {
            if (qobject_cast<QMessageBox *>(watched))
                answerer_.start();
        };
        qApp->installEventFilter(&filter_);
    }

    [[noreturn]] void fail(const QString &what) { throw Failure{what}; }

    void check()
    {
        // Only the fourteen screens are ever shown, and only through the pile.
        const auto &pile = c_.screens.navigator.pile();
        int covers = 0;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            auto *screen = dynamic_cast<frame::Screen *>(widget);
            // Besides them, at most one black or white cover (or the key
            // help), a screen's own window over the whole display.
            if (auto *owner = dynamic_cast<frame::Screen *>(widget->parentWidget()); !screen && owner) {
                if (++covers > 1 || !widget->isFullScreen() || std::count(pile.begin(), pile.end(), owner) != 1)
                    fail(QStringLiteral("a cover of %1 shown, %2 covers, full screen %3")
                             .arg(owner->objectName()).arg(covers).arg(widget->isFullScreen()));
                continue;
            }
            if (!screen || !widget->objectName().startsWith(QStringLiteral("Form")))
                fail(QStringLiteral("unknown window shown: %1 %2")
                         .arg(widget->metaObject()->className(), widget->objectName()));
            if (std::count(pile.begin(), pile.end(), screen) != 1)
                fail(QStringLiteral("%1 shown but not once in the pile").arg(widget->objectName()));
        }
        if (std::count(pile.begin(), pile.end(), &c_.screens.Form1) != 1)
            fail(QStringLiteral("the main menu is not in the pile once"));
        for (const frame::Screen *screen : pile)
            if (!screen->isVisible())
                fail(QStringLiteral("%1 in the pile but hidden").arg(screen->objectName()));

        // The main menu's marquees never stop; its title blinks through
        // exactly one of its two timers.
        const TForm1 &menu = c_.screens.Form1;
        if (!menu.Timer1.enabled() || !menu.Timer4.enabled())
            fail(QStringLiteral("a marquee of the main menu stopped"));
        // Both blink timers start enabled; from the first blink on, one runs.
        if (menu.Timer2.enabled() != menu.Timer3.enabled())
            blinking_ = true;
        else if (blinking_ || !menu.Timer2.enabled())
            fail(QStringLiteral("the title's blink runs %1 timers")
                     .arg(menu.Timer2.enabled() ? 2 : 0));

        // Step counters stay within their tables and move forward on Next.
        // They move back only by a step back (one step, or none from the
        // first) or a restart (to the first) sent to their own screen, which
        // then rests, no timer of its own running.
        const struct {
            frame::Screen &screen;
            int step, first, last;
        } counters[] = {
            {c_.screens.Form2, c_.screens.Form2.currentStep(), 0, 6},
            {c_.screens.Form4, c_.screens.Form4.currentStep(), 1, 6},
            {c_.screens.Form5, c_.screens.Form5.currentStep(), 1, 4},
            {c_.screens.Form6, c_.screens.Form6.currentStep(), 1, 7},
            {c_.screens.Form8, c_.screens.Form8.currentStep(), 1, 7},
            {c_.screens.Form9, c_.screens.Form9.currentStep(), 1, 5},
        };
        for (const auto &counter : counters) {
            const QString name = counter.screen.objectName();
            int &last = lastStep_.try_emplace(name, counter.first).first->second;
            const bool rewound = rewound_ && rewound_->screen == name;
            const int back = rewound_ && rewound_->restart ? counter.first : std::max(counter.first, last - 1);
            if (counter.step < counter.first || counter.step > counter.last
                || (counter.step < last && !(rewound && counter.step == back)))
                fail(QStringLiteral("%1 step %2 after %3").arg(name).arg(counter.step).arg(last));
            if (counter.step < last && running(counter.screen).size() > 0)
                fail(QStringLiteral("%1 stepped back to %2 with %3 running")
                         .arg(name).arg(counter.step).arg(running(counter.screen).join(u' ')));
            last = counter.step;
        }
        rewound_.reset();

        // Every control stays near its place, however it moves.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            for (const QWidget *control : widget->findChildren<QWidget *>()) {
                const QRect box = control->geometry();
                if (std::abs(box.left()) > kFarthest || std::abs(box.top()) > kFarthest
                    || box.width() < 0 || box.height() < 0 || box.width() > kFarthest
                    || box.height() > kFarthest)
                    fail(QStringLiteral("%1 %2 out of bounds at %3,%4 %5x%6")
                             .arg(widget->objectName(), control->metaObject()->className())
                             .arg(box.left()).arg(box.top()).arg(box.width()).arg(box.height()));
            }
        }

        if (!c_.errors.isEmpty())
            fail(QStringLiteral("error reported: %1").arg(c_.errors.join(u'/')));
        if (const qint64 heap = heapInUse(); heap > kHeapBound)
            fail(QStringLiteral("heap at %1 MB").arg(heap >> 20));
    }

    struct ShowFilter : QObject {
        std::function<void(QObject *)> onShow;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                onShow(watched);
            return false;
        }
    };

    Courseware c_;
    std::mt19937_64 random_;
    QTimer answerer_;
    ShowFilter filter_;
    qint64 event_ = 0;
    std::deque<QString> recent_;
    std::map<QString, int> lastStep_;
    // The step back (or restart) the last event sent, and to which screen.
    struct Rewind {
        QString screen;
        bool restart;
    };
    std::optional<Rewind> rewound_;
    bool blinking_ = false;
    std::set<QString> seen_;
    int answered_ = 0;
};

}  // namespace

int main(int argc, char **argv)
{
    const qint64 events = argc > 1 ? QByteArray(argv[1]).toLongLong() : 20'000;
    const quint64 seed = argc > 2 ? QByteArray(argv[2]).toULongLong() : std::random_device{}();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    app::Application application(qtArgc, argv);
    quietOffscreenNotices();  // a million times over
    std::printf("monkey: seed %llu, %lld events\n", quint64(seed), qlonglong(events));
    std::fflush(stdout);

    Monkey monkey(seed);
    try {
        monkey.run(events);
    } catch (const Failure &failure) {
        std::printf("monkey: FAILED at event %lld: %s\nlast events:\n", qlonglong(monkey.event()),
                    qPrintable(failure.what));
        for (const QString &what : monkey.recent())
            std::printf("  %s\n", qPrintable(what));
        std::printf("replay: %s %lld %llu\n", argv[0], qlonglong(monkey.event() + 1),
                    (unsigned long long)seed);
        return 1;
    }
    std::printf("monkey: %lld events, invariants held, heap %lld MB, %s\n", qlonglong(events),
                qlonglong(heapInUse() >> 20), qPrintable(monkey.reach()));
    return 0;
}
