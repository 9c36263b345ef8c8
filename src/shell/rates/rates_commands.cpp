// SPDX-License-Identifier: MIT
#include "rates/rates_commands.h"

namespace sumlet::shell {

nlohmann::json rates_event_detail(const std::string& hint) {
  // An empty hint becomes JSON null rather than an empty string, so {"hint": null} means there is
  // nothing to show.
  return {{"hint", hint.empty() ? nlohmann::json(nullptr) : nlohmann::json(hint)}};
}

void add_rates_commands(CommandBridge& bridge, const RatesUpdater& rates) {
  bridge.add({"rates_status", CommandKind::Worker, {}, [&rates](const nlohmann::json&) {
                return rates_event_detail(rates.hint());
              }});
}

}  // namespace sumlet::shell
