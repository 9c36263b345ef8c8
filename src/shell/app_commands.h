// SPDX-License-Identifier: MIT
#pragma once

#include "app_state.h"
#include "command_bridge.h"
#include "state_file.h"

namespace sumlet::shell {

// Registers the page's engine and state commands. `state` must outlive `bridge`.
void add_app_commands(CommandBridge& bridge, ManagedAppState& state, StateFile file);

}  // namespace sumlet::shell
