// SPDX-License-Identifier: MIT
#include "notes/tmp_file_manager.h"

#include <cstdlib>

namespace sumlet::shell {

// An empty TMPDIR counts as unset; with TMPDIR=/var/tmp and name "x.json" the path is
// "/var/tmp/x.json".
std::string TmpFileManager::file_path(std::string_view name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/" + std::string(name);
}

}  // namespace sumlet::shell
