#include "app/Handout.h"
#include "app/OneCopy.h"
#include "app/Options.h"
#include "app/Projector.h"
#include "app/Startup.h"
#include "screens/ScreenRegistry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

// Set in the program restarted at the projector's scale, so that it starts
// whatever the screen then says.
constexpr char kScaledForProjector[] = "COURSEWARE_SCALED_FOR_PROJECTOR";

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

// Starts the program again with every window scaled by `scale`; returns only
// where that cannot be done.
void restartAtScale(char **argv, qreal scale)
{
#if defined(Q_OS_UNIX)
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    // The scale alone, not multiplied by the desktop's.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv(kScaledForProjector, "1");
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    execv(self.constData(), argv);
#else
    Q_UNUSED(argv);
    Q_UNUSED(scale);
#endif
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

    app::Application application(qtArgc, qtArgv);
    if (!app::claimTheSession())
        return 0;
    app::Program program;
    ScreenRegistry &screens = program.screens;
    if (options.projector) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal scale = screen->devicePixelRatio();
        const QRect logical = screen->availableGeometry();
        const QRect available(logical.topLeft() * scale, logical.size() * scale);
        const QRect bounds = app::layoutBounds(screens);
        const qreal fitting = app::fittingScale(bounds.size(), available.size());
        if (!qFuzzyCompare(fitting, scale) && !qEnvironmentVariableIsSet(kScaledForProjector))
            restartAtScale(argv, fitting);
        app::shiftWindows(screens, app::centringShift(bounds, available, scale));
    }
    program.start();
    return application.exec();
}
