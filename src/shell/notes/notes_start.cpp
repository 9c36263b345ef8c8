// SPDX-License-Identifier: MIT
#include "notes/notes_start.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "bridge/command.h"
#include "notes/welcome_note.h"

namespace sumlet::shell {
namespace {

using nlohmann::json;

// The note already holding `text`, when a start was cut short after writing it.
std::optional<std::string> note_holding(NotesFolder& notes, const std::vector<NoteEntry>& list,
                                        const std::string& text) {
  for (const NoteEntry& entry : list) {
    if (entry.problem) continue;
    if (notes.read(entry.name).text == text) return entry.name;
  }
  return std::nullopt;
}

bool lists(const std::vector<NoteEntry>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&name](const NoteEntry& entry) { return entry.name == name; });
}

// The folder the user chose, as the state names it.
std::optional<std::string> chosen_folder(const json& saved) {
  const auto folder = saved.find(kNotesFolderField);
  if (folder == saved.end() || !folder->is_string() || folder->get_ref<const std::string&>().empty()) {
    return std::nullopt;
  }
  return folder->get<std::string>();
}

}  // namespace

NotesStart start_notes(StateStore& state, NotesFolder& notes) {
  NotesStart start;
  start.state = state.get_state();
  // The state store has checked it is an object.
  if (!start.state.empty()) {
    if (const auto folder = chosen_folder(json::parse(start.state))) notes.move_to(*folder);
  }
  state.tidy_after_crash();
  notes.tidy_after_crash();
  std::vector<NoteEntry> list = notes.list();
  if (start.state.empty()) {
    if (list.empty()) {
      start.first_start = true;
      start.note = notes.create(kWelcomeNote);
    } else {
      start.note = list.front().name;
    }
    return start;
  }
  json saved = json::parse(start.state);
  if (const auto text = saved.find("text"); text != saved.end() && text->is_string()) {
    const std::string document = text->get<std::string>();
    if (!document.empty()) {
      const auto existing = note_holding(notes, list, document);
      start.note = existing ? *existing : notes.create(document);
    }
    saved.erase("text");
    if (!start.note.empty()) saved["note"] = start.note;
    start.state = saved.dump();
    try {
      state.save_state(start.state);
    } catch (const CommandError&) {
      // The document is in its note already; the next start finds that note by its text, and the page's own
      // saves say why the state file cannot be written.
    }
    if (!start.note.empty()) return start;
    list = notes.list();
  }
  const auto open = saved.find("note");
  if (open != saved.end() && open->is_string() && lists(list, open->get<std::string>())) {
    start.note = open->get<std::string>();
  } else if (!list.empty()) {
    start.note = list.front().name;
  }
  return start;
}

}  // namespace sumlet::shell
