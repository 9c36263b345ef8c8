// SPDX-License-Identifier: MIT
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "bridge/command_bridge.h"

namespace sumlet::shell {

// The page's operations on its own window, which has no native frame: drag, resize by an edge, minimize, maximize,
// close, position and size (set in logical pixels, read in physical ones), the monitor, the clipboard, version
// and relaunch.
// All of them are main-thread commands, as GTK requires.
class WindowCommands {
 public:
  // `relaunch_argv` is the command line that starts the program again.
  WindowCommands(GtkWindow* window, WebKitWebView* view, std::vector<std::string> relaunch_argv);

  WindowCommands(const WindowCommands&) = delete;
  WindowCommands& operator=(const WindowCommands&) = delete;

  // This object must outlive `bridge`.
  void add_to(CommandBridge& bridge);

 private:
  struct Press {
    int button = 1;
    int x_root = 0;
    int y_root = 0;
    guint32 time = GDK_CURRENT_TIME;
  };

  static gboolean remember_press(GtkWidget* view, GdkEventButton* event, gpointer self);

  void start_drag() const;
  void move(int x, int y) const;
  // `edge` is one of n, s, w, e, nw, ne, sw, se.
  void start_resize(const std::string& edge) const;
  nlohmann::json monitor() const;
  void relaunch() const;

  // The commands that move, size or close the window, those that read where it is, and the program's own.
  std::vector<Command> changes();
  std::vector<Command> readings() const;
  std::vector<Command> program_commands() const;

  GtkWindow* window_;
  std::vector<std::string> relaunch_argv_;
  // A drag or resize must start from the press that began it, which GTK reports before the page does.
  Press last_press_;
  // The last size the page asked for; 0 until it has.
  int requested_width_ = 0;
  int requested_height_ = 0;
};

}  // namespace sumlet::shell
