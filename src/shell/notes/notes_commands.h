// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "bridge/command_bridge.h"
#include "notes/notes_folder.h"
#include "notes/state_store.h"

namespace sumlet::shell {

// The page's note commands, each answering what the page shows or a CommandError's message:
//   start_notes {} → {"state": text, "note": name, "firstStart": bool}
//   list_notes {} → [{"name", "title", "modified", "problem"}], newest first
//   read_note {name} → {"text", "readOnly": notice or null}
//   create_note {text} → name
//   save_note {name, text} → {"name", "conflict": name or null}
//   rename_note {name, title} → name; trash_note {name}; restore_note {name} → name
//   set_notes_folder {path} → the folder in use; "" for the default. `on_folder` hears of every change of folder.
// `state` and `notes` must outlive `bridge`.
void add_notes_commands(CommandBridge& bridge, StateStore& state, NotesFolder& notes,
                        std::function<void(const std::string& folder)> on_folder);

}  // namespace sumlet::shell
