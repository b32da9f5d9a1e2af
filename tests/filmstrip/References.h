// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Frame.h"

#include <QList>

#include <QTextStream>

namespace filmstrip {

// Writes `frames` as DIR/screen/NAME.png.
void writeFrames(const QString &dir, const QString &screen, const QList<Frame> &frames);

// Compares `frames` with the references of `screen` in `refs`; for each
// difference writes the actual frame and a difference picture under `out`
// and names them in `report`. Returns the number of differences, counting
// missing and left-over references.
int compare(const QString &refs, const QString &screen, const QList<Frame> &frames,
            const QString &out, QTextStream &report);

// Makes the references of `screen` in `refs` the given frames and reports
// which were added, changed and removed.
void updateReferences(const QString &refs, const QString &screen, const QList<Frame> &frames,
                      QTextStream &report);

}  // namespace filmstrip
