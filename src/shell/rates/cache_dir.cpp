// SPDX-License-Identifier: MIT
#include "rates/cache_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "files/durable_file.h"
#include "text/utf8.h"

namespace sumlet::shell {
namespace {

bool plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// mkdir -p, each directory it makes private; existing ones are left as they are.
void make_parents(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
}

bool read_all(int fd, std::string& text, std::size_t max_bytes) {
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0 && errno != EINTR) return false;
    if (got > 0) {
      if (text.size() + static_cast<std::size_t>(got) > max_bytes) return false;
      text.append(buffer, static_cast<std::size_t>(got));
    }
  }
}

}  // namespace

std::optional<CacheDir> CacheDir::user_cache() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return open(std::string(xdg) + "/sumlet");
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return open(std::string(home) + "/.cache/sumlet");
  return std::nullopt;
}

std::optional<CacheDir> CacheDir::open(const std::string& path) {
  if (path.empty() || path[0] != '/') return std::nullopt;
  make_parents(path);
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  // O_NOFOLLOW refuses a link at the directory's own name; links further up are the user's own business.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  const bool ours = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
  if (!ours || ((info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)) {
    ::close(fd);
    return std::nullopt;
  }
  return CacheDir(fd, path);
}

CacheDir::CacheDir(CacheDir&& other) noexcept : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

CacheDir& CacheDir::operator=(CacheDir&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

CacheDir::~CacheDir() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<CachedFile> CacheDir::read(std::string_view name, std::size_t max_bytes) const {
  if (!plain_name(name)) return std::nullopt;
  // O_NONBLOCK: a FIFO at the name must not hang the open; regular files ignore the flag.
  const int fd = ::openat(fd_, std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  CachedFile file;
  const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                    read_all(fd, file.text, max_bytes);
  ::close(fd);
  if (!read || !is_valid_utf8(file.text)) return std::nullopt;
  const auto since_epoch = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  file.modified = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch));
  return file;
}

bool CacheDir::write(std::string_view name, std::string_view text) const {
  return plain_name(name) && replace_file_at(fd_, name, text, 0600) == 0;
}

}  // namespace sumlet::shell
