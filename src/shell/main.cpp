// sumlet: the desktop program. Builds the calculator, loads the exchange rates and opens the window.
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_commands.h"
#include "app_state.h"
#include "command_bridge.h"
#include "rates_source.h"
#include "remote_resource_manager.h"
#include "state_store.h"
#include "sumlet/calc.h"
#include "updater/update_commands.h"
#include "updater/updater.h"
#include "window_shell.h"

namespace {

using sumlet::shell::AppState;
using sumlet::shell::CommandBridge;
using sumlet::shell::ManagedAppState;
using sumlet::shell::RemoteResourceManager;
using sumlet::shell::ShellOptions;
using sumlet::shell::StateFile;
using sumlet::shell::StateStore;
using sumlet::shell::WindowShell;

// A cached rate file younger than this is used instead of the network.
constexpr std::uint64_t kRatesMaxAge = 3600;

[[noreturn]] void fatal(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::exit(EXIT_FAILURE);
}

bool install_logging() {
  try {
    auto stdout_logger = spdlog::stdout_logger_mt("sumlet");
    stdout_logger->set_level(spdlog::level::info);
    spdlog::set_default_logger(stdout_logger);
    return true;
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
}

// A missing or failed download leaves those currencies unknown; the program starts all the same.
void load_rates(sumlet::Calc& calc) {
  RemoteResourceManager rates(kRatesMaxAge, false);
  for (const char* file : {"coins2.json", "currency.json"}) {
    if (auto text = rates.get_url_content_cached(sumlet::shell::rates_url(file))) calc.load_rates(*text);
  }
}

ShellOptions shell_options(int argc, char** argv) {
  ShellOptions options;
  // The path of the running binary, not argv[0], so a relaunch finds it from any directory.
  gchar* self = g_file_read_link("/proc/self/exe", nullptr);
  options.argv.emplace_back(self != nullptr ? self : argv[0]);
  g_free(self);
  for (int i = 1; i < argc; ++i) {
    options.argv.emplace_back(argv[i]);
    if (std::string_view(argv[i]) == "--automation") options.automation = true;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  if (!install_logging()) fatal("setting default subscriber failed");

  sumlet::Calc calc;
  load_rates(calc);
  ManagedAppState state(AppState{std::move(calc)});

  // Declared before the bridge: its commands keep a reference to it.
  sumlet::shell::Updater updater(sumlet::shell::UpdaterOptions::built_in());
  CommandBridge bridge;
  sumlet::shell::add_app_commands(
      bridge, state,
      StateFile{[] { return StateStore::get_state(); }, [](const std::string& text) { StateStore::save_state(text); }});
  sumlet::shell::add_update_commands(bridge, updater);

  auto shell = WindowShell::create(bridge, shell_options(argc, argv));
  if (!shell) fatal("error while running sumlet application: cannot open a display");
  shell->run();
  return EXIT_SUCCESS;
}
