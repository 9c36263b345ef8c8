// SPDX-License-Identifier: MIT
#include "updater/update_commands.h"

#include <stdexcept>

namespace sumlet::shell {
namespace {

using nlohmann::json;

// The updater's messages are written for the user, who sees them in the window.
template <typename Run>
json for_the_user(Run run) {
  try {
    return run();
  } catch (const std::runtime_error& error) {
    throw CommandError(error.what());
  }
}

}  // namespace

void add_update_commands(CommandBridge& bridge, Updater& updater) {
  // Both reach the network, so they must not hold up the window.
  bridge.add({"update_check", CommandKind::Worker, {}, [&updater](const json&) -> json {
                return for_the_user([&]() -> json {
                  const UpdateCheck check = updater.check();
                  return {{"available", check.available}, {"version", check.version}, {"notes", check.notes}};
                });
              }});
  bridge.add({"update_install", CommandKind::Worker, {}, [&updater](const json&) -> json {
                return for_the_user([&]() -> json { return updater.install(); });
              }});
  // On the event-loop thread, so no window operation is half done when the process image is replaced.
}

}  // namespace sumlet::shell
