// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace frame {

// The application's title: task bar, message boxes.
QString applicationTitle();

enum class Answer { Yes, No, Dismissed };

// The platform's confirmation dialog, modal, centred on the desktop:
// "&Oui" (default, focused, Enter) and "&Non" (Escape). Timers keep
// ticking while it is open. Readers say `spoken`, the message's words as
// they are said, where given.
Answer askConfirmation(const QString &message, const QString &spoken = QString());

// The default error handler's message box: error icon, OK, the application's title.
void showPlatformError(const QString &message);

}  // namespace frame
