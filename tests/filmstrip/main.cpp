// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every screen of the courseware at every step, offscreen on a
// manual clock, and compares the frames with the committed references.
//
//   filmstrip --out DIR                 frames and one contact sheet per screen
//   filmstrip --check REFS --out DIR    exit 1 if a frame differs from REFS; the
//                                       contact sheets, and the actual frame and a
//                                       difference picture of each difference, go to DIR
//   filmstrip --update REFS             write REFS again and list what changed
//   --dpr N                             device pixel ratio (default 1)
//   --screen FormN                      only this screen

#include "Film.h"
#include "References.h"

#include "app/Startup.h"
#include "tests/OffscreenNotices.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    quietOffscreenNotices();
    // Pixels that are the same on every machine: offscreen, 96 dpi, no
    // scaling, and the program's own application: its fonts and style.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    app::Application application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders every screen at every step and compares the frames with references."));
    parser.addHelpOption();
    const QCommandLineOption out("out", "Where the frames and contact sheets go.", "dir");
    const QCommandLineOption check("check", "Compare with the references in <dir>.", "dir");
    const QCommandLineOption update("update", "Write the references in <dir> again.", "dir");
    const QCommandLineOption ratio("dpr", "Device pixel ratio.", "ratio", "1");
    const QCommandLineOption only("screen", "Only this screen (Form1 … Form14).", "name");
    parser.addOptions({out, check, update, ratio, only});
    parser.process(application);

    QTextStream report(stdout);
    const qreal dpr = parser.value(ratio).toDouble();
    if (dpr <= 0 || (!parser.isSet(out) && !parser.isSet(update))
        || (parser.isSet(check) && !parser.isSet(out))) {
        report << parser.helpText();
        return 2;
    }
    const QString outDir = QDir(parser.value(out)).absolutePath();
    QDir().mkpath(outDir);
    int differences = 0;
    for (const filmstrip::Strip &strip : filmstrip::strips()) {
        if (parser.isSet(only) && strip.screen != parser.value(only))
            continue;
        const QList<filmstrip::Frame> frames = filmstrip::film(strip, dpr);
        if (parser.isSet(check))
            differences += filmstrip::compare(parser.value(check), strip.screen, frames, outDir, report);
        else if (parser.isSet(out))
            filmstrip::writeFrames(outDir, strip.screen, frames);
        if (parser.isSet(out))
            filmstrip::contactSheet(frames).save(QStringLiteral("%1/%2.png").arg(outDir, strip.screen));
        if (parser.isSet(update))
            filmstrip::updateReferences(parser.value(update), strip.screen, frames, report);
    }
    if (parser.isSet(out))
        report << "contact sheets: " << outDir << "/Form*.png\n";
    if (differences) {
        report << differences << " frame(s) differ from the references. If the change is intended, "
               << "look at the contact sheets, then run tools/update-frames\n";
        return 1;
    }
    return 0;
}
