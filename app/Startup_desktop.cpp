// SPDX-License-Identifier: GPL-3.0-or-later
// What a desktop's session needs settled before the application exists:
// the display's platform, D-Bus, the runtime folder, how paints reach the X
// server, and plain words where there is no display at all.
#include "app/Startup.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace app::detail {

namespace {

void keepFromStartingSessionBus()
{
    // Qt asks the session bus for the accessibility bus and the desktop's
    // services. Without one, libdbus "autolaunches" a bus: it starts a
    // dbus-daemon that outlives the program and writes its address under
    // ~/.dbus. Where no bus is named and the user has none at its standard
    // place, an address of a kind libdbus does not know makes every
    // connection fail at once instead.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QStringLiteral("/bus")))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// A temporary folder in which no folder can be made.
constexpr char kUnwritableTemporaryFolder[] = "/dev/null";
bool runtimeFolderKeptUnmade = false;

void keepQtFromMakingARuntimeFolder()
{
    // At start Qt looks for a sandbox's marker in the user's runtime folder.
    // Where the session names none (su, cron, a remote shell without a login
    // manager), it would make one in the temporary folder instead. The
    // program uses no temporary folder: one in which no folder can be made
    // leaves the disk untouched.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    qputenv("TMPDIR", kUnwritableTemporaryFolder);
    runtimeFolderKeptUnmade = true;
}

// Qt's two notes (a warning, then the failed mkdir's error) that it could not
// make the runtime folder in the temporary folder the program gave it: that
// folder stays unmade on purpose, and a user who reads "error" at every start
// would think otherwise.
bool isNoteOfUnmadeRuntimeFolder(QtMsgType type, const QString &message)
{
    return runtimeFolderKeptUnmade && (type == QtWarningMsg || type == QtCriticalMsg)
           && message.startsWith(QLatin1String("QStandardPaths: "))
           && message.contains(QLatin1String("'") + QLatin1String(kUnwritableTemporaryFolder)
                               + QLatin1String("/runtime-"));
}

// Qt ends a program it cannot show with an abort and its own words, which
// send the user to reinstall. Until the application exists, a fatal message
// is that: say what is missing and how to get it, and fail plainly.
QtMessageHandler qtHandler = nullptr;
bool applicationExists = false;

void programMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isNoteOfUnmadeRuntimeFolder(type, message))
        return;
    if (type != QtFatalMsg || applicationExists) {
        qtHandler(type, context, message);
        return;
    }
    std::fputs("mechanics-courseware: there is no graphical session to show its windows in.\n"
               "Start it from the desktop's menu, or from a terminal of the desktop. Without a\n"
               "screen (a text console, a remote shell without X forwarding), a virtual display\n"
               "will do: xvfb-run -a mechanics-courseware\n",
               stderr);
    std::_Exit(1);
}

void sendPaintsThroughTheConnection()
{
    // An animation step repaints a few thin strips. Through shared memory,
    // Qt waits for the X server to finish reading before it paints there
    // again, a round trip on every step; sent over the connection, a step of
    // the planet animation costs about a fifth less and the marquees about
    // half, and a remote display has no shared memory anyway.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void drawTextWithFreeType()
{
    // Windows' own font engine draws the embedded fonts thinner and paler
    // than Debian does; FreeType, with the fonts' vertical hinting, draws
    // them as Debian does, as the screens were laid out.
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

}  // namespace

void preparePlatform()
{
    drawTextWithFreeType();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    keepFromStartingSessionBus();
    keepQtFromMakingARuntimeFolder();
    sendPaintsThroughTheConnection();
    // Once: the projector start prepares the process for a second
    // application, and Qt's handler must stay the one passed on to.
    if (!qtHandler)
        qtHandler = qInstallMessageHandler(programMessages);
}

void applicationCreated() { applicationExists = true; }  // the display is there

}  // namespace app::detail
