// SPDX-License-Identifier: MIT
#pragma once

#include "bridge/command_bridge.h"
#include "rates/rates_updater.h"

namespace sumlet::shell {

// "rates_status": {"hint": text or null}, the freshness of the exchange rates for the page to show. The same
// object comes with each "sumlet:rates" event, after which the page recalculates. `rates` must outlive `bridge`.
void add_rates_commands(CommandBridge& bridge, const RatesUpdater& rates);

// The event's detail for a hint.
nlohmann::json rates_event_detail(const std::string& hint);

}  // namespace sumlet::shell
