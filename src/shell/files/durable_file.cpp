// SPDX-License-Identifier: MIT
#include "files/durable_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string>

namespace sumlet::shell {
namespace {

// Sibling names are random; past this many taken ones something else is filling the folder.
constexpr int kSiblingAttempts = 8;

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno != EINTR) return false;
    if (put > 0) bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool is_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int rename_over(int folder_fd, const std::string& from, const std::string& to) {
  return ::renameat(folder_fd, from.c_str(), folder_fd, to.c_str()) == 0 ? 0 : errno;
}

// The sibling is renamed over `name` or, with `keep_existing`, only to a free `name` (EEXIST when taken).
int write_through_sibling(int folder_fd, std::string_view name, std::string_view bytes, mode_t mode,
                          bool keep_existing) {
  std::random_device random;
  std::string sibling;
  int fd = -1;
  for (int attempt = 0; attempt < kSiblingAttempts && fd < 0; ++attempt) {
    sibling = "." + std::string(name) + "." + std::to_string(random()) + ".tmp";
    fd = ::openat(folder_fd, sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  // Synced before the rename, so that after a crash the name never points at an empty file.
  const bool written = ::fchmod(fd, mode) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
  const int write_error = errno;
  const bool closed = ::close(fd) == 0;
  const int close_error = errno;
  int error = !written ? write_error : !closed ? close_error : 0;
  if (error == 0)
    error = keep_existing ? rename_unless_taken_at(folder_fd, sibling, std::string(name))
                          : rename_over(folder_fd, sibling, std::string(name));
  if (error != 0) {
    ::unlinkat(folder_fd, sibling.c_str(), 0);
    return error;
  }
  // The rename lives in the folder's entry, which needs its own sync.
  return sync_folder(folder_fd);
}

}  // namespace

int rename_unless_taken_at(int folder_fd, const std::string& from, const std::string& to) {
  if (::renameat2(folder_fd, from.c_str(), folder_fd, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // Without RENAME_NOREPLACE a hard link is the atomic way to take only a free name.
  if (::linkat(folder_fd, from.c_str(), folder_fd, to.c_str(), 0) != 0) return errno;
  ::unlinkat(folder_fd, from.c_str(), 0);
  return 0;
}

int replace_file_at(int folder_fd, std::string_view name, std::string_view bytes, mode_t mode) {
  return write_through_sibling(folder_fd, name, bytes, mode, false);
}

int create_file_at(int folder_fd, std::string_view name, std::string_view bytes, mode_t mode) {
  return write_through_sibling(folder_fd, name, bytes, mode, true);
}

std::vector<LeftoverSibling> leftover_siblings(int folder_fd) {
  std::vector<LeftoverSibling> found;
  const int fd = ::dup(folder_fd);
  DIR* folder = fd < 0 ? nullptr : ::fdopendir(fd);
  if (folder == nullptr) {
    if (fd >= 0) ::close(fd);
    return found;
  }
  ::rewinddir(folder);
  while (const dirent* entry = ::readdir(folder)) {
    if (auto owner = sibling_owner(entry->d_name)) found.push_back({entry->d_name, std::move(*owner)});
  }
  ::closedir(folder);
  return found;
}

std::optional<std::string> sibling_owner(std::string_view entry) {
  if (!entry.starts_with('.') || !entry.ends_with(".tmp")) return std::nullopt;
  entry.remove_prefix(1);
  entry.remove_suffix(4);
  const auto dot = entry.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || !is_digits(entry.substr(dot + 1))) return std::nullopt;
  return std::string(entry.substr(0, dot));
}

int sync_folder(int folder_fd) { return ::fsync(folder_fd) == 0 || errno == EINVAL ? 0 : errno; }

int sync_folder_at(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = sync_folder(fd);
  ::close(fd);
  return error;
}

}  // namespace sumlet::shell
