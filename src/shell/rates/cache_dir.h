// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/own_files.h"

namespace sumlet::shell {

struct CachedFile {
  std::string text;
  std::chrono::system_clock::time_point modified;
};

// The downloads' folder: a private folder of the user's own (see PrivateFolder) holding text files.
class CacheDir {
 public:
  // The program's XDG cache folder (xdg_folder), created when missing. Nothing when there is no home, or the folder
  // cannot be made private.
  static std::optional<CacheDir> user_cache();

  // The folder at `path`, as PrivateFolder::open takes it; nothing when it is refused.
  static std::optional<CacheDir> open(const std::string& path);

  const std::string& path() const { return folder_.path(); }

  // The file's text and when it was last written; nothing when it is missing, not a regular file of this user's,
  // larger than max_bytes or not UTF-8. `name` is a plain file name.
  std::optional<CachedFile> read(std::string_view name, std::size_t max_bytes) const;

  // Replaces the file in one step (readers see the old text or the new, never a mix), as 0600. False when the
  // text could not be stored; the old file then stays.
  bool write(std::string_view name, std::string_view text) const;

 private:
  explicit CacheDir(PrivateFolder folder) : folder_(std::move(folder)) {}

  PrivateFolder folder_;
};

}  // namespace sumlet::shell
