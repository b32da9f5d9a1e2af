// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OneCopy.h"

#include <QCoreApplication>
#include <QWinEventNotifier>

#include <windows.h>

namespace app::detail {

namespace {

// How long a later copy waits for the running one to answer: a copy still
// starting answers once its main menu is up.
constexpr DWORD kAnswerMilliseconds = 20000;

// A pipe exists only while a program holds it: nothing is left on disk.
// Named pipes are seen across the sessions of a PC: the name carries the
// user and the session.
QString pipeName(const QString &session)
{
    DWORD sessionId = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &sessionId);
    return QStringLiteral("\\\\.\\pipe\\" COURSEWARE_APP_ID ".%1.%2.%3")
        .arg(qEnvironmentVariable("USERNAME"), session)
        .arg(sessionId);
}

// Answers one later copy at a time: brings the window forward, writes one
// byte, and waits for the next.
class Answerer final : public QObject {
public:
    Answerer(HANDLE pipe, std::function<void()> knocked)
        : QObject(QCoreApplication::instance()), pipe_(pipe), knocked_(std::move(knocked))
    {
        connected_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        notifier_.setHandle(connected_.hEvent);
        notifier_.setEnabled(true);
        connect(&notifier_, &QWinEventNotifier::activated, this, &Answerer::answer);
        awaitNext();
    }

private:
    void awaitNext()
    {
        ResetEvent(connected_.hEvent);
        if (!ConnectNamedPipe(pipe_, &connected_) && GetLastError() == ERROR_PIPE_CONNECTED)
            SetEvent(connected_.hEvent);
    }
    void answer()
    {
        knocked_();
        OVERLAPPED written{};
        written.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        const char done = '1';
        DWORD count = 0;
        if (WriteFile(pipe_, &done, 1, nullptr, &written) || GetLastError() == ERROR_IO_PENDING)
            GetOverlappedResult(pipe_, &written, &count, TRUE);
        CloseHandle(written.hEvent);
        FlushFileBuffers(pipe_);
        DisconnectNamedPipe(pipe_);
        awaitNext();
    }

    HANDLE pipe_;
    std::function<void()> knocked_;
    OVERLAPPED connected_{};
    QWinEventNotifier notifier_;
};

bool knock(const QString &name)
{
    const auto *path = reinterpret_cast<const wchar_t *>(name.utf16());
    HANDLE pipe = INVALID_HANDLE_VALUE;
    const ULONGLONG deadline = GetTickCount64() + kAnswerMilliseconds;
    // The running copy answers one later copy at a time.
    while ((pipe = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr))
               == INVALID_HANDLE_VALUE
           && GetLastError() == ERROR_PIPE_BUSY && GetTickCount64() < deadline)
        WaitNamedPipeW(path, 100);
    if (pipe == INVALID_HANDLE_VALUE)
        return false;
    DWORD available = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available == 0
           && GetTickCount64() < deadline)
        Sleep(20);
    CloseHandle(pipe);
    return available > 0;
}

}  // namespace

ChannelOutcome openSessionChannel(const QString &session, std::function<void()> knocked)
{
    const QString name = pipeName(session);
    // The first instance of the name only: where another copy holds it,
    // Windows refuses.
    const HANDLE pipe = CreateNamedPipeW(reinterpret_cast<const wchar_t *>(name.utf16()),
                                         PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                         PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 1, 1, 0, nullptr);
    if (pipe != INVALID_HANDLE_VALUE) {
        new Answerer(pipe, std::move(knocked));
        return ChannelOutcome::Listening;
    }
    if (GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_PIPE_BUSY)
        return ChannelOutcome::Unavailable;
    return knock(name) ? ChannelOutcome::OtherAnswered : ChannelOutcome::Unavailable;
}

}  // namespace app::detail
