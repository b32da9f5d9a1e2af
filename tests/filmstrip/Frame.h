// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace filmstrip {

struct Frame {
    QString name;  // "steps.02-Next1.Timer2.t018": script, action, and the tick if mid-animation
    QImage image;
    // For a frame taken while an animation runs: the frame of the same action
    // once it has ended, which it is stored against.
    QString base = {};
};

}  // namespace filmstrip
