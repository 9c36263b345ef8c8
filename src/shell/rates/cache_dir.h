// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sumlet::shell {

struct CachedFile {
  std::string text;
  std::chrono::system_clock::time_point modified;
};

// A directory of the program's own, private to the user (0700) and held open, so that every file operation works
// relative to the directory itself and no link planted on the way to it is followed.
class CacheDir {
 public:
  // $XDG_CACHE_HOME/sumlet, else ~/.cache/sumlet (a relative XDG_CACHE_HOME is ignored, as the XDG base directory
  // rules ask), created when missing. Nothing when there is no home, or the directory cannot be made private.
  static std::optional<CacheDir> user_cache();

  // The directory at `path`, created with its missing parents when needed. Refused when it is a symbolic link, not
  // a directory, or another user's; a directory of this user's that others may read is made private first.
  static std::optional<CacheDir> open(const std::string& path);

  CacheDir(CacheDir&& other) noexcept;
  CacheDir& operator=(CacheDir&& other) noexcept;
  CacheDir(const CacheDir&) = delete;
  CacheDir& operator=(const CacheDir&) = delete;
  ~CacheDir();

  const std::string& path() const { return path_; }

  // The file's text and when it was last written; nothing when it is missing, not a regular file of this user's,
  // larger than max_bytes or not UTF-8. `name` is a plain file name.
  std::optional<CachedFile> read(std::string_view name, std::size_t max_bytes) const;

  // Replaces the file in one step (readers see the old text or the new, never a mix), as 0600. False when the
  // text could not be stored; the old file then stays.
  bool write(std::string_view name, std::string_view text) const;

 private:
  CacheDir(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  int fd_ = -1;
  std::string path_;
};

}  // namespace sumlet::shell
