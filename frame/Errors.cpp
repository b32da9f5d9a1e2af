// SPDX-License-Identifier: GPL-3.0-or-later
#include "Errors.h"

namespace frame {

namespace {
ErrorReporter &reporter()
{
    // Built on first use, so a reporter may be set even during static initialisation.
    static ErrorReporter instance;
    return instance;
}
}  // namespace

void setErrorReporter(ErrorReporter r) { reporter() = std::move(r); }

void reportError(const QString &message)
{
    // Until a reporter is set, messages are dropped; calling an empty std::function would throw.
    if (reporter())
        reporter()(message);
}

}  // namespace frame
