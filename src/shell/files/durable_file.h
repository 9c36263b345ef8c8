// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <string_view>

namespace sumlet::shell {

// Replaces the file `name` in the open folder `folder_fd` with `bytes`: they are written to a new sibling, synced,
// renamed over the name and the folder synced, so that readers and a crash find the old bytes or the new ones,
// never a mix or an empty file. The file gets `mode` whatever the umask. Overlapping writes each use their own
// sibling and the last to finish wins. Answers 0, or the errno of the step that failed.
int replace_file_at(int folder_fd, std::string_view name, std::string_view bytes, mode_t mode);

}  // namespace sumlet::shell
