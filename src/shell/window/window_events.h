// SPDX-License-Identifier: MIT
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>
#include <string>

namespace sumlet::shell {

// The script that dispatches the DOM event `name` on the page's window with `detail` as its detail.
std::string page_event_script(const std::string& name, const nlohmann::json& detail);

// Tells the page when its window moves, changes size or is maximized or restored, as the DOM events
// "sumlet:moved" (detail {x, y}) and "sumlet:resized" (detail {width, height}) on window, in logical
// pixels, and "sumlet:maximized" (detail true or false).
class WindowEvents {
 public:
  WindowEvents(GtkWindow* window, WebKitWebView* view);

  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

 private:
  static gboolean on_change(GtkWidget* window, GdkEvent* event, gpointer self);

  void report();
  void dispatch(const std::string& name, const nlohmann::json& detail);

  GtkWindow* window_;
  WebKitWebView* view_;
  // GTK repeats configure events with nothing changed; the page hears only real changes.
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  bool maximized_ = false;
};

}  // namespace sumlet::shell
