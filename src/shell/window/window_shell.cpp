// SPDX-License-Identifier: MIT
#include "window/window_shell.h"

#include <nlohmann/json.hpp>

#include "bridge/asset_scheme.h"
#include "bridge/link_policy.h"
#include "sumlet/logging.h"
#include "window/automation.h"
#include "window/edit_menu.h"

namespace sumlet::shell {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Room for the title and bottom bars, three rows and a short line beside its result.
constexpr int kMinWidth = 280;
constexpr int kMinHeight = 160;

// The favicon doubles as the window icon, so the program carries one image.
void set_icon(GtkWindow* window) {
  GBytes* bytes = lookup_asset("/favicon.ico");
  if (bytes == nullptr) return;
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  if (GdkPixbuf* icon = gdk_pixbuf_new_from_stream(stream, nullptr, nullptr)) {
    gtk_window_set_icon(window, icon);
    g_object_unref(icon);
  }
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// Undecorated, with an RGBA visual where the screen has one, so the page's rounded corners show
// the desktop behind them.
GtkWindow* make_window() {
  GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window, "Sumlet");
  gtk_window_set_default_size(window, kWidth, kHeight);
  gtk_window_set_decorated(window, FALSE);
  GdkGeometry hints{};
  hints.min_width = kMinWidth;
  hints.min_height = kMinHeight;
  gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(GTK_WIDGET(window)))) {
    gtk_widget_set_visual(GTK_WIDGET(window), rgba);
  }
  gtk_widget_set_app_paintable(GTK_WIDGET(window), TRUE);
  set_icon(window);
  return window;
}

}  // namespace

std::unique_ptr<WindowShell> WindowShell::create(CommandBridge& bridge, ShellOptions options) {
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;
  // The page is dark; GTK's own surfaces on it, such as the context menu, should be too.
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  return std::unique_ptr<WindowShell>(new WindowShell(bridge, options));
}

WindowShell::WindowShell(CommandBridge& bridge, const ShellOptions& options)
    // A context of its own, so automation is allowed nowhere else, and ephemeral: the page keeps its state
    // through the bridge, so WebKit has nothing to store on disk.
    : context_(webkit_web_context_new_ephemeral()),
      content_(webkit_user_content_manager_new()),
      window_(make_window()) {
  register_asset_scheme(context_, calls_);
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content_,
                                       "is-controlled-by-automation", options.automation, nullptr));
  GdkRGBA clear{0, 0, 0, 0};
  webkit_web_view_set_background_color(view_, &clear);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

  transport_ = std::make_unique<BridgeTransport>(content_, bridge);
  calls_ = [transport = transport_.get()](WebKitURISchemeRequest* request) { transport->answer_now(request); };
  commands_ = std::make_unique<WindowCommands>(window_, view_, options.argv);
  commands_->add_to(bridge);
  events_ = std::make_unique<WindowEvents>(window_, view_);
  dialogs_ = std::make_unique<FileDialogs>(window_, options.automation);
  restrict_navigation(view_);
  add_edit_menu(view_);
  if (options.automation) allow_automation(context_, view_);

  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  // The page's close, and the driver's when a test session ends, close the whole window.
  g_signal_connect_swapped(view_, "close", G_CALLBACK(gtk_widget_destroy), window_);
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  webkit_web_view_load_uri(view_, kPageUri);
  // Typing reaches the page's editor without a click first.
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  gtk_widget_show_all(GTK_WIDGET(window_));
}

WindowShell::~WindowShell() {
  calls_ = nullptr;
  transport_.reset();
  g_object_unref(content_);
  g_object_unref(context_);
}

void WindowShell::run() { gtk_main(); }

void WindowShell::post_event(const std::string& name, const nlohmann::json& detail) {
  struct Posted {
    WebKitWebView* view;
    std::string script;
  };
  auto* posted = new Posted{WEBKIT_WEB_VIEW(g_object_ref(view_)), page_event_script(name, detail)};
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* event = static_cast<Posted*>(data);
        webkit_web_view_evaluate_javascript(event->view, event->script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                            nullptr);
        return G_SOURCE_REMOVE;
      },
      posted,
      [](gpointer data) {
        auto* event = static_cast<Posted*>(data);
        g_object_unref(event->view);
        delete event;
      });
}

void WindowShell::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_FINISHED) logger("sumlet::shell")->info("page loaded: {}", webkit_web_view_get_uri(view));
}

}  // namespace sumlet::shell
