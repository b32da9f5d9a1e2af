// SPDX-License-Identifier: GPL-3.0-or-later
#include "Probes.h"

#include "app/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMoveEvent>
#include <QPainter>
#include <QTimer>

#if defined(Q_OS_UNIX)
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>  // no-ops unless run under callgrind
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(what)
#endif
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <map>

namespace probes {

namespace {

// ---------------------------------------------------------------------------
// Process figures

long peakMemoryKiB()
{
#if defined(Q_OS_UNIX)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#else
    return -1;
#endif
}

// Resident memory now, in KiB.
long residentKiB()
{
#if defined(Q_OS_LINUX)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
#else
    return -1;
#endif
}

double cpuMs()
{
#if defined(Q_OS_UNIX)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
#else
    return -1;
#endif
}

// Under callgrind, each report also writes the instructions counted since the
// last one (or since the counts were zeroed) to a file of its own.
void report(const char *what, std::initializer_list<double> values)
{
    CALLGRIND_DUMP_STATS_AT(what);
    std::printf("%s", what);
    for (double value : values)
        std::printf(" %.3f", value);
    std::printf("\n");
    std::fflush(stdout);
}

void report(const char *what, const QRect &rect)
{
    report(what, {double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())});
}

// Runs the event loop for `ms` milliseconds.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// ---------------------------------------------------------------------------
// Start-up

// Reports "painted <peak KiB> <resident KiB> <CPU ms>" on the first paint of
// `window`, then quits.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget &window) { window.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [] {
                report("painted", {double(peakMemoryKiB()), double(residentKiB()), cpuMs()});
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

int runCourseware(int argc, char **argv)
{
    app::Application application(argc, argv);
    app::Program program;
    FirstPaint probe(program.screens.Form1);
    program.start();
    return application.exec();
}

// A bare Qt window of the main menu's size.
int runBare(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(192, 114, 536, 348);
    FirstPaint probe(window);
    window.show();
    return application.exec();
}

// ---------------------------------------------------------------------------
// Ticks

// The planet screen's second step: its Timer3 slides in the centripetal
// force, rising, and the orbital speed, descending. Reports the scene as the
// screen's tables build it ("interval", then "window", "panel", "rising" and
// "descending" as x y width height), and once the animation has ended
// "moves" (each picture's step per tick) and "ticks <count> <CPU ms> <wall
// ms>" from the click of Next to the tick that writes the rest places.
int runTicks(int argc, char **argv)
{
    app::Application application(argc, argv);
    app::Program program;
    TForm5 &form = program.screens.Form5;
    program.start();
    settle(500);
    program.screens.Form1.Button2.click();
    settle(3000);  // the title has arrived
    form.Button1.click();
    settle(2000);  // the first step's statement has arrived

    QWidget &rising = form.Image7, &descending = form.Image8;
    report("interval", {double(form.Timer3.interval())});
    report("window", QRect(form.pos(), form.size()));
    report("panel", form.Panel2.geometry());
    report("rising", rising.geometry());
    report("descending", descending.geometry());

    // A tick moves each picture by its step; the last one also writes the
    // rest places, a move of another size.
    struct Probe : QObject {
        QWidget &watched;
        QObject *other;
        std::map<QObject *, int> steps;  // each picture's first move
        int ticks = 0;
        double cpuAtStart = cpuMs();
        QElapsedTimer wall;
        Probe(QWidget &w, QObject *o) : watched(w), other(o) { wall.start(); }
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() != QEvent::Move)
                return false;
            const auto *move = static_cast<QMoveEvent *>(event);
            const int dy = move->pos().y() - move->oldPos().y();
            if (dy == 0)  // shown with a move still pending
                return false;
            const int step = steps.try_emplace(object, dy).first->second;
            if (object != &watched)
                return false;
            if (dy == step) {
                ++ticks;
                return false;
            }
            QTimer::singleShot(0, this, [this] {
                const double cpu = cpuMs() - cpuAtStart, wallMs = wall.nsecsElapsed() / 1e6;
                report("moves", {double(steps[&watched]), double(steps[other])});
                report("ticks", {double(ticks), cpu, wallMs});
                QCoreApplication::exit(0);
            });
            return false;
        }
    };
    Probe probe(rising, &descending);
    rising.installEventFilter(&probe);
    descending.installEventFilter(&probe);
    CALLGRIND_ZERO_STATS;  // count the ticks only
    probe.cpuAtStart = cpuMs();
    probe.wall.restart();
    form.Button1.click();
    return application.exec();
}

// The floor under that tick: the same two moves in a bare Qt window, with no
// menu behind it. Two opaque pictures of the sizes of the planet screen's, on
// a panel of its display area, start where its pictures do and move by the
// same steps as many times: the scene the courseware's run reported, given as
// arguments (interval, ticks, window, panel, rising, descending, moves).
int runBareTicks(int argc, char **argv)
{
    QApplication application(argc, argv);
    QList<int> scene;
    for (const QString &number : application.arguments().mid(2))
        scene << number.toInt();
    if (scene.size() != 2 + 4 * 4 + 2)
        qFatal("bare-tick-run wants the scene of a tick-run");
    const int interval = scene[0], ticks = scene[1];
    auto rect = [&scene](int i) { return QRect(scene[2 + 4 * i], scene[3 + 4 * i], scene[4 + 4 * i], scene[5 + 4 * i]); };
    const int risingStep = scene[18], descendingStep = scene[19];

    QWidget window;
    window.setGeometry(rect(0));
    QWidget panel(&window);
    panel.setGeometry(rect(1));
    panel.setAutoFillBackground(true);
    struct Picture : QWidget {
        QImage pixels;
        Picture(QWidget *parent, QRect place)
            : QWidget(parent), pixels(place.size(), QImage::Format_RGB32)
        {
            pixels.fill(Qt::darkCyan);
            setAttribute(Qt::WA_OpaquePaintEvent);
            setGeometry(place);
        }
        void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, pixels); }
    };
    Picture rising(&panel, rect(2)), descending(&panel, rect(3));
    window.show();
    int ticked = 0;
    double cpuAtStart = 0;
    QElapsedTimer wall;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        rising.move(rising.x(), rising.y() + risingStep);
        descending.move(descending.x(), descending.y() + descendingStep);
        if (++ticked < ticks)
            return;
        timer.stop();
        QTimer::singleShot(0, [&] {
            report("ticks", {double(ticked), cpuMs() - cpuAtStart, wall.nsecsElapsed() / 1e6});
            QCoreApplication::exit(0);
        });
    });
    QTimer::singleShot(1000, [&] {
        CALLGRIND_ZERO_STATS;
        cpuAtStart = cpuMs();
        wall.start();
        timer.start(interval);
    });
    return application.exec();
}

// ---------------------------------------------------------------------------
// Memory and idle

// Shows every screen in turn with every picture on it, each drawn, and
// reports "screen <n> <resident KiB> <back-buffer KiB> <pictures KiB>" after
// each and finally "memory <peak KiB> <resident KiB>".
int runMemory(int argc, char **argv)
{
    app::Application application(argc, argv);
    app::Program program;
    program.start();
    settle(300);
    ScreenRegistry &s = program.screens;
    const QList<frame::Screen *> screens = {&s.Form1, &s.Form2, &s.Form3, &s.Form4, &s.Form5,
        &s.Form6, &s.Form7, &s.Form8, &s.Form9, &s.Form10, &s.Form11, &s.Form12, &s.Form13,
        &s.Form14};
    for (int n = 1; n <= screens.size(); ++n) {
        frame::Screen &screen = *screens[n - 1];
        screen.showScreen();
        QList<frame::Image *> pictures;
        for (QWidget *control : screen.findChildren<QWidget *>())
            if (auto *picture = dynamic_cast<frame::Image *>(control))
                pictures << picture;
        for (frame::Image *picture : pictures)
            picture->show();
        settle(150);
        double decodedKiB = 0;
        for (frame::Image *picture : pictures) {
            picture->repaint();  // drawn even where it lies outside its panel
            decodedKiB += picture->picture().image().sizeInBytes() / 1024.0;
        }
        settle(50);
        const double backBufferKiB = screen.width() * screen.height() * 4 / 1024.0;
        report("screen", {double(n), double(residentKiB()), backBufferKiB, decodedKiB});
        if (n > 1)
            screen.closeScreen();
    }
    settle(300);
    report("memory", {double(peakMemoryKiB()), double(residentKiB())});
    return 0;
}

// Reports "idle <CPU ms> <wall ms>" over `seconds` of the running main menu.
int runIdle(int argc, char **argv, double seconds)
{
    app::Application application(argc, argv);
    app::Program program;
    program.start();
    settle(1000);  // past the first paint
    const double startCpu = cpuMs();
    QElapsedTimer wall;
    wall.start();
    settle(int(seconds * 1000));
    report("idle", {cpuMs() - startCpu, double(wall.elapsed())});
    return 0;
}

}  // namespace

std::optional<int> run(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? argv[1] : "";
    if (mode == "courseware")
        return runCourseware(argc, argv);
    if (mode == "bare")
        return runBare(argc, argv);
    if (mode == "tick-run")
        return runTicks(argc, argv);
    if (mode == "bare-tick-run")
        return runBareTicks(argc, argv);
    if (mode == "memory-run")
        return runMemory(argc, argv);
    if (mode == "idle-run")
        return runIdle(argc, argv, 10);
    return std::nullopt;
}

}  // namespace probes
