// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sumlet::shell {

// Replaces the file `name` in the open folder `folder_fd` with `bytes`: they are written to a new sibling, synced,
// renamed over the name and the folder synced, so that readers and a crash find the old bytes or the new ones,
// never a mix or an empty file. The file gets `mode` whatever the umask. Overlapping writes each use their own
// sibling and the last to finish wins. Answers 0, or the errno of the step that failed.
int replace_file_at(int folder_fd, std::string_view name, std::string_view bytes, mode_t mode);

// The same, only when nothing is at `name` yet: EEXIST when something is, and nothing is written.
int create_file_at(int folder_fd, std::string_view name, std::string_view bytes, mode_t mode);

// Renames `from` to `to` in the open folder (or by path with AT_FDCWD) unless anything, a symbolic link included,
// has that name: EEXIST then. Answers 0 or the errno; the folder is not synced.
int rename_unless_taken_at(int folder_fd, const std::string& from, const std::string& to);

// The file whose durable write the folder entry `entry` is the sibling of (".notes.txt.123.tmp" → "notes.txt"),
// or nothing. A sibling is left behind only by a crash: its file holds the old bytes or the new ones, whole.
std::optional<std::string> sibling_owner(std::string_view entry);

struct LeftoverSibling {
  std::string entry;
  std::string owner;
};
// The siblings in the open folder, whatever their age: a write under way in another program has one too.
std::vector<LeftoverSibling> leftover_siblings(int folder_fd);

// Syncs the open folder's entries, so that a rename or a new name in it outlasts a crash. File systems that cannot
// sync a folder say so with EINVAL, and there is nothing more to do: that counts as done. Answers 0 or the errno.
int sync_folder(int folder_fd);
// The same for the folder at `path`.
int sync_folder_at(const std::string& path);

}  // namespace sumlet::shell
