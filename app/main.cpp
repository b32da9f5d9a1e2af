// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Handout.h"
#include "app/OneCopy.h"
#include "app/Options.h"
#include "app/Projector.h"
#include "app/Startup.h"
#include "screens/ScreenRegistry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>
#include <optional>


namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform cannot raise windows and says so on every show.
void quietAboutRaise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("does not support raise()")))
        standardHandler(type, context, message);
}

int writeHandout(int argc, char **argv, const app::Options &options)
{
    // No display is needed, nor used if there is one; only opening the
    // handout for the user takes the desktop's (nothing is shown on it).
    const bool onDesktop = options.handoutToDocuments
                           && (qEnvironmentVariableIsSet("DISPLAY")
                               || qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
    if (!onDesktop)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietAboutRaise);
    app::Application application(argc, argv);
    QString path = options.handout;
    if (options.handoutToDocuments) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty() || !QDir().mkpath(documents)) {
            std::fprintf(stderr, "There is no documents folder to write the handout to.\n");
            return 1;
        }
        path = documents + QLatin1Char('/') + QApplication::applicationName() + QStringLiteral(".pdf");
    }
    if (const auto failure = app::writeHandout(path)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(*failure));
        return 1;
    }
    std::printf("%s\n", qUtf8Printable(QDir::toNativeSeparators(path)));
    if (options.handoutToDocuments && !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        std::fprintf(stderr, "The handout is written but no program could open it.\n");
        return 1;
    }
    return 0;
}

// The projector's screen and the scale for it: measured by the program as it
// starts in device pixels, neither the desktop's scale nor the caller's, so
// that the scale is the whole enlargement (the desktop's font resolution
// included, which would enlarge the quit question's text once more); that
// program ends, and the one that runs starts at the scale.
app::ProjectorStart measureForProjector(int &argc, char **argv, const QString &wanted)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    app::Application measuring(argc, argv);
    app::Program program;
    return app::chooseProjectorStart(program.screens, wanted);
}

}  // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::ParsedOptions parsed = app::parseOptions(arguments);
    if (!parsed.options) {
        std::fputs(qUtf8Printable(parsed.message), parsed.status == 0 ? stdout : stderr);
        return parsed.status;
    }
    const app::Options &options = *parsed.options;
    // Qt sees only the program's name: the options are the program's own.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    if (!options.handout.isEmpty() || options.handoutToDocuments)
        return writeHandout(qtArgc, qtArgv, options);

    std::optional<QString> projectorScreen;
    if (options.projector) {
        const app::ProjectorStart start = measureForProjector(qtArgc, qtArgv, options.projectorScreen);
        if (!start.failure.isEmpty()) {
            std::fputs(qUtf8Printable(start.failure), stderr);
            return 2;
        }
        qputenv("QT_SCALE_FACTOR", QByteArray::number(start.scale));
        projectorScreen = start.screen;
    }
    app::Application application(qtArgc, qtArgv);
    if (!app::claimTheSession())
        return 0;
    app::Program program;
    const auto keepOnScreen = app::keepWindowsOnScreen(program.screens, projectorScreen);
    program.start();
    return application.exec();
}
