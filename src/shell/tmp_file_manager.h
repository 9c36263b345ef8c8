// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sumlet::shell {

// Files of the program in the temporary directory (TMPDIR when set and non-empty, else /tmp), looked up afresh on
// every call. No operation follows a symbolic link at the file's path, and none reports an error.
class TmpFileManager {
 public:
  static std::string file_path(std::string_view name);

  // Nothing when the file is missing or its time cannot be read.
  static std::optional<std::chrono::system_clock::time_point> modified_time(std::string_view name);

  // The whole file's bytes; nothing when it cannot be read or the path is not a regular file of this user's.
  static std::optional<std::string> read_bytes(std::string_view name);

  // The whole file as UTF-8 text: read_bytes(), and nothing for bytes that are not UTF-8.
  static std::optional<std::string> read_file(std::string_view name);

  // Readers see the old text or the new one, never a mix, and of overlapping writes the last to finish wins. The
  // file is private to the user (0600). A symbolic link at the path is left alone and the write does nothing.
  static void write_file(std::string_view name, std::string_view text);

  static void remove_file(std::string_view name);

  enum class RenameResult { Renamed, NameTaken, Failed };

  // Gives the file at `from` the name `to` unless anything, a symbolic link included, already has that name. A link
  // at `from` is renamed itself, never its target.
  static RenameResult rename_unless_taken(std::string_view from, std::string_view to);
};

}  // namespace sumlet::shell
