// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace frame {

// The application's title: task bar, message boxes.
QString applicationTitle();

enum class Answer { Yes, No, Dismissed };

// The platform's confirmation dialog, modal, centred on the desktop:
// "&Oui" (default, focused, Enter) and "&Non" (Escape); `answered` is called
// with the answer once it is closed. Timers keep ticking while it is open.
// Readers say `spoken`, the message's words as they are said, where given.
// On the desktop the call returns after the answer; in a browser, whose page
// cannot wait inside a handler, at once, the answer coming later.
void askConfirmation(const QString &message, const QString &spoken,
                     std::function<void(Answer)> answered);

// The default error handler's message box: error icon, OK, the application's title.
void showPlatformError(const QString &message);

}  // namespace frame
