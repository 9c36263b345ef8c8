// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bridge/command_bridge.h"
#include "notes/notes_folder.h"
#include "notes/state_store.h"

namespace sumlet::shell {

// Asks the user for a folder through the desktop's dialog titled `title`, opening at `current`; nothing when they
// cancel.
using ChooseFolder = std::function<std::optional<std::string>(const std::string& title, const std::string& current)>;

// The page's note commands, each answering what the page shows or a CommandError's message:
//   start_notes {} → {"state": text, "note": name, "firstStart": bool, "folder": the folder in use}
//   list_notes {} → [{"name", "title", "modified", "problem"}], newest first
//   read_note {name} → {"text", "readOnly": notice or null}
//   create_note {text} → name
//   save_note {name, text} → {"name", "conflict": name or null}
//   rename_note {name, title} → name; trash_note {name}; restore_note {name} → name
//   set_notes_folder {path} → the folder in use; "" for the default
//   choose_notes_folder {} → the folder the user chose through `choose`, now in use; null when they cancelled, and
//     an error when it cannot hold notes
// `on_folder` hears of every change of folder, from any thread. `state` and `notes` must outlive `bridge`.
void add_notes_commands(CommandBridge& bridge, StateStore& state, NotesFolder& notes,
                        std::function<void(const std::string& folder)> on_folder, ChooseFolder choose);

}  // namespace sumlet::shell
