// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// What the command line asks for. Without options the program starts as the
// learner knows it; the options are for the teacher.
struct Options {
    // Start at the largest scale at which every window fits the projector's
    // screen, the whole layout centred on it.
    bool projector = false;
    // Write every lesson as a printable PDF to this file and end, without a display.
    QString handout;
    // Write the handout to the user's documents folder and open it.
    bool handoutToDocuments = false;
    // The projector's screen, by name or number; empty: the program chooses.
    QString projectorScreen;
};

// The outcome of reading the command line: options to run with, or text to
// print (help, or what was wrong) and the status to end with.
struct ParsedOptions {
    std::optional<Options> options;
    QString message;
    int status = 0;
};

// `arguments` as the program received them, its own name first.
ParsedOptions parseOptions(const QStringList &arguments);

}  // namespace app
