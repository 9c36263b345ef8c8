// SPDX-License-Identifier: MIT
#pragma once

#include "bridge/command_bridge.h"
#include "updater/updater.h"

namespace sumlet::shell {

// Registers the page's updater operations:
//   update_check   (worker)      -> {"available": bool, "version": string, "notes": string}
//   update_install (worker)      -> the installed version; the program's file is replaced, the process runs on
// Failures reach the page as the bridge's error answers, in the updater's own words for the user. `updater` must
// outlive `bridge`.
void add_update_commands(CommandBridge& bridge, Updater& updater);

}  // namespace sumlet::shell
