#pragma once

#include <string>
#include <string_view>

namespace sumlet::shell {

// The page's saved state, kept byte for byte in "sumlet.json" in the temporary directory. The text is never
// looked into, and failures are silent: the page falls back to its defaults.
class StateStore {
 public:
  // The last saved text; empty when there is none or it cannot be read as UTF-8. A file of ours that holds other
  // bytes is first renamed to "sumlet.json.unreadable" (".unreadable.1", ".2" ... when taken), since the page saves
  // its defaults over whatever it was answered empty for.
  static std::string get_state();

  static void save_state(std::string_view text);
};

}  // namespace sumlet::shell
