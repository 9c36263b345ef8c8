#pragma once

#include <string>
#include <string_view>

namespace sumlet::shell {

// The page's saved state, kept byte for byte in "sumlet.json" in the temporary directory. The text is never
// looked into, and failures are silent: the page falls back to its defaults.
class StateStore {
 public:
  // The last saved text; empty when there is none or it cannot be read as UTF-8.
  static std::string get_state();

  static void save_state(std::string_view text);
};

}  // namespace sumlet::shell
