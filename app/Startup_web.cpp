// SPDX-License-Identifier: GPL-3.0-or-later
// A web page has no desktop session to settle: the browser is its display,
// and Qt's wasm platform neither talks to D-Bus nor makes folders.
#include "app/Startup.h"

namespace app::detail {

void preparePlatform() {}

void applicationCreated() {}

}  // namespace app::detail
