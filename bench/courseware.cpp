// SPDX-License-Identifier: GPL-3.0-or-later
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
// Every figure comes from child processes (Probes.cpp); this file runs them
// and writes the report. Start-ups run courseware and bare window in pairs
// with the order alternating, so that a busy machine weighs on both alike;
// the ratios are taken pair by pair. Needs a display (Xvfb will do). Peak
// memory and CPU time come from getrusage, resident memory from /proc: on
// other systems those figures print as "n/a".

#include "Probes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The goals, each printed beside its figure.
constexpr double kStartupGoalRatio = 1.20;      // start-up CPU and wall clock, against the bare window
constexpr double kFirstPaintGoalMiB = 8;        // peak memory at the first paint, above the bare window's
constexpr double kTickGoalMs = 0.25;            // CPU per tick of the planet animation
constexpr double kRealTimeGoalPercent = 3;      // the animation's duration, off its ticks × interval
constexpr double kAllScreensGoalMiB = 20;       // memory after every screen, above the bare window's
constexpr double kIdleGoalPercent = 1;          // of a core, the main menu's marquees running

struct Child {
    QString mode;
    QStringList environment = {};  // extra NAME=value
    QStringList arguments = {};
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
    process.start(QCoreApplication::applicationFilePath(), QStringList{child.mode} + child.arguments);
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

void printRow(const char *figure, const QString &value, const QString &goal = {})
{
    std::printf("%-58s %-36s %s\n", figure, qPrintable(value), qPrintable(goal));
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
    double intervalMs;
};

// The courseware's and the bare window's runs by turns; the bare window
// plays the scene the courseware's run reports.
Ticks measureTicks(int runs)
{
    std::vector<double> perTick, wall, barePerTick;
    int ticks = 0;
    double interval = 0;
    for (int i = 0; i < runs; ++i) {
        // interval, window, panel, rising, descending, moves, ticks
        const QList<QList<double>> lines = run({QStringLiteral("tick-run")});
        if (lines.size() != 7)
            qFatal("the tick-run reported %d lines", int(lines.size()));
        const QList<double> &measured = lines[6];
        interval = lines[0][0];
        ticks = int(measured[0]);
        perTick.push_back(measured[1] / measured[0]);
        wall.push_back(measured[2] / 1000);
        QStringList scene{QString::number(interval), QString::number(ticks)};
        for (const QList<double> &line : lines.mid(1, 5))
            for (double value : line)
                scene << QString::number(value);
        // Painting over the connection, as the courseware does.
        const QList<double> bare = run({QStringLiteral("bare-tick-run"),
                                        {QStringLiteral("QT_XCB_NO_MITSHM=1")}, scene})
                                       .front();
        barePerTick.push_back(bare[1] / bare[0]);
    }
    return {spread(perTick), spread(wall), spread(barePerTick), ticks, interval};
}

struct Memory {
    QList<double> screens;  // resident KiB after each screen
    QList<double> backBuffersKiB, picturesKiB;  // each screen's window and decoded pictures
    double peakKiB, residentKiB;
};

Memory measureMemory()
{
    Memory memory{};
    for (const QList<double> &line : run({QStringLiteral("memory-run")})) {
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
        values.push_back(run({QStringLiteral("bare")}).front()[1]);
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
            const QString startupGoal = QString::asprintf("<= %.2f x", kStartupGoalRatio);
            printRow("start-up to first paint, CPU, against the bare window", ratio(s.cpuRatio), startupGoal);
            printRow("start-up to first paint, wall clock", ratio(s.wallRatio), startupGoal);
            printRow("peak memory at first paint", more(s.peakMiBMore),
                     QString::asprintf("<= bare + %.0f MiB", kFirstPaintGoalMiB));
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
                         QStringLiteral("no change"));
                printRow("  (bare window, for comparison)",
                         QString::asprintf("%.2f x without them", f.bareCpu.median / s.bareCpu.median));
            });
        } else {
            rows.push_back([] {
                printRow("start-up with many fonts installed", QStringLiteral("not run: --extra-fonts dir"),
                         QStringLiteral("no change"));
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
                                       t.perTickMs.max),
                     QString::asprintf("<= %.2f ms", kTickGoalMs));
            printRow("  (bare Qt window, the same two moves, no menu behind)",
                     QString::asprintf("%.3f ms (%.3f-%.3f)", t.barePerTickMs.median,
                                       t.barePerTickMs.min, t.barePerTickMs.max));
            const double due = t.ticks * t.intervalMs / 1000;
            printRow(qPrintable(QStringLiteral("the %1-tick animation in real time").arg(t.ticks)),
                     QString::asprintf("%.3f s for %.2f s (%+.1f %%)", t.wallS.median, due,
                                       100 * (t.wallS.median / due - 1)),
                     QString::asprintf("within %.0f %%", kRealTimeGoalPercent));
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
                                       (m.peakKiB - bare) / 1024),
                     QString::asprintf("<= bare + %.0f MiB", kAllScreensGoalMiB));
        });
    }
    if (all || what == QLatin1String("idle")) {
        const QList<double> idle = run({QStringLiteral("idle-run")}).front();
        rows.push_back([idle] {
            printRow("idle with the marquees", QString::asprintf("%.2f %% of a core",
                                                                 100 * idle[0] / idle[1]),
                     QString::asprintf("<= %.0f %%", kIdleGoalPercent));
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
    if (const std::optional<int> status = probes::run(argc, argv))
        return *status;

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
