// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace sumlet::shell {

// The system's words for an errno ("No space left on device"); strerror() is not safe on the worker threads.
std::string describe_error(int error);

// "/a/b/" as "/a/b"; "/" stays.
std::string without_trailing_slashes(std::string path);

enum class XdgFolder { Cache, Data, State };

// The program's folder of that kind: $XDG_CACHE_HOME/sumlet or $XDG_STATE_HOME/sumlet when the variable holds an
// absolute path (the XDG rules ignore a relative one), else ~/.cache/sumlet or ~/.local/state/sumlet (~/.local/share
// for data), the home
// folder taken from HOME when it is absolute, else from the user database. Empty when the user has no home folder.
std::string xdg_folder(XdgFolder kind);
// The same folder without the program's own under it: $XDG_DATA_HOME or ~/.local/share, for instance.
std::string xdg_home(XdgFolder kind);

// Why a folder cannot be used, in words for the user: "it is a symbolic link", or the system's for an error.
struct FolderProblem {
  std::string path;  // the folder, or the missing parent that could not be made
  std::string why;
  bool creating = false;
};

// A folder of the user's own, private to them (0700) and held open, so that file operations work relative to the
// folder itself and a link planted at its name is never followed.
class PrivateFolder {
 public:
  // The folder at the absolute `path`, made with its missing parents, each 0700, when needed. Refused when a
  // symbolic link or something other than a folder is at `path`, or it is another user's; a folder of this user's
  // that others may use is made private first.
  static std::variant<PrivateFolder, FolderProblem> open(const std::string& path);

  PrivateFolder(PrivateFolder&& other) noexcept;
  PrivateFolder& operator=(PrivateFolder&& other) noexcept;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder();

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  PrivateFolder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  int fd_ = -1;
  std::string path_;
};

// One attempt to read a file of the user's own.
struct OwnFileRead {
  enum class Kind { Missing, Bytes, Unusable } kind = Kind::Missing;
  std::string text;  // the bytes, or why they cannot be had
  // Something other than a regular file of this user's is at the name: a shared folder may hold anybody's.
  bool foreign = false;
  std::chrono::system_clock::time_point modified;
  bool cut_short = false;  // only the first bytes, the file being larger than asked for
};

// What a file larger than asked for reads as: unusable, or its first bytes.
enum class Oversize { Unusable, KeepHead };

// The file `name` of the open folder `folder_fd` (or the path `name` when it is AT_FDCWD), without following a
// link at its name. A file larger than `max_bytes` is unusable, or read to there with Oversize::KeepHead.
OwnFileRead read_own_file(int folder_fd, const std::string& name, std::size_t max_bytes,
                          Oversize oversize = Oversize::Unusable);

}  // namespace sumlet::shell
