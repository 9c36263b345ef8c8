// SPDX-License-Identifier: MIT
#include "notes/note_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "files/durable_file.h"
#include "files/own_files.h"
#include "notes/note_names.h"
#include "sumlet/document_forms.h"

namespace sumlet::shell {
namespace {

using nlohmann::json;

// One export form: the name the page sends, the suffix of the suggested file name and the function
// that writes the document.
struct ExportForm {
  const char* name;
  // What the suggested file name ends with: the text form must not suggest the note's own name.
  const char* suffix;
  std::string (*write)(const std::vector<std::string>& lines, const std::vector<std::string>& results);
};

constexpr ExportForm kForms[] = {
    {"text", " with results.txt", aligned_document},
    {"markdown", ".md", markdown_document},
    {"csv", ".csv", csv_document},
};

constexpr const char* kExportTitle = "Export the note";
constexpr const char* kUnnamedStem = "Sumlet note";
// An export is the user's own file, like the notes it comes from.
constexpr mode_t kExportMode = 0600;

const ExportForm& form_of(const json& args) {
  // at throws when `form` is missing and get_ref throws when it is not a string; an unknown name
  // throws invalid_argument.
  const std::string& name = args.at("form").get_ref<const std::string&>();
  for (const ExportForm& form : kForms) {
    if (name == form.name) return form;
  }
  throw std::invalid_argument("`form` must be text, markdown or csv");
}

std::vector<std::string> strings_of(const json& array, const char* name) {
  std::vector<std::string> strings;
  for (const json& item : array) {
    // Non-string items are refused rather than converted.
    if (!item.is_string()) throw std::invalid_argument(std::string("every item of `") + name + "` must be a string");
    strings.push_back(item.get<std::string>());
  }
  return strings;
}

// The note in `form`, from the page's arguments.
std::string note_text(const ExportForm& form, const json& args) {
  const std::vector<std::string> lines = strings_of(args.at("lines"), "lines");
  const std::vector<std::string> results = strings_of(args.at("results"), "results");
  // Each line needs its result: 3 lines with 2 results are refused before any document is written.
  if (results.size() != lines.size()) throw std::invalid_argument("`results` must hold one result per line");
  return form.write(lines, results);
}

std::string suggested_name(const ExportForm& form, const std::string& note) {
  // A name that is_note_name accepts gives its unnumbered stem and any other gives the fixed stem,
  // so a text export of an unnamed note suggests "Sumlet note with results.txt".
  return (is_note_name(note) ? unnumbered_stem(note) : std::string(kUnnamedStem)) + form.suffix;
}

// Writes `text` durably at `path`, replacing what is there (the dialog asked first).
void write_export(const std::string& path, const std::string& text) {
  const std::size_t slash = path.rfind('/');
  // No slash, or a slash at the end, leaves no file name.
  if (slash == std::string::npos || slash + 1 == path.size()) throw CommandError(path + " is not a file's path.");
  // "/x.md" has its folder at "/".
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The error is taken before the folder is closed; the file is replaced relative to the open
  // folder.
  const int error = folder_fd < 0 ? errno : replace_file_at(folder_fd, path.substr(slash + 1), text, kExportMode);
  if (folder_fd >= 0) ::close(folder_fd);
  if (error != 0) throw CommandError(path + " cannot be written: " + describe_error(error) + ".");
}

}  // namespace

void add_export_commands(CommandBridge& bridge, ChooseSavePath choose) {
  const ArgRule form{"form", ArgType::String};
  const ArgRule lines{"lines", ArgType::Array};
  const ArgRule results{"results", ArgType::Array};
  const ArgRule name{"name", ArgType::String};

  // note_in_form only converts, so it runs on a worker; export_note opens a dialog and so runs on
  // the main thread.
  std::vector<Command> commands{
      {"note_in_form",
       CommandKind::Worker,
       {form, lines, results},
       [](const json& args) -> json { return note_text(form_of(args), args); }},
      {"export_note",
       CommandKind::MainThread,
       {form, lines, results, name},
       [choose = std::move(choose)](const json& args) -> json {
         const ExportForm& chosen_form = form_of(args);
         // The text is built before the dialog, so bad arguments fail without asking the user
         // anything.
         const std::string text = note_text(chosen_form, args);
         const auto path = choose(kExportTitle, suggested_name(chosen_form, args.at("name").get<std::string>()));
         // A cancelled dialog answers null and nothing is written.
         if (!path) return nullptr;
         write_export(*path, text);
         return *path;
       }},
  };
  // Each command is moved into the bridge, taking its captured chooser with it.
  for (Command& command : commands) bridge.add(std::move(command));
}

}  // namespace sumlet::shell
