// SPDX-License-Identifier: MIT
#include "window/window_events.h"

#include <nlohmann/json.hpp>
#include <string>

namespace sumlet::shell {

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
    dispatch("sumlet:moved", nlohmann::json{{"x", x}, {"y", y}}.dump().c_str());
  }
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    dispatch("sumlet:resized", nlohmann::json{{"width", width}, {"height", height}}.dump().c_str());
  }
  if (const bool maximized = gtk_window_is_maximized(window_); maximized != maximized_) {
    maximized_ = maximized;
    dispatch("sumlet:maximized", maximized ? "true" : "false");
  }
}

void WindowEvents::dispatch(const char* name, const char* detail) {
  std::string script = std::string("window.dispatchEvent(new CustomEvent('") + name + "', {detail: " + detail + "}));";
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace sumlet::shell
