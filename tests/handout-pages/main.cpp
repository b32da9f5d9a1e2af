// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the handout and compares its pages, as poppler renders them at a low
// resolution, with the reviewed references in tests/handout: what a page
// holds, where, and in which order.
//
//   handout-pages --check REFS --out DIR   exit 1 if a page differs from REFS; the
//                                          pages, and an actual page and a difference
//                                          picture of each difference, go to DIR
//   handout-pages --update REFS --out DIR  write REFS again and list what changed
//
// Exits 77 (skipped) without pdftoppm (poppler-utils).

#include "References.h"

#include "app/Handout.h"
#include "app/Startup.h"
#include "tests/OffscreenNotices.h"

#include <QCommandLineParser>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Low enough to keep the references small, high enough to show every
// screen, caption and footer where it lies.
constexpr int kDotsPerInch = 30;

QList<filmstrip::Frame> renderedPages(const QString &pdf, const QString &dir)
{
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {"-r", QString::number(kDotsPerInch), "-png", pdf, dir + "/page"});
    QList<filmstrip::Frame> pages;
    for (const QString &file : QDir(dir).entryList({"page-*.png"}, QDir::Files, QDir::Name))
        pages.append({file.chopped(4), QImage(dir + u'/' + file)});
    return pages;
}

}  // namespace

int main(int argc, char **argv)
{
    quietOffscreenNotices();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app::Application application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Compares the handout's pages with references."));
    parser.addHelpOption();
    const QCommandLineOption out("out", "Where the handout and its pages go.", "dir");
    const QCommandLineOption check("check", "Compare with the references in <dir>.", "dir");
    const QCommandLineOption update("update", "Write the references in <dir> again.", "dir");
    parser.addOptions({out, check, update});
    parser.process(application);
    QTextStream report(stdout);
    if (!parser.isSet(out) || parser.isSet(check) == parser.isSet(update)) {
        report << parser.helpText();
        return 2;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        report << "skipped: pdftoppm is missing (poppler-utils)\n";
        return 77;
    }
    const QString outDir = QDir(parser.value(out)).absolutePath();
    QDir().mkpath(outDir);
    const QString pdf = outDir + QStringLiteral("/handout.pdf");
    if (const auto failure = app::writeHandout(pdf)) {
        report << *failure << '\n';
        return 1;
    }
    const QList<filmstrip::Frame> pages = renderedPages(pdf, outDir + QStringLiteral("/pages"));
    if (parser.isSet(update)) {
        filmstrip::updateReferences(parser.value(update), QStringLiteral("handout"), pages, report);
        report << pages.size() << " pages: " << outDir << "/pages/page-*.png\n";
        return 0;
    }
    const int differences =
        filmstrip::compare(parser.value(check), QStringLiteral("handout"), pages, outDir, report);
    if (differences) {
        report << differences << " page(s) differ from the references. If the change is intended, "
               << "look at the pages in " << outDir << "/pages, then run tools/update-handout\n";
        return 1;
    }
    return 0;
}
