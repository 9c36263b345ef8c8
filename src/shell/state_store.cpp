// SPDX-License-Identifier: MIT
#include "state_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "command.h"
#include "durable_file.h"
#include "utf8.h"

namespace sumlet::shell {
namespace {

using nlohmann::json;

constexpr std::string_view kFileName = "sumlet.json";
// Bounds the search for a free name; past it the file stays where it is.
constexpr int kMaxUnreadableCopies = 100;

// strerror() is not safe on the worker threads.
std::string describe_error(int error) { return std::generic_category().message(error); }

std::string without_trailing_slashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A path as the user reads it in a message: "~/.local/state/sumlet/sumlet.json".
std::string shown(const std::string& path) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return path;
  const std::string prefix = without_trailing_slashes(home) + "/";
  return prefix.size() > 1 && path.starts_with(prefix) ? "~/" + path.substr(prefix.size()) : path;
}

// What is at a path that is not a regular file, for the user.
std::optional<std::string> odd_kind(const struct stat& info) {
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  if (info.st_uid != ::geteuid()) return "it belongs to another user";
  return std::nullopt;
}

// One attempt to read a file. `foreign` marks a path that holds something other than a regular file of this
// user's: the old temporary location may hold anybody's.
struct FileRead {
  enum class Kind { Missing, Bytes, Unusable } kind;
  std::string text;  // the bytes, or why they cannot be had
  bool foreign = false;
};

FileRead unusable_file(std::string why, bool foreign) { return {FileRead::Kind::Unusable, std::move(why), foreign}; }

FileRead read_own_file(const std::string& path) {
  // O_NONBLOCK: a FIFO at the path must not hang the open; regular files ignore the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // ENOTDIR: a file on the path where a folder belongs, so there is no file either.
    if (error == ENOENT || error == ENOTDIR) return {FileRead::Kind::Missing, {}};
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
      if (auto kind = odd_kind(info)) return unusable_file(*kind, true);
    }
    return unusable_file(describe_error(error), false);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return unusable_file(describe_error(error), false);
  }
  if (auto kind = odd_kind(info)) {
    ::close(fd);
    return unusable_file(*kind, true);
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return unusable_file(describe_error(error), false);
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return {FileRead::Kind::Bytes, std::move(text)};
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

// A rename lives in its folder's entry, which needs its own fsync to outlast a crash.
bool sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a folder at all; they say so with EINVAL, and there is nothing more to do.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

std::string parent_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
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

// Creates the folder and any missing parents, private to the user as XDG asks, and checks that it is a folder of
// this user's.
void ensure_folder(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      throw CommandError("The notes cannot be kept in " + shown(folder) + ": " + describe_error(errno) + ".");
    }
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
      const std::string step = folder.substr(0, slash);
      if (::mkdir(step.c_str(), 0700) == 0) {
        // The umask may have taken the owner's own bits away.
        ::chmod(step.c_str(), 0700);
        sync_folder(parent_of(step));
      } else if (errno != EEXIST) {
        throw CommandError("The folder " + shown(step) + " cannot be created: " + describe_error(errno) + ".");
      }
      if (slash == std::string::npos) break;
    }
    if (::stat(folder.c_str(), &info) != 0) {
      throw CommandError("The notes cannot be kept in " + shown(folder) + ": " + describe_error(errno) + ".");
    }
  }
  if (!S_ISDIR(info.st_mode))
    throw CommandError("The notes cannot be kept in " + shown(folder) + ": it is not a folder.");
  if (info.st_uid != ::geteuid()) {
    throw CommandError("The notes cannot be kept in " + shown(folder) + ": it belongs to another user.");
  }
  keep_private(folder);
}

// Readers and a crash find the old text or the new one, never a mix or an empty file.
void write_durably(const std::string& folder, const std::string& path, std::string_view text) {
  ensure_folder(folder);
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = folder_fd < 0 ? errno : replace_file_at(folder_fd, kFileName, text, 0600);
  if (folder_fd >= 0) ::close(folder_fd);
  if (error != 0) {
    throw CommandError("The notes could not be written to " + shown(path) + ": " + describe_error(error) + ".");
  }
}

// Renames `path` to `to` unless anything, a symbolic link included, already has that name. EEXIST when taken.
int rename_unless_taken(const std::string& path, const std::string& to) {
  if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without RENAME_NOREPLACE: the folder is the user's own, so nobody else races for the name.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return ::rename(path.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

StateStore::StateStore(std::string folder, std::string old_file)
    : folder_(without_trailing_slashes(std::move(folder))),
      path_(folder_.empty() ? std::string() : folder_ + "/" + std::string(kFileName)),
      old_file_(std::move(old_file)) {}

std::string StateStore::default_folder() {
  const char* state_home = std::getenv("XDG_STATE_HOME");
  // The XDG rules ignore a relative path.
  if (state_home != nullptr && state_home[0] == '/') return without_trailing_slashes(state_home) + "/sumlet";
  std::string home;
  if (const char* env_home = std::getenv("HOME"); env_home != nullptr && env_home[0] == '/') {
    home = env_home;
  } else {
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
      home = found->pw_dir;
    }
  }
  if (home.empty()) return {};
  return without_trailing_slashes(home) + "/.local/state/sumlet";
}

std::string StateStore::get_state() {
  if (folder_.empty()) throw CommandError("Sumlet cannot find your home folder, so it has nowhere to keep notes.");
  keep_folder_private(folder_);
  FileRead read = read_own_file(path_);
  if (read.kind == FileRead::Kind::Missing) {
    kept_in_place_ = false;
    FileRead old = old_file_.empty() ? FileRead{FileRead::Kind::Missing, {}} : read_own_file(old_file_);
    // Anybody may own what sits in a shared temporary folder: only the user's own file is theirs to import.
    if (old.kind == FileRead::Kind::Missing || old.foreign) return {};
    if (old.kind == FileRead::Kind::Unusable) {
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
    read = read_own_file(path_);
    if (read.kind == FileRead::Kind::Missing) return {};
  }
  if (read.kind == FileRead::Kind::Bytes) {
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
    error = rename_unless_taken(path_, name);
    if (error == 0) {
      keep_private(name);
      kept_in_place_ = false;
      sync_folder(folder_);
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

}  // namespace sumlet::shell
