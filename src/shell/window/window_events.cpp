// SPDX-License-Identifier: MIT
#include "window/window_events.h"

#include <nlohmann/json.hpp>
#include <string>

#include "text/json_text.h"

namespace sumlet::shell {

// Name and detail go in as JSON text, so that no name or text can end a literal of the script.
std::string page_event_script(const std::string& name, const nlohmann::json& detail) {
  return "window.dispatchEvent(new CustomEvent(" + json_text(name) + ", {detail: " + json_text(detail) + "}));";
}

WindowEvents::WindowEvents(GtkWindow* window, WebKitWebView* view) : window_(window), view_(view) {
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_change), this);
  // Maximizing and restoring may land on a size that configure-event reported before.
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_change), this);
}

gboolean WindowEvents::on_change(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<WindowEvents*>(self)->report();
  return FALSE;
}

void WindowEvents::report() {
  int x = 0, y = 0, width = 0, height = 0;
  // Configure events carry positions relative to the frame's parent; the window's own answer is the
  // one the page's set-position command understands.
  gtk_window_get_position(window_, &x, &y);
  gtk_window_get_size(window_, &width, &height);
  if (x != x_ || y != y_) {
    x_ = x;
    y_ = y;
    dispatch("sumlet:moved", {{"x", x}, {"y", y}});
  }
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    dispatch("sumlet:resized", {{"width", width}, {"height", height}});
  }
  if (const bool maximized = gtk_window_is_maximized(window_); maximized != maximized_) {
    maximized_ = maximized;
    dispatch("sumlet:maximized", maximized);
  }
}

void WindowEvents::dispatch(const std::string& name, const nlohmann::json& detail) {
  const std::string script = page_event_script(name, detail);
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace sumlet::shell
