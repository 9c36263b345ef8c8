// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace sumlet::shell {

// Replaces the file `name` in the open folder `folder_fd` with `bytes`: they are written to a new sibling, synced,
// renamed over the name and the folder synced, so that readers and a crash find the old bytes or the new ones,
// never a mix or an empty file. The file gets `mode` whatever the umask. Overlapping writes each use their own
// sibling and the last to finish wins. Answers 0, or the errno of the step that failed.
int replace_file_at(int folder_fd, std::string_view name, std::string_view bytes, mode_t mode);

// Syncs the open folder's entries, so that a rename or a new name in it outlasts a crash. File systems that cannot
// sync a folder say so with EINVAL, and there is nothing more to do: that counts as done. Answers 0 or the errno.
int sync_folder(int folder_fd);
// The same for the folder at `path`.
int sync_folder_at(const std::string& path);

}  // namespace sumlet::shell
