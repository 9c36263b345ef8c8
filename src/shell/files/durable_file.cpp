// SPDX-License-Identifier: MIT
#include "files/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

int replace_file_at(int folder_fd, std::string_view name, std::string_view bytes, mode_t mode) {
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
  if (error == 0 && ::renameat(folder_fd, sibling.c_str(), folder_fd, std::string(name).c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlinkat(folder_fd, sibling.c_str(), 0);
    return error;
  }
  // The rename lives in the folder's entry, which needs its own sync.
  return sync_folder(folder_fd);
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
