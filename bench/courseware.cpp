// The courseware's costs against a bare Qt window of the same size, each
// figure printed beside its goal.
//
//   bench-courseware [--runs n] [--extra-fonts dir]   every figure (about two minutes)
//   bench-courseware startup [--runs n]               start-up only
//   bench-courseware ticks                            the heaviest animation, and a bare
//                                                     window making the same two moves
//   bench-courseware memory                           memory only, screen by screen
//   bench-courseware idle                             the running main menu's CPU use, 10 s
//
// Start-ups run as child processes, courseware and bare window in pairs with
// the order alternating, so that a busy machine weighs on both alike; the
// ratios are taken pair by pair. Needs a display (Xvfb will do).
// Peak memory and CPU time come from getrusage, resident memory from /proc:
// on other systems those figures print as "n/a".

#include "app/Startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMoveEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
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

#include <algorithm>
#include <cstdio>
#include <vector>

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

// ---------------------------------------------------------------------------
// Child processes: each runs one program and reports one line.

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

int runBare(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(192, 114, 536, 348);
    FirstPaint probe(window);
    window.show();
    return application.exec();
}

// Runs the event loop for `ms` milliseconds.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The planet screen's second step: the centripetal force and the orbital
// speed slide in, one pixel per 30 ms tick. Reports "ticks <count> <CPU ms>
// <wall ms>" from the click of Next to the last tick.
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

    struct Probe : QObject {
        TForm5 &form;
        int ticks = 0;
        double cpuAtStart = cpuMs();
        QElapsedTimer wall;
        explicit Probe(TForm5 &f) : form(f) { wall.start(); }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::Move)
                return false;
            const auto *move = static_cast<QMoveEvent *>(event);
            if (move->oldPos().y() - move->pos().y() == 1)
                ++ticks;
            else if (form.Image7.y() == 16)  // the rest place, on the last tick
                QTimer::singleShot(0, this, [this] {
                    report("ticks", {double(ticks), cpuMs() - cpuAtStart,
                                     wall.nsecsElapsed() / 1e6});
                    QCoreApplication::exit(0);
                });
            return false;
        }
    };
    Probe probe(form);
    form.Image7.installEventFilter(&probe);
    CALLGRIND_ZERO_STATS;  // count the ticks only
    probe.cpuAtStart = cpuMs();
    probe.wall.restart();
    form.Button1.click();
    return application.exec();
}

// The floor under that tick: the same two moves in a bare Qt window, with no
// menu behind it. Two opaque pictures of the sizes of Form5's, on a panel of
// its display area, start where Form5's do and pass each other the same way.
int runBareTicks(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(192, 114, 532, 335);
    QWidget panel(&window);
    panel.setGeometry(8, 48, 393, 241);
    panel.setAutoFillBackground(true);
    struct Picture : QWidget {
        QImage pixels;
        Picture(QWidget *parent, QSize size) : QWidget(parent), pixels(size, QImage::Format_RGB32)
        {
            pixels.fill(Qt::darkCyan);
            setAttribute(Qt::WA_OpaquePaintEvent);
            resize(size);
        }
        void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, pixels); }
    };
    Picture rising(&panel, {345, 73}), descending(&panel, {377, 105});
    rising.move(24, 227);
    descending.move(8, -88);
    window.show();
    int ticks = 0;
    double cpuAtStart = 0;
    QElapsedTimer wall;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        rising.move(rising.x(), rising.y() - 1);
        descending.move(descending.x(), descending.y() + 1);
        if (++ticks < 212)
            return;
        timer.stop();
        QTimer::singleShot(0, [&] {
            report("ticks", {double(ticks), cpuMs() - cpuAtStart, wall.nsecsElapsed() / 1e6});
            QCoreApplication::exit(0);
        });
    });
    QTimer::singleShot(1000, [&] {
        CALLGRIND_ZERO_STATS;
        cpuAtStart = cpuMs();
        wall.start();
        timer.start(30);
    });
    return application.exec();
}

// Shows every screen in turn with every picture on it, each drawn, and
// reports "screen <n> <resident KiB>" after each and finally "memory <peak
// KiB> <resident KiB>".
int runMemory(int argc, char **argv)
{
    app::Application application(argc, argv);
    app::Program program;
    program.start();
    settle(300);
    const QList<frame::Screen *> screens = {&program.screens.Form1, &program.screens.Form2,
        &program.screens.Form3, &program.screens.Form4, &program.screens.Form5, &program.screens.Form6,
        &program.screens.Form7, &program.screens.Form8, &program.screens.Form9, &program.screens.Form10,
        &program.screens.Form11, &program.screens.Form12, &program.screens.Form13, &program.screens.Form14};
    for (int i = 0; i < screens.size(); ++i) {
        frame::Screen &screen = *screens[i];
        screen.showScreen();
        QList<QWidget *> pictures = screen.findChildren<QWidget *>();
        pictures.removeIf([](QWidget *control) { return !dynamic_cast<frame::Image *>(control); });
        for (QWidget *picture : pictures)
            picture->show();
        settle(150);
        double decodedKiB = 0;
        for (QWidget *picture : pictures) {
            picture->repaint();  // drawn even where it lies outside its panel
            decodedKiB += static_cast<frame::Image *>(picture)->picture().image().sizeInBytes() / 1024.0;
        }
        settle(50);
        const double backBufferKiB = screen.width() * screen.height() * 4 / 1024.0;
        report("screen", {double(i + 1), double(residentKiB()), backBufferKiB, decodedKiB});
        if (i > 0)
            screen.closeScreen();
    }
    settle(300);
    report("memory", {double(peakMemoryKiB()), double(residentKiB())});
    return 0;
}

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

// ---------------------------------------------------------------------------
// The parent: runs children and summarises.

struct Child {
    QString mode;
    QStringList environment;  // extra NAME=value
};

// Runs a child and returns its report lines (their words after the first),
// with the time from spawn to the first line in front of the first one.
QList<QList<double>> run(const Child &child, double *msToFirstLine = nullptr)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &pair : child.environment)
        environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(QCoreApplication::applicationFilePath(), {child.mode});
    while (!process.canReadLine() && process.waitForReadyRead(60000)) {
    }
    if (msToFirstLine)
        *msToFirstLine = clock.nsecsElapsed() / 1e6;
    process.waitForFinished(120000);
    QList<QList<double>> lines;
    const QList<QByteArray> output = process.readAllStandardOutput().split('\n');
    for (const QByteArray &text : output) {
        const QList<QByteArray> words = text.simplified().split(' ');
        if (words.size() < 2)
            continue;
        QList<double> values;
        for (qsizetype i = 1; i < words.size(); ++i)
            values << words[i].toDouble();
        lines << values;
    }
    if (lines.isEmpty())
        qFatal("the %s run reported nothing", qPrintable(child.mode));
    return lines;
}

struct Spread {
    double median, min, max;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

struct StartupSample {
    double wallMs, cpuMs, peakKiB;
};

StartupSample startup(const Child &child)
{
    double wall = 0;
    const QList<double> values = run(child, &wall).front();  // peak, resident, CPU
    return {wall, values[2], values[0]};
}

struct Startups {
    Spread wall, cpu, peakMiB;              // the courseware's
    Spread bareWall, bareCpu, barePeakMiB;  // the bare window's
    Spread wallRatio, cpuRatio, peakMiBMore;  // pair by pair
};

// `runs` pairs of start-ups, the order alternating from pair to pair.
Startups measureStartups(int runs, const QStringList &environment = {})
{
    const Child courseware{QStringLiteral("courseware"), environment};
    const Child bare{QStringLiteral("bare"), environment};
    startup(bare);  // warm the caches once
    startup(courseware);
    std::vector<double> wall, cpu, peak, bareWall, bareCpu, barePeak, wallRatio, cpuRatio, more;
    for (int i = 0; i < runs; ++i) {
        StartupSample a, b;
        if (i % 2 == 0) {
            b = startup(bare);
            a = startup(courseware);
        } else {
            a = startup(courseware);
            b = startup(bare);
        }
        wall.push_back(a.wallMs);
        cpu.push_back(a.cpuMs);
        peak.push_back(a.peakKiB / 1024);
        bareWall.push_back(b.wallMs);
        bareCpu.push_back(b.cpuMs);
        barePeak.push_back(b.peakKiB / 1024);
        wallRatio.push_back(a.wallMs / b.wallMs);
        cpuRatio.push_back(a.cpuMs / b.cpuMs);
        more.push_back((a.peakKiB - b.peakKiB) / 1024);
    }
    return {spread(wall), spread(cpu), spread(peak), spread(bareWall), spread(bareCpu),
            spread(barePeak), spread(wallRatio), spread(cpuRatio), spread(more)};
}

void printRow(const char *figure, const QString &value, const char *goal)
{
    std::printf("%-58s %-36s %s\n", figure, qPrintable(value), goal);
}

QString ratio(const Spread &s)
{
    return QString::asprintf("%.2f x (%.2f-%.2f)", s.median, s.min, s.max);
}

QString more(const Spread &s, const char *unit = "MiB")
{
    return QString::asprintf("bare %+.1f %s (%+.1f to %+.1f)", s.median, unit, s.min, s.max);
}

void printStartups(const Startups &s, int runs)
{
    std::printf("start-up, %d interleaved pairs: median (min-max)\n", runs);
    std::printf("  courseware  wall %6.1f ms (%.1f-%.1f)  CPU %6.1f ms (%.1f-%.1f)  peak %5.1f MiB\n",
                s.wall.median, s.wall.min, s.wall.max, s.cpu.median, s.cpu.min, s.cpu.max,
                s.peakMiB.median);
    std::printf("  bare window wall %6.1f ms (%.1f-%.1f)  CPU %6.1f ms (%.1f-%.1f)  peak %5.1f MiB\n",
                s.bareWall.median, s.bareWall.min, s.bareWall.max, s.bareCpu.median,
                s.bareCpu.min, s.bareCpu.max, s.barePeakMiB.median);
}

// A font configuration that adds the font files under `directory` to the
// system's: "many system fonts installed" without installing them.
QString extraFontsConfiguration(const QTemporaryDir &scratch, const QString &directory)
{
    const QString file = scratch.filePath(QStringLiteral("fonts.conf"));
    QFile conf(file);
    if (!conf.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file));
    conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                              "  <include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n"
                              "  <dir>%1</dir>\n</fontconfig>\n")
                   .arg(QDir(directory).absolutePath())
                   .toUtf8());
    return file;
}

struct Ticks {
    Spread perTickMs, wallS, barePerTickMs;
    int ticks;
};

// The courseware's and the bare window's runs by turns.
Ticks measureTicks(int runs)
{
    std::vector<double> perTick, wall, barePerTick;
    int ticks = 0;
    for (int i = 0; i < runs; ++i) {
        const QList<double> values = run({QStringLiteral("tick-run"), {}}).front();
        ticks = int(values[0]);
        perTick.push_back(values[1] / values[0]);
        wall.push_back(values[2] / 1000);
        // Painting over the connection, as the courseware does.
        const QList<double> bare =
            run({QStringLiteral("bare-tick-run"), {QStringLiteral("QT_XCB_NO_MITSHM=1")}}).front();
        barePerTick.push_back(bare[1] / bare[0]);
    }
    return {spread(perTick), spread(wall), spread(barePerTick), ticks};
}

struct Memory {
    QList<double> screens;  // resident KiB after each screen
    QList<double> backBuffersKiB, picturesKiB;  // each screen's window and decoded pictures
    double peakKiB, residentKiB;
};

Memory measureMemory()
{
    Memory memory{};
    for (const QList<double> &line : run({QStringLiteral("memory-run"), {}})) {
        if (line.size() == 4) {
            memory.screens << line[1];
            memory.backBuffersKiB << line[2];
            memory.picturesKiB << line[3];
        } else {
            memory.peakKiB = line[0];
            memory.residentKiB = line[1];
        }
    }
    return memory;
}

double bareResidentKiB()
{
    std::vector<double> values;
    for (int i = 0; i < 3; ++i)
        values.push_back(run({QStringLiteral("bare"), {}}).front()[1]);
    return spread(values).median;
}

int parent(const QString &what, int runs, const QString &extraFonts)
{
    const bool all = what.isEmpty();
    std::vector<std::function<void()>> rows;  // the table, printed at the end
    if (all || what == QLatin1String("startup")) {
        const Startups s = measureStartups(runs);
        printStartups(s, runs);
        rows.push_back([s] {
            printRow("start-up to first paint, CPU, against the bare window", ratio(s.cpuRatio), "<= 1.20 x");
            printRow("start-up to first paint, wall clock", ratio(s.wallRatio), "<= 1.20 x");
            printRow("peak memory at first paint", more(s.peakMiBMore), "<= bare + 8 MiB");
        });
        if (!extraFonts.isEmpty()) {
            QTemporaryDir scratch;
            const Startups f = measureStartups(
                runs, {QStringLiteral("FONTCONFIG_FILE=")
                       + extraFontsConfiguration(scratch, extraFonts)});
            std::printf("with the fonts under %s added:\n", qPrintable(extraFonts));
            printStartups(f, runs);
            rows.push_back([s, f] {
                printRow("start-up CPU with many fonts installed, courseware",
                         QString::asprintf("%.2f x without them", f.cpu.median / s.cpu.median),
                         "no change");
                printRow("  (bare window, for comparison)",
                         QString::asprintf("%.2f x without them", f.bareCpu.median / s.bareCpu.median),
                         "");
            });
        } else {
            rows.push_back([] {
                printRow("start-up with many fonts installed", "not run: --extra-fonts dir", "no change");
            });
        }
    }
    if (all || what == QLatin1String("ticks")) {
        const Ticks t = measureTicks(5);
        std::printf("ticks: %d ticks of Form5's Timer3, CPU %.3f ms per tick (%.3f-%.3f), "
                    "%.3f s (%.3f-%.3f)\n", t.ticks, t.perTickMs.median, t.perTickMs.min,
                    t.perTickMs.max, t.wallS.median, t.wallS.min, t.wallS.max);
        std::printf("  the same two moves in a bare Qt window: CPU %.3f ms per tick (%.3f-%.3f)\n",
                    t.barePerTickMs.median, t.barePerTickMs.min, t.barePerTickMs.max);
        rows.push_back([t] {
            printRow("CPU per tick of Form5's Timer3",
                     QString::asprintf("%.3f ms (%.3f-%.3f)", t.perTickMs.median, t.perTickMs.min,
                                       t.perTickMs.max), "<= 0.25 ms");
            printRow("  (bare Qt window, the same two moves, no menu behind)",
                     QString::asprintf("%.3f ms (%.3f-%.3f)", t.barePerTickMs.median,
                                       t.barePerTickMs.min, t.barePerTickMs.max), "");
            const double due = t.ticks * 0.030;
            printRow(qPrintable(QStringLiteral("the %1-tick animation in real time").arg(t.ticks)),
                     QString::asprintf("%.3f s for %.2f s (%+.1f %%)", t.wallS.median, due,
                                       100 * (t.wallS.median / due - 1)), "within 3 %");
        });
    }
    if (all || what == QLatin1String("memory")) {
        const double bare = bareResidentKiB();
        const Memory m = measureMemory();
        std::printf("memory: resident after the bare window's first paint %.1f MiB; "
                    "the courseware's after each screen, with what the screen holds:\n",
                    bare / 1024);
        double backBuffers = 0, pictures = 0;
        for (int i = 0; i < m.screens.size(); ++i) {
            std::printf("  Form%-2d %6.1f MiB   window back-buffer %4.2f MiB, decoded pictures %4.2f MiB\n",
                        i + 1, m.screens[i] / 1024, m.backBuffersKiB[i] / 1024,
                        m.picturesKiB[i] / 1024);
            backBuffers += m.backBuffersKiB[i];
            pictures += m.picturesKiB[i];
        }
        std::printf("  all windows' back-buffers %.1f MiB, all decoded pictures %.1f MiB\n",
                    backBuffers / 1024, pictures / 1024);
        std::printf("  at the end %.1f MiB, peak %.1f MiB\n", m.residentKiB / 1024, m.peakKiB / 1024);
        rows.push_back([m, bare] {
            printRow("memory after every screen shown and every picture drawn",
                     QString::asprintf("bare %+.1f MiB (peak %+.1f)", (m.residentKiB - bare) / 1024,
                                       (m.peakKiB - bare) / 1024), "<= bare + 20 MiB");
        });
    }
    if (all || what == QLatin1String("idle")) {
        const QList<double> idle = run({QStringLiteral("idle-run"), {}}).front();
        rows.push_back([idle] {
            printRow("idle with the marquees", QString::asprintf("%.2f %% of a core",
                                                                 100 * idle[0] / idle[1]),
                     "<= 1 %");
        });
    }
    std::printf("\n%-58s %-36s %s\n", "figure", "now", "goal");
    for (const auto &row : rows)
        row();
    return 0;
}

}  // namespace

int main(int argc, char **argv)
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

    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    int runs = 15;
    QString extraFonts, what;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--runs") && i + 1 < arguments.size())
            runs = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--extra-fonts") && i + 1 < arguments.size())
            extraFonts = arguments[++i];
        else
            what = arguments[i];
    }
    return parent(what, runs, extraFonts);
}
