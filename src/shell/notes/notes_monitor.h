// SPDX-License-Identifier: MIT
#pragma once

#include <gio/gio.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace sumlet::shell {

// Watches the notes folder for changes by any program, this one included, and tells of each note that appeared,
// changed or went: {"name": "Trip.txt", "change": "changed" | "created" | "deleted"}. Runs on the main loop.
class NotesMonitor {
 public:
  using Listener = std::function<void(const nlohmann::json& change)>;

  explicit NotesMonitor(Listener listener) : listener_(std::move(listener)) {}
  ~NotesMonitor();
  NotesMonitor(const NotesMonitor&) = delete;
  NotesMonitor& operator=(const NotesMonitor&) = delete;

  // Watches `folder` instead of the folder watched so far; a folder that cannot be watched is not.
  void watch(const std::string& folder);

 private:
  static void on_changed(GFileMonitor*, GFile* file, GFile* other, GFileMonitorEvent event, gpointer self);
  void stop();

  Listener listener_;
  GFileMonitor* monitor_ = nullptr;
};

}  // namespace sumlet::shell
