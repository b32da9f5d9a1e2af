// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One copy of the program per user and desktop session: a learner who
// double-clicks twice, or starts the program again while it runs behind
// another window, gets the running copy's front window brought forward. The
// copies meet over a channel that leaves no file behind (an abstract Unix
// socket on Linux, a named pipe on Windows), named after the user and the
// session's display, so two users on one PC, or one user's two displays,
// each have their own copy.

#include <QString>

#include <functional>

namespace app {

// Where another copy runs in this session, asks it to bring its front window
// forward and returns false: this copy should end. Otherwise this copy
// answers the copies started after it, and true is returned. Without a
// display a user sees (the offscreen platform), there is nothing to share and
// every copy runs.
bool claimTheSession();

namespace detail {

enum class ChannelOutcome {
    Listening,      // this copy now answers the ones started after it
    OtherAnswered,  // another copy runs and has brought its window forward
    Unavailable,    // no channel: the copy runs on its own
};

// The platform's channel, named after the user and `session`; `knocked`
// runs on the main thread each time a later copy asks.
ChannelOutcome openSessionChannel(const QString &session, std::function<void()> knocked);

}  // namespace detail

}  // namespace app
