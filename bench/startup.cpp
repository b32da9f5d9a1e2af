// Start-up and idle cost of the courseware, against a bare Qt window of the
// same size built in the same tree.
//
//   bench-startup            both start-ups, several runs each: median time
//                            to the first paint, peak memory, their ratio
//   bench-startup idle [s]   the running main menu's CPU use over s seconds
//   bench-startup tour       memory once every screen was shown and every
//                            picture drawn at the screen's scale (run it
//                            with QT_SCALE_FACTOR=2 for a 200 % screen)
//
// Needs a display (Xvfb will do). Times are wall-clock: this is a benchmark.

#include "app/ScreenRegistry.h"
#include "app/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Reports "painted <peak KiB>" on the first paint of `window`, then quits.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget &window) { window.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [] {
                std::printf("painted %ld\n", peakMemoryKiB());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

int runCourseware(int argc, char **argv, double idleSeconds)
{
    app::preferX11();
    QApplication application(argc, argv);
    app::setUpApplication();
    frame::QtScheduler scheduler;
    ScreenRegistry screens(scheduler, [] { QCoreApplication::quit(); });
    if (idleSeconds > 0) {
        screens.start();
        QTimer::singleShot(1000, [idleSeconds] {  // past the first paint
            const double startCpu = cpuSeconds();
            QElapsedTimer wall;
            wall.start();
            QTimer::singleShot(int(idleSeconds * 1000), [=] {
                const double used = cpuSeconds() - startCpu;
                std::printf("idle: %.3f s of CPU in %.1f s: %.2f %% of a core\n", used,
                            wall.elapsed() / 1000.0, 100.0 * used / (wall.elapsed() / 1000.0));
                QCoreApplication::quit();
            });
        });
        return application.exec();
    }
    FirstPaint probe(screens.Form1);
    screens.start();
    return application.exec();
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line; !(line = status.readLine()).isEmpty();)
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Shows every screen in turn and draws each of its pictures (most of them
// wait hidden for a step), then reports the memory.
int runTour(int argc, char **argv)
{
    app::preferX11();
    QApplication application(argc, argv);
    app::setUpApplication();
    frame::QtScheduler scheduler;
    ScreenRegistry screens(scheduler, [] { QCoreApplication::quit(); });
    screens.start();
    QTimer::singleShot(0, [&] {
        int pictures = 0;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *screen = dynamic_cast<frame::Screen *>(widget);
            if (!screen)
                continue;
            screen->showScreen();
            QCoreApplication::processEvents();
            for (QWidget *control : screen->findChildren<QWidget *>()) {
                if (dynamic_cast<frame::Image *>(control)) {
                    control->grab();
                    ++pictures;
                }
            }
            if (screen != &screens.Form1)
                screen->hide();
        }
        std::printf("tour at %.2f: %d pictures drawn, resident %.1f MiB, peak %.1f MiB\n",
                    screens.Form1.devicePixelRatio(), pictures, residentKiB() / 1024.0,
                    peakMemoryKiB() / 1024.0);
        QCoreApplication::quit();
    });
    return application.exec();
}

int runBare(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(192, 114, 536, 348);
    FirstPaint probe(window);
    window.show();
    return application.exec();
}

struct Sample {
    double ms;
    long kib;
};

// Runs this program in `mode` `runs` times: time from spawn to first paint.
std::vector<Sample> measure(const QString &self, const QString &mode, int runs)
{
    std::vector<Sample> samples;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        child.start(self, {mode});
        while (!child.canReadLine() && child.waitForReadyRead(10000)) {
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        const QByteArray line = child.readLine().trimmed();
        child.waitForFinished();
        if (!line.startsWith("painted "))
            qFatal("%s run did not paint: %s", qPrintable(mode), child.readAllStandardError().constData());
        samples.push_back({ms, line.mid(8).toLong()});
    }
    return samples;
}

Sample median(std::vector<Sample> samples)
{
    std::sort(samples.begin(), samples.end(), [](auto a, auto b) { return a.ms < b.ms; });
    Sample middle = samples[samples.size() / 2];
    std::sort(samples.begin(), samples.end(), [](auto a, auto b) { return a.kib < b.kib; });
    middle.kib = samples[samples.size() / 2].kib;
    return middle;
}

}  // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? argv[1] : "";
    if (mode == "courseware")
        return runCourseware(argc, argv, 0);
    if (mode == "bare")
        return runBare(argc, argv);
    if (mode == "tour")
        return runTour(argc, argv);
    if (mode == "idle")
        return runCourseware(argc, argv, argc > 2 ? std::atof(argv[2]) : 10);

    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    constexpr int kRuns = 9;
    measure(self, "bare", 1);  // warm the caches once
    const Sample bare = median(measure(self, "bare", kRuns));
    const Sample courseware = median(measure(self, "courseware", kRuns));
    std::printf("bare Qt window : %7.1f ms to first paint, peak %6.1f MiB\n", bare.ms, bare.kib / 1024.0);
    std::printf("courseware     : %7.1f ms to first paint, peak %6.1f MiB\n", courseware.ms,
                courseware.kib / 1024.0);
    std::printf("ratio %.2f x, memory %+.1f MiB (medians of %d runs)\n", courseware.ms / bare.ms,
                (courseware.kib - bare.kib) / 1024.0, kRuns);
    return 0;
}
