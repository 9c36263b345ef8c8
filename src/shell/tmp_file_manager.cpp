// SPDX-License-Identifier: MIT
#include "tmp_file_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "utf8.h"

namespace sumlet::shell {
namespace {

std::string temp_dir() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

bool read_all(int fd, std::string& text) {
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0 && errno != EINTR) return false;
    if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
  }
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno != EINTR) return false;
    if (put > 0) text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// A new file in the target's directory, so that rename() can put it in the target's place in one step. A random
// name keeps overlapping writes of the same target apart.
int create_sibling(const std::string& dir, std::string_view name, std::string& sibling) {
  std::random_device random;
  for (int attempt = 0; attempt < 8; ++attempt) {
    sibling = dir + "/." + std::string(name) + "." + std::to_string(random());
    const int fd = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string TmpFileManager::file_path(std::string_view name) { return temp_dir() + "/" + std::string(name); }

std::optional<std::chrono::system_clock::time_point> TmpFileManager::modified_time(std::string_view name) {
  struct stat info {};
  if (::lstat(file_path(name).c_str(), &info) != 0) return std::nullopt;
  const auto since_epoch = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch));
}

std::optional<std::string> TmpFileManager::read_bytes(std::string_view name) {
  // O_NONBLOCK: a FIFO planted at the path must not hang the open; regular files ignore the flag.
  const int fd = ::open(file_path(name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::string text;
  // In a shared /tmp another user can plant the file first; only our own is trusted.
  const bool read =
      ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && read_all(fd, text);
  ::close(fd);
  if (!read) return std::nullopt;
  return text;
}

std::optional<std::string> TmpFileManager::read_file(std::string_view name) {
  std::optional<std::string> text = read_bytes(name);
  if (!text || !is_valid_utf8(*text)) return std::nullopt;
  return text;
}

void TmpFileManager::write_file(std::string_view name, std::string_view text) {
  const std::string dir = temp_dir();
  const std::string path = dir + "/" + std::string(name);
  std::string sibling;
  const int fd = create_sibling(dir, name, sibling);
  if (fd < 0) return;
  // fsync before the rename, so that a crash cannot leave an empty file where the old text was.
  const bool written = write_all(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  struct stat target {};
  const bool link_at_path = ::lstat(path.c_str(), &target) == 0 && S_ISLNK(target.st_mode);
  if (!written || !closed || link_at_path || ::rename(sibling.c_str(), path.c_str()) != 0) ::unlink(sibling.c_str());
}

void TmpFileManager::remove_file(std::string_view name) { ::unlink(file_path(name).c_str()); }

TmpFileManager::RenameResult TmpFileManager::rename_unless_taken(std::string_view from, std::string_view to) {
  if (::renameat2(AT_FDCWD, file_path(from).c_str(), AT_FDCWD, file_path(to).c_str(), RENAME_NOREPLACE) == 0) {
    return RenameResult::Renamed;
  }
  return errno == EEXIST ? RenameResult::NameTaken : RenameResult::Failed;
}

}  // namespace sumlet::shell
