// SPDX-License-Identifier: MIT
#pragma once

#include "bridge/app_state.h"
#include "bridge/command_bridge.h"
#include "notes/state_file.h"

namespace sumlet::shell {

// Registers the page's engine and state commands. `state` must outlive `bridge`.
void add_app_commands(CommandBridge& bridge, ManagedAppState& state, StateFile file);

}  // namespace sumlet::shell
