// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace sumlet::shell {

// Where earlier versions kept the program's files: the temporary directory (TMPDIR when set and non-empty, else
// /tmp), looked up afresh on every call. Only read from now, to bring old notes to their lasting place.
class TmpFileManager {
 public:
  static std::string file_path(std::string_view name);
};

}  // namespace sumlet::shell
