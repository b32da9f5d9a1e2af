// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The child processes of the benchmark: each runs one program (the
// courseware, or a bare Qt window for comparison), measures one thing and
// prints it as lines of numbers, "<what> <value> …", on standard output.

#include <QStringList>

#include <optional>

namespace probes {

// The probe named by `argv[1]` with its arguments: "courseware", "bare",
// "tick-run", "bare-tick-run <scene>", "memory-run" or "idle-run". Nothing
// when `argv[1]` names none of them.
std::optional<int> run(int argc, char **argv);

}  // namespace probes
