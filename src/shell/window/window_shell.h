// SPDX-License-Identifier: MIT
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridge/asset_scheme.h"
#include "bridge/bridge_transport.h"
#include "bridge/command_bridge.h"
#include "window/file_dialogs.h"
#include "window/window_commands.h"
#include "window/window_events.h"

namespace sumlet::shell {

struct ShellOptions {
  // The command line that started the program, used again by the relaunch command.
  std::vector<std::string> argv;
  // Hand the window to WebKitWebDriver (end-to-end tests).
  bool automation = false;
};

// The program's one window: 800 x 600 (at least 280 x 160), without a native frame, transparent where
// the page draws nothing, showing the embedded page and answering its commands.
class WindowShell {
 public:
  // Adds the window's own commands to `bridge`, which must outlive the shell. Nothing when no display
  // can be opened.
  static std::unique_ptr<WindowShell> create(CommandBridge& bridge, ShellOptions options);
  ~WindowShell();

  WindowShell(const WindowShell&) = delete;
  WindowShell& operator=(const WindowShell&) = delete;

  // Runs the event loop until the window is closed.
  void run();

  // Dispatches the DOM event `name` on the page's window with `detail` as its detail. Callable from any thread: the
  // event goes out from the event loop.
  void post_event(const std::string& name, const nlohmann::json& detail);

  // Main thread only.
  const FileDialogs& dialogs() const { return *dialogs_; }

 private:
  WindowShell(CommandBridge& bridge, const ShellOptions& options);

  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer);

  WebKitWebContext* context_;
  WebKitUserContentManager* content_;
  // The page's calls it waits for, to the transport while it lives.
  CallRoute calls_;
  GtkWindow* window_;
  WebKitWebView* view_;
  std::unique_ptr<BridgeTransport> transport_;
  std::unique_ptr<WindowCommands> commands_;
  std::unique_ptr<WindowEvents> events_;
  std::unique_ptr<FileDialogs> dialogs_;
};

}  // namespace sumlet::shell
