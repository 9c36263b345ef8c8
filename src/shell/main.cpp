// SPDX-License-Identifier: MIT
// sumlet: the desktop program. Builds the calculator, opens the window, then keeps the exchange rates current.
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/app_commands.h"
#include "bridge/app_state.h"
#include "bridge/command_bridge.h"
#include "notes/note_export.h"
#include "notes/notes_commands.h"
#include "notes/notes_folder.h"
#include "notes/notes_monitor.h"
#include "notes/state_store.h"
#include "notes/tmp_file_manager.h"
#include "rates/rates_commands.h"
#include "rates/rates_source.h"
#include "rates/rates_updater.h"
#include "sumlet/calc.h"
#include "updater/update_commands.h"
#include "updater/updater.h"
#include "window/window_shell.h"

namespace {

using sumlet::shell::AppState;
using sumlet::shell::CommandBridge;
using sumlet::shell::ManagedAppState;
using sumlet::shell::NotesFolder;
using sumlet::shell::NotesMonitor;
using sumlet::shell::RatesUpdater;
using sumlet::shell::ShellOptions;
using sumlet::shell::StateFile;
using sumlet::shell::StateStore;
using sumlet::shell::WindowShell;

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

// Runs `work` on the main loop: from the main thread at once, from another thread soon.
void on_main_loop(std::function<void()> work) {
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(work)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace

int main(int argc, char** argv) {
  if (!install_logging()) fatal("setting default subscriber failed");

  ManagedAppState state(AppState{sumlet::Calc()});

  // Declared before the bridge: its commands keep a reference to them.
  sumlet::shell::Updater updater(sumlet::shell::UpdaterOptions::built_in());
  // Earlier versions kept the notes in the temporary folder, which many systems empty at every start.
  StateStore store(StateStore::default_folder(), sumlet::shell::TmpFileManager::file_path("sumlet.json"));
  NotesFolder notes(NotesFolder::default_path());
  // Made once the window is there to hear of changes; declared before the bridge, whose commands move it.
  std::optional<NotesMonitor> monitor;
  CommandBridge bridge;
  // Made once the commands are in the bridge; the commands that ask the user through its dialogs reach it here.
  std::unique_ptr<WindowShell> shell;
  sumlet::shell::add_app_commands(
      bridge, state,
      StateFile{[&store] { return store.get_state(); }, [&store](const std::string& text) { store.save_state(text); }});
  sumlet::shell::add_notes_commands(
      bridge, store, notes,
      // The monitor lives on the main loop; the start moves to the user's folder from a worker.
      [&monitor](const std::string& folder) {
        on_main_loop([&monitor, folder] {
          if (monitor) monitor->watch(folder);
        });
      },
      [&shell](const std::string& title, const std::string& current) {
        return shell->dialogs().choose_folder(title, current);
      });
  sumlet::shell::add_export_commands(bridge, [&shell](const std::string& title, const std::string& name) {
    return shell->dialogs().choose_save_path(title, name);
  });
  sumlet::shell::add_update_commands(bridge, updater);
  // Until rates arrive, everything but currency conversion works.
  RatesUpdater rates(sumlet::shell::rates_settings(), sumlet::shell::CacheDir::user_cache(),
                     [&state](const std::string& name, const std::string& text) {
                       return state.with_lock([&](AppState& app) { return app.calculator.load_rates(text, name); });
                     });
  sumlet::shell::add_rates_commands(bridge, rates);

  shell = WindowShell::create(bridge, shell_options(argc, argv));
  if (!shell) fatal("error while running sumlet application: cannot open a display");
  monitor.emplace([&shell](const nlohmann::json& change) { shell->post_event("sumlet:notes", change); });
  monitor->watch(notes.path());
  // The window is up before the first rate is read: a slow server or a large copy never holds it back.
  rates.start([&shell](const std::string& hint) {
    shell->post_event("sumlet:rates", sumlet::shell::rates_event_detail(hint));
  });
  shell->run();
  // A download under way must not outlive the window it reports to.
  rates.stop();
  updater.stop();
  return EXIT_SUCCESS;
}
