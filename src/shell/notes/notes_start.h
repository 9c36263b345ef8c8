// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "notes/notes_folder.h"
#include "notes/state_store.h"

namespace sumlet::shell {

// The state file's field naming the folder the user chose for the notes; absent for the default.
inline constexpr const char* kNotesFolderField = "notesFolder";

// What the page starts with.
struct NotesStart {
  std::string state;  // the saved state's text, without a document; empty when there is none
  std::string note;   // the note to open; empty when the folder has none
  bool first_start = false;
};

// Brings the state file's document, as earlier versions kept it, into a note file: the state keeps its text until
// the note is durably written, and a start after a crash between the two finds the note by its text rather than
// making a second. The first start ever writes the welcome note. The notes are in the folder the state file names,
// when it names one. Throws CommandError as the state file's and the
// folder's reads do.
NotesStart start_notes(StateStore& state, NotesFolder& notes);

}  // namespace sumlet::shell
