// SPDX-License-Identifier: MIT
#include "updater/update_commands.h"

namespace sumlet::shell {

using nlohmann::json;

void add_update_commands(CommandBridge& bridge, Updater& updater) {
  // Both reach the network, so they must not hold up the window.
  bridge.add({"update_check", CommandKind::Worker, {}, [&updater](const json&) -> json {
                const UpdateCheck check = updater.check();
                return {{"available", check.available}, {"version", check.version}, {"notes", check.notes}};
              }});
  bridge.add(
      {"update_install", CommandKind::Worker, {}, [&updater](const json&) -> json { return updater.install(); }});
  // On the event-loop thread, so no window operation is half done when the process image is replaced.
}

}  // namespace sumlet::shell
