// SPDX-License-Identifier: MIT
#include "notes/state_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "bridge/command.h"
#include "files/durable_file.h"
#include "files/own_files.h"
#include "text/utf8.h"

namespace sumlet::shell {
namespace {

using nlohmann::json;

constexpr std::string_view kFileName = "sumlet.json";
// Bounds the search for a free name; past it the file stays where it is.
constexpr int kMaxUnreadableCopies = 100;

// A path as the user reads it in a message: "~/.local/state/sumlet/sumlet.json".
std::string shown(const std::string& path) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return path;
  const std::string prefix = without_trailing_slashes(home) + "/";
  return prefix.size() > 1 && path.starts_with(prefix) ? "~/" + path.substr(prefix.size()) : path;
}

// Why `text` is not a saved state the page can restore, or nothing when it is one. Only what the page reads is
// checked, so that later versions may add members.
std::optional<std::string> shape_problem(std::string_view text) {
  if (text.empty()) return "it is empty";
  if (!is_valid_utf8(text)) return "it is not UTF-8 text";
  const json state = json::parse(text, nullptr, false);
  if (state.is_discarded()) return "it is not valid JSON, perhaps cut short";
  const auto has_wrong = [&state](const char* member, bool (json::*is_type)() const noexcept) {
    const auto found = state.find(member);
    return found != state.end() && !((*found).*is_type)();
  };
  if (!state.is_object() || has_wrong("text", &json::is_string) || has_wrong("highPrecision", &json::is_boolean) ||
      has_wrong("window", &json::is_object)) {
    return "it does not hold Sumlet's notes";
  }
  return std::nullopt;
}

// What the user reads when the notes' folder cannot be had.
std::string folder_message(const FolderProblem& problem) {
  if (problem.creating) return "The folder " + shown(problem.path) + " cannot be created: " + problem.why + ".";
  return "The notes cannot be kept in " + shown(problem.path) + ": " + problem.why + ".";
}

// Takes the group's and others' bits from a folder or file of the user's own, never following a link: the notes,
// and every copy of them, are the user's alone.
void keep_private(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;  // a mode that lets even the owner not read it lets nobody else either
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (S_ISDIR(info.st_mode) || S_ISREG(info.st_mode)) &&
      (info.st_mode & 077) != 0) {
    ::fchmod(fd, info.st_mode & 07700);
  }
  ::close(fd);
}

// The folder and everything in it, as earlier versions or the user may have left them open to others.
void keep_folder_private(const std::string& folder) {
  keep_private(folder);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") keep_private(folder + "/" + std::string(name));
  }
  ::closedir(dir);
}

// The whole file, as the user's own; `path` is absolute.
OwnFileRead read_notes_file(const std::string& path) {
  return read_own_file(AT_FDCWD, path, std::numeric_limits<std::size_t>::max());
}

// Readers and a crash find the old text or the new one, never a mix or an empty file.
void write_durably(const std::string& folder, const std::string& path, std::string_view text) {
  auto opened = PrivateFolder::open(folder);
  if (auto* problem = std::get_if<FolderProblem>(&opened)) throw CommandError(folder_message(*problem));
  if (const int error = replace_file_at(std::get<PrivateFolder>(opened).fd(), kFileName, text, 0600); error != 0) {
    throw CommandError("The notes could not be written to " + shown(path) + ": " + describe_error(error) + ".");
  }
}

}  // namespace

StateStore::StateStore(std::string folder, std::string old_file)
    : folder_(without_trailing_slashes(std::move(folder))),
      path_(folder_.empty() ? std::string() : folder_ + "/" + std::string(kFileName)),
      old_file_(std::move(old_file)) {}

std::string StateStore::default_folder() { return xdg_folder(XdgFolder::State); }

std::string StateStore::get_state() {
  if (folder_.empty()) throw CommandError("Sumlet cannot find your home folder, so it has nowhere to keep notes.");
  keep_folder_private(folder_);
  OwnFileRead read = read_notes_file(path_);
  if (read.kind == OwnFileRead::Kind::Missing) {
    kept_in_place_ = false;
    OwnFileRead old = old_file_.empty() ? OwnFileRead{} : read_notes_file(old_file_);
    // Anybody may own what sits in a shared temporary folder: only the user's own file is theirs to import.
    if (old.kind == OwnFileRead::Kind::Missing || old.foreign) return {};
    if (old.kind == OwnFileRead::Kind::Unusable) {
      throw CommandError("Your notes from an earlier version, in " + shown(old_file_) + ", could not be read (" +
                         old.text + "). They were left there.");
    }
    try {
      write_durably(folder_, path_, old.text);
    } catch (const CommandError&) {
      // The old file stays; the page gets its notes from there, and its saves will say why they fail.
      const auto problem = shape_problem(old.text);
      if (!problem) return std::move(old.text);
      throw CommandError("Your notes from an earlier version, in " + shown(old_file_) + ", could not be read (" +
                         *problem + "). They were left there.");
    }
    ::unlink(old_file_.c_str());
    read = read_notes_file(path_);
    if (read.kind == OwnFileRead::Kind::Missing) return {};
  }
  if (read.kind == OwnFileRead::Kind::Bytes) {
    const auto problem = shape_problem(read.text);
    if (!problem) {
      kept_in_place_ = false;
      return std::move(read.text);
    }
    read.text = *problem;
  }
  throw CommandError(unusable(read.text));
}

// Never replaces an earlier copy: each may be the only one of some notes.
std::string StateStore::unusable(const std::string& why) {
  const std::string aside = path_ + ".unreadable";
  int error = EEXIST;
  for (int n = 0; n < kMaxUnreadableCopies && error == EEXIST; ++n) {
    const std::string name = n == 0 ? aside : aside + "." + std::to_string(n);
    error = rename_unless_taken_at(AT_FDCWD, path_, name);
    if (error == 0) {
      keep_private(name);
      kept_in_place_ = false;
      sync_folder_at(folder_);
      return "Your notes could not be read (" + why + "), so they were kept as " + shown(name) +
             ". Sumlet starts with an empty page.";
    }
  }
  kept_in_place_ = true;
  const std::string cause =
      error == EEXIST ? "every name for a copy is taken" : "moving them aside failed: " + describe_error(error);
  return "Your notes in " + shown(path_) + " could not be read (" + why + "), and " + cause +
         ". Sumlet will not save over them: move or repair the file, then start Sumlet again.";
}

void StateStore::save_state(std::string_view text) {
  if (folder_.empty()) throw CommandError("Sumlet cannot find your home folder, so it has nowhere to keep notes.");
  if (kept_in_place_) {
    struct stat info {};
    if (::lstat(path_.c_str(), &info) == 0 || errno != ENOENT) {
      throw CommandError("Sumlet could not read your notes in " + shown(path_) +
                         ", so it does not save over them. Move or repair the file, then start Sumlet again.");
    }
    kept_in_place_ = false;
  }
  write_durably(folder_, path_, text);
}

void StateStore::tidy_after_crash() {
  const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  for (const LeftoverSibling& sibling : leftover_siblings(fd)) {
    if (sibling.owner == kFileName) ::unlinkat(fd, sibling.entry.c_str(), 0);
  }
  ::close(fd);
}

}  // namespace sumlet::shell
