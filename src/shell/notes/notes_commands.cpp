// SPDX-License-Identifier: MIT
#include "notes/notes_commands.h"

#include <utility>
#include <vector>

#include "files/own_files.h"
#include "notes/notes_start.h"

namespace sumlet::shell {
namespace {

using nlohmann::json;

// at() and get_ref throw json exceptions when the key is missing or holds no string, and the
// string is returned by reference into args.
const std::string& text_arg(const json& args, const char* name) { return args.at(name).get_ref<const std::string&>(); }

// An absent value becomes JSON null, so the page gets the key either way.
json optional_text(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

constexpr const char* kChooseFolderTitle = "Keep Sumlet's notes in";

}  // namespace

void add_notes_commands(CommandBridge& bridge, StateStore& state, NotesFolder& notes,
                        std::function<void(const std::string& folder)> on_folder, ChooseFolder choose) {
  // The notes' folder becomes `folder`; the folder in use.
  auto use_folder = [&notes, on_folder](const std::string& folder) {
    // Choosing the folder already in use does nothing, so what NotesFolder knows of it is kept and
    // on_folder hears only real changes.
    if (folder != notes.path()) {
      notes.move_to(folder);
      on_folder(folder);
    }
    return folder;
  };
  // Each rule names one argument and its JSON type and is shared by the commands below that take
  // it.
  const ArgRule name{"name", ArgType::String};
  const ArgRule text{"text", ArgType::String};
  const ArgRule title{"title", ArgType::String};
  const ArgRule path{"path", ArgType::String};

  // The note commands are Worker kind and the two folder commands MainThread. The lambdas capture
  // state and notes by reference, which is why both must outlive the bridge.
  std::vector<Command> commands{
      {"start_notes",
       CommandKind::Worker,
       {},
       [&state, &notes, on_folder](const json&) -> json {
         // The folder is read before start_notes runs, so a folder that start_notes switches to
         // can be told apart afterwards and reported.
         const std::string folder = notes.path();
         const NotesStart start = start_notes(state, notes);
         // The state named a folder of the user's.
         if (notes.path() != folder) on_folder(notes.path());
         return {
             {"state", start.state}, {"note", start.note}, {"firstStart", start.first_start}, {"folder", notes.path()}};
       }},
      {"list_notes",
       CommandKind::Worker,
       {},
       [&notes](const json&) -> json {
         // Starting from an empty array makes a folder without notes answer [] rather than null.
         json list = json::array();
         for (const NoteEntry& entry : notes.list()) {
           list.push_back({{"name", entry.name},
                           {"title", entry.title},
                           {"modified", entry.modified_ms},
                           {"problem", optional_text(entry.problem)}});
         }
         return list;
       }},
      {"read_note",
       CommandKind::Worker,
       {name},
       [&notes](const json& args) -> json {
         const NoteText note = notes.read(text_arg(args, "name"));
         return {{"text", note.text}, {"readOnly", optional_text(note.read_only)}};
       }},
      {"create_note",
       CommandKind::Worker,
       {text},
       [&notes](const json& args) -> json { return notes.create(text_arg(args, "text")); }},
      {"save_note",
       CommandKind::Worker,
       {name, text},
       [&notes](const json& args) -> json {
         const NoteSaved saved = notes.save(text_arg(args, "name"), text_arg(args, "text"));
         return {{"name", saved.name}, {"conflict", optional_text(saved.conflict)}};
       }},
      {"rename_note",
       CommandKind::Worker,
       {name, title},
       [&notes](const json& args) -> json { return notes.rename(text_arg(args, "name"), text_arg(args, "title")); }},
      {"trash_note",
       CommandKind::Worker,
       {name},
       [&notes](const json& args) -> json {
         notes.trash(text_arg(args, "name"));
         return nullptr;
       }},
      {"restore_note",
       CommandKind::Worker,
       {name},
       [&notes](const json& args) -> json { return notes.restore(text_arg(args, "name")); }},
      {"set_notes_folder",
       CommandKind::MainThread,
       {path},
       [use_folder](const json& args) -> json {
         const std::string& chosen = text_arg(args, "path");
         // An empty path stands for NotesFolder::default_path(), itself empty without a home
         // folder; the note commands then throw from open_folder.
         return use_folder(chosen.empty() ? NotesFolder::default_path() : chosen);
       }},
      {"choose_notes_folder",
       CommandKind::MainThread,
       {},
       [&notes, use_folder, choose = std::move(choose)](const json&) -> json {
         // The dialog opens at the folder in use.
         const auto chosen = choose(kChooseFolderTitle, notes.path());
         if (!chosen) return nullptr;
         // The choice is checked, and made when missing, before switching, so a folder that cannot
         // hold notes leaves the old one in use and the page gets the problem's text.
         if (const auto problem = NotesFolder::unusable(*chosen)) throw CommandError(*problem);
         // Trailing slashes are dropped before use_folder compares with notes.path(), which stores
         // paths without them, so "/x/" and "/x" count as one folder.
         return use_folder(without_trailing_slashes(*chosen));
       }},
  };
  // Each command is moved into the bridge; the vector's moved-from entries are then discarded.
  for (Command& command : commands) bridge.add(std::move(command));
}

}  // namespace sumlet::shell
