// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace frame {

// A failure of the platform (no timer left). Thrown through the handler that
// asked for it, so that handler stops at that point; reported by guarded().
struct PlatformError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr char kNoTimerLeft[] = "Pas assez de timers disponibles.";

// The program's default error handler: shows the message, the program goes on.
using ErrorReporter = std::function<void(const QString &)>;
void setErrorReporter(ErrorReporter reporter);
void reportError(const QString &message);

// Runs one event handler; a platform error it raises is reported, not propagated.
template <class Handler>
void guarded(Handler &&handler)
{
    try {
        handler();
    } catch (const PlatformError &error) {
        reportError(QString::fromUtf8(error.what()));
    }
}

}  // namespace frame
