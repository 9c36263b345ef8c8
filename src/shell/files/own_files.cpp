// SPDX-License-Identifier: MIT
#include "files/own_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "files/durable_file.h"

namespace sumlet::shell {
namespace {

// The last part of every path xdg_folder builds, placed under the XDG base folder.
constexpr const char* kProgramFolder = "sumlet";

// Where one kind of folder is found: the environment variable that names it, else the folder under
// the home folder.
struct XdgRule {
  const char* variable;
  const char* under_home;
};

constexpr XdgRule rule_of(XdgFolder kind) {
  switch (kind) {
    case XdgFolder::Cache:
      return {"XDG_CACHE_HOME", ".cache"};
    case XdgFolder::Data:
      return {"XDG_DATA_HOME", ".local/share"};
    case XdgFolder::State:
      return {"XDG_STATE_HOME", ".local/state"};
  }
  // Reached only for a value outside the enum's three.
  return {"", ""};
}

std::string home_folder() {
  // HOME counts only when it is absolute; an empty or relative value falls through to the user
  // database.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  // 16 KiB holds the entry's strings; an entry that does not fit makes getpwuid_r fail, and the
  // answer is then empty, as with any other failed lookup.
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

std::string parent_of(const std::string& path) {
  const auto slash = path.rfind('/');
  // "/a" gives "/" and "/a/b" gives "/a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p, each folder it makes 0700 as XDG asks; folders already there are left as they are.
std::optional<FolderProblem> make_with_parents(const std::string& path) {
  // The search starts past the leading slash, so the root is never made; for "/h/u/.cache" the
  // steps are "/h", "/h/u" and then, once find answers npos, the whole path.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string step = path.substr(0, slash);
    if (::mkdir(step.c_str(), 0700) == 0) {
      // The umask may have taken the owner's own bits away.
      ::chmod(step.c_str(), 0700);
      // The new entry is synced into its parent so that it outlasts a crash.
      sync_folder_at(parent_of(step));
    } else if (errno != EEXIST) {
      return FolderProblem{step, describe_error(errno), true};
    }
    if (slash == std::string::npos) return std::nullopt;
  }
}

// What stands at `path` where a folder of this user's belongs.
std::string not_a_folder(const std::string& path, int open_error) {
  struct stat info {};
  // lstat, unlike the failed open, does not follow a link, so it can tell a link from a file; when
  // lstat fails or finds a real folder, the open's own error is reported.
  if (::lstat(path.c_str(), &info) != 0) return describe_error(open_error);
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
  if (!S_ISDIR(info.st_mode)) return "it is not a folder";
  return describe_error(open_error);
}

// What is at a name that is not a regular file of this user's, for the user.
std::optional<std::string> odd_kind(const struct stat& info) {
  // The checks run in this order, so a link is named as a link before its owner is looked at; only
  // a regular file of the effective user passes.
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  if (info.st_uid != ::geteuid()) return "it belongs to another user";
  return std::nullopt;
}

OwnFileRead unusable_file(std::string why, bool foreign) {
  return {OwnFileRead::Kind::Unusable, std::move(why), foreign, {}};
}

std::chrono::system_clock::time_point modified_time(const struct stat& info) {
  // Seconds and nanoseconds are added first, then cast down to the system clock's own tick.
  const auto since_epoch = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch));
}

// The rest of an open file; nothing when it fails, the errno in `error`, or passes `max_bytes` (EFBIG) unless
// `cut` is given, which then says the text stops at `max_bytes`.
std::optional<std::string> read_to_end(int fd, std::size_t size_hint, std::size_t max_bytes, int& error, bool* cut) {
  std::string text;
  // Reserving at most max_bytes keeps a huge st_size from reserving more than will ever be kept.
  text.reserve(std::min(size_hint, max_bytes));
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return text;
    if (got < 0) {
      // A read interrupted by a signal is retried.
      if (errno == EINTR) continue;
      error = errno;
      return std::nullopt;
    }
    // With max_bytes 100, 90 bytes held and 200 read, KeepHead appends the first 10 and marks the
    // text cut; otherwise the answer is EFBIG. A file of exactly max_bytes ends at the read of 0
    // and is not cut.
    if (text.size() + static_cast<std::size_t>(got) > max_bytes) {
      if (cut != nullptr) {
        text.append(buffer, max_bytes - text.size());
        *cut = true;
        return text;
      }
      error = EFBIG;
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

std::string describe_error(int error) { return std::generic_category().message(error); }

std::string without_trailing_slashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string xdg_home(XdgFolder kind) {
  const XdgRule rule = rule_of(kind);
  const char* xdg_home = std::getenv(rule.variable);
  // The variable counts only when absolute; its trailing slashes are dropped so the joined path
  // has a single separator.
  if (xdg_home != nullptr && xdg_home[0] == '/') return without_trailing_slashes(xdg_home);
  const std::string home = home_folder();
  // With no home folder the answer is empty, and xdg_folder passes that on unchanged.
  if (home.empty()) return {};
  return without_trailing_slashes(home) + "/" + rule.under_home;
}

std::string xdg_folder(XdgFolder kind) {
  const std::string home = xdg_home(kind);
  return home.empty() ? home : home + "/" + kProgramFolder;
}

std::variant<PrivateFolder, FolderProblem> PrivateFolder::open(const std::string& path) {
  if (path.empty() || path[0] != '/') return FolderProblem{path, "it is not an absolute path"};
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags);
  // Only a missing folder is made; every other error is reported from the first open.
  if (fd < 0 && errno == ENOENT) {
    if (auto problem = make_with_parents(path)) return *problem;
    // The folder is opened again with the same flags, so a link planted while the parents were
    // made is still refused.
    fd = ::open(path.c_str(), kFlags);
  }
  if (fd < 0) {
    const int error = errno;
    // O_NOFOLLOW with O_DIRECTORY refuses a link at the folder's name with ENOTDIR.
    return FolderProblem{path, error == ENOTDIR || error == ELOOP ? not_a_folder(path, error) : describe_error(error)};
  }
  struct stat info {};
  std::optional<std::string> why;
  if (::fstat(fd, &info) != 0) {
    why = describe_error(errno);
  } else if (info.st_uid != ::geteuid()) {
    why = "it belongs to another user";
  } else if ((info.st_mode & 077) != 0 && ::fchmod(fd, info.st_mode & 0700) != 0) {
    why = describe_error(errno);
  }
  if (why) {
    ::close(fd);
    return FolderProblem{path, *why};
  }
  return PrivateFolder(fd, path);
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed before another is taken; the self check keeps it from
    // closing its own.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

PrivateFolder::~PrivateFolder() {
  if (fd_ >= 0) ::close(fd_);
}

OwnFileRead read_own_file(int folder_fd, const std::string& name, std::size_t max_bytes, Oversize oversize) {
  // O_NONBLOCK: a FIFO at the name must not hang the open; regular files ignore the flag.
  const int fd = ::openat(folder_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0) {
    const int error = errno;
    // ENOTDIR: a file on the path where a folder belongs, so there is no file either.
    if (error == ENOENT || error == ENOTDIR) return {};
    // The open failed for another reason, such as ELOOP for a link at the name; fstatat without
    // following says what is there, so the user hears "it is a symbolic link" rather than the
    // errno.
    if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      if (auto kind = odd_kind(info)) return unusable_file(*kind, true);
    }
    return unusable_file(describe_error(error), false);
  }
  int error = 0;
  std::optional<std::string> text;
  std::optional<std::string> kind;
  bool cut = false;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (kind = odd_kind(info); !kind) {
    text = read_to_end(fd, static_cast<std::size_t>(info.st_size), max_bytes, error,
                       oversize == Oversize::KeepHead ? &cut : nullptr);
  }
  ::close(fd);
  // The descriptor is closed before any answer, and what stands at the name outranks a read error.
  if (kind) return unusable_file(*kind, true);
  if (!text) return unusable_file(describe_error(error), false);
  // The modification time comes from the same fstat as the checks, so it describes the descriptor
  // that was read.
  return {OwnFileRead::Kind::Bytes, std::move(*text), false, modified_time(info), cut};
}

}  // namespace sumlet::shell
