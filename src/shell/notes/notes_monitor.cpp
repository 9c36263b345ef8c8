// SPDX-License-Identifier: MIT
#include "notes/notes_monitor.h"

#include <utility>
#include <variant>

#include "files/own_files.h"
#include "notes/note_names.h"
#include "text/utf8.h"

namespace sumlet::shell {
namespace {

// Another program's save often comes as several events; a second between reports is what the page reloads within.
constexpr gint kRateLimitMs = 300;

const char* change_of(GFileMonitorEvent event) {
  switch (event) {
    case G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT:
    case G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED:
      return "changed";
    case G_FILE_MONITOR_EVENT_CREATED:
    case G_FILE_MONITOR_EVENT_MOVED_IN:
      return "created";
    case G_FILE_MONITOR_EVENT_DELETED:
    case G_FILE_MONITOR_EVENT_MOVED_OUT:
      return "deleted";
    default:
      return nullptr;
  }
}

void report(const NotesMonitor::Listener& listener, GFile* file, const char* change) {
  if (file == nullptr) return;
  gchar* base = g_file_get_basename(file);
  const std::string name = base != nullptr ? base : "";
  g_free(base);
  if (is_note_name(name) && is_valid_utf8(name)) listener({{"name", name}, {"change", change}});
}

}  // namespace

NotesMonitor::~NotesMonitor() { stop(); }

void NotesMonitor::stop() {
  if (monitor_ == nullptr) return;
  g_file_monitor_cancel(monitor_);
  g_object_unref(monitor_);
  monitor_ = nullptr;
}

void NotesMonitor::watch(const std::string& folder) {
  stop();
  // Made now when missing: a folder that is not there yet cannot be watched.
  if (std::holds_alternative<FolderProblem>(PrivateFolder::open(folder))) return;
  GFile* file = g_file_new_for_path(folder.c_str());
  monitor_ = g_file_monitor_directory(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
  g_object_unref(file);
  if (monitor_ == nullptr) return;
  g_file_monitor_set_rate_limit(monitor_, kRateLimitMs);
  g_signal_connect(monitor_, "changed", G_CALLBACK(on_changed), this);
}

void NotesMonitor::on_changed(GFileMonitor*, GFile* file, GFile* other, GFileMonitorEvent event, gpointer self) {
  const auto& listener = static_cast<NotesMonitor*>(self)->listener_;
  // A save renames its sibling over the note: for the note, that is a change.
  if (event == G_FILE_MONITOR_EVENT_RENAMED) {
    report(listener, file, "deleted");
    report(listener, other, "changed");
    return;
  }
  if (const char* change = change_of(event)) report(listener, file, change);
}

}  // namespace sumlet::shell
