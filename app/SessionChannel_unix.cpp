// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OneCopy.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace app::detail {

namespace {

// How long a later copy waits for the running one to answer: a copy still
// starting answers once its main menu is up.
constexpr int kAnswerMilliseconds = 20000;

// A name in the abstract namespace (a leading NUL): no file, and it goes
// with the process that holds it.
struct AbstractAddress {
    sockaddr_un address{};
    socklen_t length = 0;

    explicit AbstractAddress(const QByteArray &name)
    {
        address.sun_family = AF_UNIX;
        const auto size = std::min<std::size_t>(name.size(), sizeof address.sun_path - 1);
        std::memcpy(address.sun_path + 1, name.constData(), size);
        length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size);
    }
    const sockaddr *get() const { return reinterpret_cast<const sockaddr *>(&address); }
};

// Any user may take a name in the abstract namespace: a copy deals only
// with copies of its own user.
bool peerIsThisUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

void answerKnocks(int listening, std::function<void()> knocked)
{
    auto *notifier = new QSocketNotifier(listening, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [listening, knocked] {
        const int knock = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (knock < 0)
            return;
        if (peerIsThisUser(knock)) {
            knocked();
            const char done = '1';
            (void)send(knock, &done, 1, MSG_NOSIGNAL);
        }
        close(knock);
    });
}

bool knock(const AbstractAddress &address)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    pollfd answer{socket, POLLIN, 0};
    char done = 0;
    const bool answered = ::connect(socket, address.get(), address.length) == 0 && peerIsThisUser(socket)
                          && poll(&answer, 1, kAnswerMilliseconds) == 1 && read(socket, &done, 1) == 1;
    close(socket);
    return answered;
}

}  // namespace

ChannelOutcome openSessionChannel(const QString &session, std::function<void()> knocked)
{
    const AbstractAddress address(QStringLiteral(COURSEWARE_APP_ID ".%1.%2").arg(getuid()).arg(session).toUtf8());
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening < 0)
        return ChannelOutcome::Unavailable;
    // Held until the program ends.
    if (bind(listening, address.get(), address.length) == 0 && listen(listening, 16) == 0) {
        answerKnocks(listening, std::move(knocked));
        return ChannelOutcome::Listening;
    }
    const bool taken = errno == EADDRINUSE;
    close(listening);
    if (!taken)
        return ChannelOutcome::Unavailable;
    return knock(address) ? ChannelOutcome::OtherAnswered : ChannelOutcome::Unavailable;
}

}  // namespace app::detail
