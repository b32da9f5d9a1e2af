// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// Drops the offscreen platform's notices of what it does not do (raise a
// window, pass on its size hints), which it repeats on every show.
inline void quietOffscreenNotices()
{
    static QtMessageHandler print = nullptr;
    print = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.startsWith(QLatin1String("This plugin does not support")))
                print(type, context, message);
        });
}
