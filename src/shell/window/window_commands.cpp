// SPDX-License-Identifier: MIT
#include "window/window_commands.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "sumlet/logging.h"
#include "window/window_placement.h"

namespace sumlet::shell {
namespace {

using nlohmann::json;

// Numbers come in as JSON doubles and are rounded half away from zero: 10.5 gives 11, -10.5 gives
// -11. A missing name makes at() throw.
int int_arg(const json& args, const char* name) { return static_cast<int>(std::lround(args.at(name).get<double>())); }

// The edges a resize may start from, by the names the page uses.
constexpr std::pair<const char*, GdkWindowEdge> kEdges[] = {
    {"n", GDK_WINDOW_EDGE_NORTH},       {"s", GDK_WINDOW_EDGE_SOUTH},       {"w", GDK_WINDOW_EDGE_WEST},
    {"e", GDK_WINDOW_EDGE_EAST},        {"nw", GDK_WINDOW_EDGE_NORTH_WEST}, {"ne", GDK_WINDOW_EDGE_NORTH_EAST},
    {"sw", GDK_WINDOW_EDGE_SOUTH_WEST}, {"se", GDK_WINDOW_EDGE_SOUTH_EAST},
};

// Every command in this file is a main-thread one, so the kind is filled in here.
Command main_thread(std::string name, std::vector<ArgRule> args, CommandHandler handler) {
  return Command{std::move(name), CommandKind::MainThread, std::move(args), std::move(handler)};
}

// Logical pixels, as gtk_window_move() takes them.
std::vector<ScreenRect> work_areas(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  std::vector<ScreenRect> areas;
  for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i) {
    GdkRectangle area;
    // Work areas leave out the desktop's panels, so placement aims at the part of each monitor a
    // window can use.
    gdk_monitor_get_workarea(gdk_display_get_monitor(display, i), &area);
    areas.push_back({area.x, area.y, area.width, area.height});
  }
  return areas;
}

}  // namespace

WindowCommands::WindowCommands(GtkWindow* window, WebKitWebView* view, std::vector<std::string> relaunch_argv)
    : window_(window), relaunch_argv_(std::move(relaunch_argv)) {
  // Each press on the view is recorded, so a later drag or resize command can start from it.
  g_signal_connect(view, "button-press-event", G_CALLBACK(remember_press), this);
}

// FALSE lets the press go on to the page, which then sends the command that uses it.
gboolean WindowCommands::remember_press(GtkWidget*, GdkEventButton* event, gpointer self) {
  static_cast<WindowCommands*>(self)->last_press_ = Press{
      static_cast<int>(event->button), static_cast<int>(event->x_root), static_cast<int>(event->y_root), event->time};
  return FALSE;
}

void WindowCommands::start_drag() const {
  // Before any press has been seen, the defaults are button 1 at 0,0 with GDK_CURRENT_TIME.
  gtk_window_begin_move_drag(window_, last_press_.button, last_press_.x_root, last_press_.y_root, last_press_.time);
}

void WindowCommands::start_resize(const std::string& edge) const {
  // A maximized window keeps its size; the page hides its grips then, but a late press may still arrive.
  if (gtk_window_is_maximized(window_)) return;
  // A name not among the eight throws invalid_argument, and no resize starts.
  for (const auto& [name, value] : kEdges) {
    if (edge == name) {
      gtk_window_begin_resize_drag(window_, value, last_press_.button, last_press_.x_root, last_press_.y_root,
                                   last_press_.time);
      return;
    }
  }
  throw std::invalid_argument("unknown edge: " + edge);
}

json WindowCommands::monitor() const {
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window_));
  // JSON null when the window has no surface yet or no monitor holds it.
  if (surface == nullptr) return nullptr;
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(surface), surface);
  if (monitor == nullptr) return nullptr;
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  // GDK gives logical pixels; multiplying by the scale gives physical ones: a 1920 x 1080 monitor
  // at scale 2 reads 3840 x 2160.
  const int scale = gdk_monitor_get_scale_factor(monitor);
  return {{"x", area.x * scale},
          {"y", area.y * scale},
          {"width", area.width * scale},
          {"height", area.height * scale},
          {"scale_factor", scale}};
}

void WindowCommands::move(int x, int y) const {
  int width = requested_width_, height = requested_height_;
  // A size asked for may not have reached the window yet; the one it asked for is where it is going.
  if (width <= 0 || height <= 0) gtk_window_get_size(window_, &width, &height);
  // Window width and height, with the asked-for place, decide whether the title bar can still be
  // reached; if not, reachable_position pulls it onto the nearest work area.
  const ScreenPoint place = reachable_position({x, y, width, height}, work_areas(window_));
  gtk_window_move(window_, place.x, place.y);
}

void WindowCommands::relaunch() const {
  std::vector<char*> argv;
  // The pointers point into the member strings, which outlive the spawn; the list ends with the
  // null g_spawn_async needs.
  for (const std::string& arg : relaunch_argv_) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  GError* error = nullptr;
  // Without G_SPAWN_SEARCH_PATH, the first argument must be a path to the program, not a bare name
  // found on PATH.
  if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
    // Staying open beats leaving the user with no window at all.
    logger("sumlet::shell")->error("relaunch failed: {}", error->message);
    g_error_free(error);
    return;
  }
  // This window closes only once the new process has started.
  gtk_window_close(window_);
}

std::vector<Command> WindowCommands::changes() {
  const ArgRule x{"x", ArgType::Number}, y{"y", ArgType::Number};
  const ArgRule width{"width", ArgType::Number}, height{"height", ArgType::Number};
  // Lambdas capture either this or the bare window pointer; both must stay valid as long as the
  // bridge may call them.
  GtkWindow* window = window_;
  return {
      main_thread("window_start_drag", {},
                  [this](const json&) -> json {
                    start_drag();
                    return nullptr;
                  }),
      main_thread("window_start_resize", {{"edge", ArgType::String}},
                  [this](const json& args) -> json {
                    start_resize(args.at("edge").get<std::string>());
                    return nullptr;
                  }),
      main_thread("window_minimize", {},
                  [window](const json&) -> json {
                    gtk_window_iconify(window);
                    return nullptr;
                  }),
      main_thread("window_toggle_maximize", {},
                  [window](const json&) -> json {
                    // One command both maximizes and restores, chosen by the current state.
                    if (gtk_window_is_maximized(window)) {
                      gtk_window_unmaximize(window);
                    } else {
                      gtk_window_maximize(window);
                    }
                    return nullptr;
                  }),
      main_thread("window_close", {},
                  [window](const json&) -> json {
                    gtk_window_close(window);
                    return nullptr;
                  }),
      // A place on no monitor, such as one saved beside a monitor since unplugged, moves onto the nearest one.
      main_thread("window_set_position", {x, y},
                  [this](const json& args) -> json {
                    move(int_arg(args, "x"), int_arg(args, "y"));
                    return nullptr;
                  }),
      main_thread("window_set_size", {width, height},
                  [this, window](const json& args) -> json {
                    // Stored before the resize, so a move right after uses this size even before
                    // the window has taken it.
                    requested_width_ = int_arg(args, "width");
                    requested_height_ = int_arg(args, "height");
                    gtk_window_resize(window, requested_width_, requested_height_);
                    return nullptr;
                  }),
  };
}

// Read back in physical pixels; the page divides by the scale factor, as for the monitor.
std::vector<Command> WindowCommands::readings() const {
  GtkWindow* window = window_;
  return {
      main_thread("window_position", {},
                  [window](const json&) -> json {
                    int left = 0, top = 0;
                    gtk_window_get_position(window, &left, &top);
                    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
                    // A window at logical 100, 50 on a scale 2 display reads 200, 100.
                    return {{"x", left * scale}, {"y", top * scale}};
                  }),
      main_thread("window_size", {},
                  [window](const json&) -> json {
                    int w = 0, h = 0;
                    gtk_window_get_size(window, &w, &h);
                    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
                    return {{"width", w * scale}, {"height", h * scale}};
                  }),
      main_thread("window_scale_factor", {},
                  [window](const json&) -> json { return gtk_widget_get_scale_factor(GTK_WIDGET(window)); }),
      main_thread("current_monitor", {}, [this](const json&) { return monitor(); }),
  };
}

std::vector<Command> WindowCommands::program_commands() const {
  return {
      main_thread("clipboard_write_text", {{"text", ArgType::String}},
                  [](const json& args) -> json {
                    // The string is read in place; its length is passed, so the whole string is
                    // set without relying on a terminator.
                    const auto& text = args.at("text").get_ref<const std::string&>();
                    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(),
                                           static_cast<gint>(text.size()));
                    return nullptr;
                  }),
      main_thread("app_version", {}, [](const json&) -> json { return SUMLET_VERSION; }),
      main_thread("relaunch", {},
                  [this](const json&) -> json {
                    relaunch();
                    return nullptr;
                  }),
  };
}

void WindowCommands::add_to(CommandBridge& bridge) {
  // The three groups are held in an array built from temporaries and walked by reference, so each
  // command can be moved into the bridge.
  for (std::vector<Command>& group : std::array{changes(), readings(), program_commands()}) {
    for (Command& command : group) bridge.add(std::move(command));
  }
}

}  // namespace sumlet::shell
