// SPDX-License-Identifier: MIT
#include "notes/notes_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <utility>
#include <variant>

#include "bridge/command.h"
#include "files/durable_file.h"
#include "notes/note_names.h"
#include "text/utf8.h"

namespace sumlet::shell {
namespace {

// Owner read and write only, for every note created or replaced.
constexpr mode_t kNoteMode = 0600;
// Bounds the search for a free name: "Trip 2.txt" ... "Trip 999.txt".
constexpr int kMaxNumbers = 999;
// A list title is at most the first 200 bytes of the first line.
constexpr std::size_t kMaxTitleBytes = 200;

// Wraps a name in curly double quotes for messages, so Trip.txt shows as “Trip.txt”.
std::string in_quotes(const std::string& name) { return "\u201C" + name + "\u201D"; }

// Milliseconds since the system clock's epoch, the value notes are sorted on.
std::int64_t milliseconds(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// The first line as a list shows it.
std::string title_of(std::string_view text, const std::string& name) {
  // Spaces and tabs are trimmed at both ends, and a carriage return too at the end, so a CRLF
  // file's first line carries no trailing \r.
  std::string_view line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  // A blank first line falls back to the name without extension or clash number, so "Trip 2.txt"
  // titles as "Trip".
  if (line.empty()) return unnumbered_stem(name);
  std::string title = with_replacement_characters(line.substr(0, kMaxTitleBytes));
  return title;
}

// Why a file read whole cannot be saved over, or nothing when it can.
std::optional<std::string> read_only_reason(const OwnFileRead& read, const std::string& name) {
  // The size test comes first, so a file both too large and not UTF-8 is reported as too large.
  // The limit is shown in whole megabytes: 4 × 1024 × 1024 bytes gives 4.
  if (read.cut_short) {
    return in_quotes(name) + " is larger than " + std::to_string(NotesFolder::kMaxNoteBytes / (1024 * 1024)) +
           " MB: Sumlet shows its beginning and does not save it.";
  }
  if (!is_valid_utf8(read.text)) {
    return in_quotes(name) +
           " is not UTF-8 text: Sumlet shows it with \uFFFD where it cannot read it, and does not "
           "save it.";
  }
  return std::nullopt;
}

// AT_SYMLINK_NOFOLLOW makes a link fail S_ISREG, so links are never notes, and a file owned by
// another user is not either.
bool is_own_regular_file(int folder_fd, const char* name) {
  struct stat info {};
  return ::fstatat(folder_fd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
         info.st_uid == ::geteuid();
}

std::vector<std::string> note_names_in(int folder_fd) {
  std::vector<std::string> names;
  // fdopendir takes over its descriptor and closedir closes it, so a duplicate keeps folder_fd
  // open for the caller. The duplicate shares the original's position, hence the rewinddir.
  const int fd = ::dup(folder_fd);
  DIR* folder = fd < 0 ? nullptr : ::fdopendir(fd);
  if (folder == nullptr) {
    if (fd >= 0) ::close(fd);
    throw CommandError("The notes folder cannot be read: " + describe_error(errno) + ".");
  }
  ::rewinddir(folder);
  while (const dirent* entry = ::readdir(folder)) {
    // The cheap name test runs first, so only candidate names cost an fstatat.
    if (is_note_name(entry->d_name) && is_own_regular_file(folder_fd, entry->d_name)) names.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  return names;
}

// "Trip 2.txt" gives "Trip (conflict)", which create_named turns into "Trip (conflict).txt", then
// "Trip (conflict) 2.txt" and so on.
std::string conflict_stem(const std::string& name) { return unnumbered_stem(name) + " (conflict)"; }

void check_name(const std::string& name) {
  if (!is_note_name(name)) throw CommandError(in_quotes(name) + " is not the name of a note.");
}

// A .trashinfo file's value for `key`, or nothing.
std::optional<std::string> trash_info_value(const std::string& info_path, std::string_view key) {
  // A file that cannot be opened yields no lines and so nothing.
  std::ifstream file(info_path);
  std::string line;
  while (std::getline(file, line)) {
    // The key must be followed directly by '=', so "Path" does not match a line such as "PathX=…".
    if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=')
      return line.substr(key.size() + 1);
  }
  return std::nullopt;
}

// The newest entry of the home trash that was at `path`: its name under files/ and info/ without ".trashinfo".
std::optional<std::string> newest_trashed(const std::string& trash, const std::string& path) {
  // Every .trashinfo file is read, because an entry's name in the trash need not match the note's
  // name.
  DIR* info = ::opendir((trash + "/info").c_str());
  if (info == nullptr) return std::nullopt;
  std::optional<std::string> found;
  std::string found_date;
  while (const dirent* entry = ::readdir(info)) {
    const std::string_view file = entry->d_name;
    if (!file.ends_with(".trashinfo")) continue;
    const std::string info_path = trash + "/info/" + std::string(file);
    const auto escaped = trash_info_value(info_path, "Path");
    if (!escaped) continue;
    // Path values in trash info files are URI-escaped, so they are unescaped before comparing with
    // the full path.
    gchar* original = g_uri_unescape_string(escaped->c_str(), nullptr);
    const bool same = original != nullptr && path == original;
    g_free(original);
    // ISO 8601 dates compare as text.
    const std::string date = trash_info_value(info_path, "DeletionDate").value_or("");
    // With >=, a later-read entry of equal date replaces an earlier one. An entry without
    // DeletionDate compares as "" and wins only when nothing dated was found.
    if (same && (!found || date >= found_date)) {
      // Dropping ".trashinfo" leaves the name the entry has under both files/ and info/.
      found = std::string(file.substr(0, file.size() - std::string_view(".trashinfo").size()));
      found_date = date;
    }
  }
  ::closedir(info);
  return found;
}

// Why a folder cannot hold the notes, for the user.
std::string problem_text(const FolderProblem& problem) {
  if (problem.creating) return "The folder " + problem.path + " cannot be created: " + problem.why + ".";
  return "The notes cannot be kept in " + problem.path + ": " + problem.why + ".";
}

}  // namespace

// Paths are stored without trailing slashes so comparisons with chosen paths match.
NotesFolder::NotesFolder(std::string path) : path_(without_trailing_slashes(std::move(path))) {}

std::string NotesFolder::default_path() {
  const std::string data = xdg_folder(XdgFolder::Data);
  // An empty data folder stays empty rather than becoming "/notes".
  return data.empty() ? data : data + "/notes";
}

std::string NotesFolder::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

void NotesFolder::move_to(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = without_trailing_slashes(std::move(path));
  // The same name in the new folder is another file. A stale known_ entry would fake or hide a
  // conflict on save, and a stale read-only mark would block saving.
  known_.clear();
  read_only_.clear();
}

std::optional<std::string> NotesFolder::unusable(const std::string& path) {
  // PrivateFolder::open makes a missing folder, so this check can leave the folder created.
  auto opened = PrivateFolder::open(without_trailing_slashes(path));
  if (auto* problem = std::get_if<FolderProblem>(&opened)) return problem_text(*problem);
  return std::nullopt;
}

PrivateFolder NotesFolder::open_folder() const {
  // Callers hold mutex_, since path_ is read here.
  if (path_.empty()) throw CommandError("Sumlet cannot find your home folder, so it has nowhere to keep notes.");
  auto opened = PrivateFolder::open(path_);
  if (auto* problem = std::get_if<FolderProblem>(&opened)) throw CommandError(problem_text(*problem));
  return std::move(std::get<PrivateFolder>(opened));
}

std::vector<NoteEntry> NotesFolder::list() {
  std::lock_guard lock(mutex_);
  const PrivateFolder folder = open_folder();
  std::vector<NoteEntry> notes;
  for (std::string& name : note_names_in(folder.fd())) {
    const OwnFileRead read = read_own_file(folder.fd(), name, kMaxNoteBytes, Oversize::KeepHead);
    // A file gone between listing and reading is skipped.
    if (read.kind == OwnFileRead::Kind::Missing) continue;
    // The title starts as the name's stem and keeps it when the file cannot be read.
    NoteEntry note{name, unnumbered_stem(name), milliseconds(read.modified), std::nullopt};
    if (read.kind == OwnFileRead::Kind::Unusable) {
      note.problem = in_quotes(name) + " cannot be read: " + read.text + ".";
    } else {
      note.title = title_of(read.text, name);
      note.problem = read_only_reason(read, name);
    }
    notes.push_back(std::move(note));
  }
  std::sort(notes.begin(), notes.end(), [](const NoteEntry& a, const NoteEntry& b) {
    // Newest first, with equal times ordered by name so the list stays stable between calls.
    return a.modified_ms != b.modified_ms ? a.modified_ms > b.modified_ms : a.name < b.name;
  });
  return notes;
}

NoteText NotesFolder::read(const std::string& name) {
  // The name is checked before anything touches the folder, so a name with '/' such as "../x.txt",
  // or a hidden one, is refused.
  check_name(name);
  std::lock_guard lock(mutex_);
  const PrivateFolder folder = open_folder();
  OwnFileRead read = read_own_file(folder.fd(), name, kMaxNoteBytes, Oversize::KeepHead);
  if (read.kind == OwnFileRead::Kind::Missing)
    throw CommandError("The note " + in_quotes(name) + " is no longer there.");
  if (read.kind == OwnFileRead::Kind::Unusable) {
    throw CommandError("The note " + in_quotes(name) + " cannot be opened: " + read.text + ".");
  }
  // A read-only note is shown with replacement characters but not recorded as known. read_only_
  // then refuses saves until a later read finds the file writable.
  if (auto reason = read_only_reason(read, name)) {
    read_only_.insert(name);
    known_.erase(name);
    return {with_replacement_characters(read.text), std::move(reason)};
  }
  read_only_.erase(name);
  // The raw bytes are what save compares the disk against.
  known_[name] = read.text;
  return {std::move(read.text), std::nullopt};
}

std::string NotesFolder::create_named(const PrivateFolder& folder, std::string_view stem, std::string_view text) {
  // Tries "Trip.txt", then "Trip 2.txt", up to "Trip 999.txt". EEXIST moves on to the next number,
  // and any other error stops the search.
  for (int number = 1; number <= kMaxNumbers; ++number) {
    const std::string name = numbered_note_name(stem, number);
    const int error = create_file_at(folder.fd(), name, text, kNoteMode);
    if (error == EEXIST) continue;
    if (error != 0)
      throw CommandError("The note could not be written to " + in_quotes(name) + ": " + describe_error(error) + ".");
    // The new text is recorded as known, so the note's first save sees no conflict.
    known_[name] = std::string(text);
    return name;
  }
  throw CommandError("Every name for the note " + in_quotes(std::string(stem)) + " is taken.");
}

std::string NotesFolder::create(std::string_view text) {
  std::lock_guard lock(mutex_);
  const PrivateFolder folder = open_folder();
  return create_named(folder, note_stem(text), text);
}

NoteSaved NotesFolder::save(const std::string& name, std::string_view text) {
  check_name(name);
  std::lock_guard lock(mutex_);
  // Refused before the folder is even opened.
  if (read_only_.contains(name))
    throw CommandError(in_quotes(name) + " is read-only, so Sumlet does not save over it.");
  const PrivateFolder folder = open_folder();
  const OwnFileRead disk = read_own_file(folder.fd(), name, kMaxNoteBytes);
  if (disk.kind == OwnFileRead::Kind::Unusable) {
    throw CommandError(in_quotes(name) + " could not be read (" + disk.text + "), so Sumlet does not save over it.");
  }
  const auto known = known_.find(name);
  // A note never read or written here counts as empty text. That also feeds the rename test below,
  // where note_stem("") is "Untitled".
  const std::string before = known != known_.end() ? known->second : std::string();
  NoteSaved saved{name, std::nullopt};
  if (disk.kind == OwnFileRead::Kind::Bytes) {
    // Text already on disk leaves nothing to write: the call only records it as known and keeps
    // the name.
    if (disk.text == text) {
      known_[name] = disk.text;
      return saved;
    }
    // Changed by another program since Sumlet last read or wrote it: that version is kept before this one replaces it.
    if (known == known_.end() || known->second != disk.text)
      saved.conflict = create_named(folder, conflict_stem(name), disk.text);
  }
  // When the file is Missing, no conflict note is made and the text is written afresh.
  if (const int error = replace_file_at(folder.fd(), name, text, kNoteMode); error != 0) {
    throw CommandError("The note could not be written to " + in_quotes(name) + ": " + describe_error(error) + ".");
  }
  known_[name] = std::string(text);
  // A note still named after its first line follows that line; one the user named keeps its name.
  const std::string stem = note_stem(text);
  // Take "Trip.txt", last known with the first line "Trip" and now saved with "Paris": it becomes
  // "Paris.txt". A note the user renamed to "Plans" no longer matches its old first line and keeps
  // its name.
  if (unnumbered_stem(name) == note_stem(before) && stem != unnumbered_stem(name)) {
    saved.name = rename_locked(folder, name, stem);
  }
  return saved;
}

std::string NotesFolder::rename_locked(const PrivateFolder& folder, const std::string& name, std::string_view stem) {
  for (int number = 1; number <= kMaxNumbers; ++number) {
    const std::string to = numbered_note_name(stem, number);
    // Reaching the note's own name means no lower free name exists, so "Trip 2.txt" stays put
    // rather than moving to "Trip 3.txt".
    if (to == name) return name;
    const int error = rename_unless_taken_at(folder.fd(), name, to);
    if (error == EEXIST) continue;
    if (error != 0) throw CommandError(in_quotes(name) + " could not be renamed: " + describe_error(error) + ".");
    // The folder is synced so the rename survives a crash.
    sync_folder(folder.fd());
    // The known text moves to the new name without a copy, so the next save still tells another
    // program's change apart.
    if (auto known = known_.extract(name)) {
      known.key() = to;
      known_.insert(std::move(known));
    }
    return to;
  }
  throw CommandError("Every name for the note " + in_quotes(std::string(stem)) + " is taken.");
}

std::string NotesFolder::rename(const std::string& name, std::string_view title) {
  check_name(name);
  std::lock_guard lock(mutex_);
  const PrivateFolder folder = open_folder();
  return rename_locked(folder, name, note_stem(title));
}

void NotesFolder::trash(const std::string& name) {
  check_name(name);
  std::lock_guard lock(mutex_);
  const PrivateFolder folder = open_folder();
  // On failure g_file_trash leaves the file where it was and fills error with the reason.
  GFile* file = g_file_new_for_path((folder.path() + "/" + name).c_str());
  GError* error = nullptr;
  const bool trashed = g_file_trash(file, nullptr, &error);
  g_object_unref(file);
  if (!trashed) {
    const std::string why = error->message;
    g_error_free(error);
    throw CommandError(in_quotes(name) + " could not be moved to the trash (" + why + "), so it was kept.");
  }
  // The name is forgotten only once the file is really gone from the folder.
  known_.erase(name);
  read_only_.erase(name);
}

std::string NotesFolder::restore(const std::string& name) {
  check_name(name);
  std::lock_guard lock(mutex_);
  const PrivateFolder folder = open_folder();
  const std::string data = xdg_home(XdgFolder::Data);
  const std::string trash = data + "/Trash";
  // Without a data home there is no trash to search.
  const auto trashed = data.empty() ? std::nullopt : newest_trashed(trash, folder.path() + "/" + name);
  if (!trashed) throw CommandError(in_quotes(name) + " is not in the trash; the file manager may still find it there.");
  const std::string from = trash + "/files/" + *trashed;
  for (int number = 1; number <= kMaxNumbers; ++number) {
    // The note comes back under the first free name from its own stem, so a note that took the
    // name since keeps it.
    const std::string to = numbered_note_name(unnumbered_stem(name), number);
    // AT_FDCWD with absolute paths, because the trash lies outside the notes folder.
    const int error = rename_unless_taken_at(AT_FDCWD, from, folder.path() + "/" + to);
    if (error == EEXIST) continue;
    if (error != 0) throw CommandError(in_quotes(name) + " could not be brought back: " + describe_error(error) + ".");
    // The info file is removed only after the note is back and synced, so a failed restore leaves
    // the trash entry whole.
    sync_folder(folder.fd());
    ::unlink((trash + "/info/" + *trashed + ".trashinfo").c_str());
    return to;
  }
  throw CommandError("Every name for the note " + in_quotes(name) + " is taken.");
}

void NotesFolder::tidy_after_crash() {
  std::lock_guard lock(mutex_);
  const PrivateFolder folder = open_folder();
  for (const LeftoverSibling& sibling : leftover_siblings(folder.fd())) {
    // Siblings of names that are not notes are left alone.
    if (!is_note_name(sibling.owner)) continue;
    // When the note's own file is there, it is whole and the sibling is deleted. Otherwise the
    // sibling takes the note's name, unless another file took it meanwhile.
    if (is_own_regular_file(folder.fd(), sibling.owner.c_str())) {
      ::unlinkat(folder.fd(), sibling.entry.c_str(), 0);
    } else if (rename_unless_taken_at(folder.fd(), sibling.entry, sibling.owner) == 0) {
      sync_folder(folder.fd());
    }
  }
}

}  // namespace sumlet::shell
