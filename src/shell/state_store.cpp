#include "state_store.h"

#include <optional>
#include <string>
#include <utility>

#include "tmp_file_manager.h"
#include "utf8.h"

namespace sumlet::shell {
namespace {

constexpr std::string_view kStateFile = "sumlet.json";
// Bounds the search for a free name; past it the file stays where it is.
constexpr int kMaxUnreadableCopies = 100;

// Never replaces an earlier copy: each may be the only one of some notes. A save that replaced the file since it
// was read would move the new text aside instead, which still keeps it.
void keep_unreadable_copy() {
  const std::string aside = std::string(kStateFile) + ".unreadable";
  for (int n = 0; n < kMaxUnreadableCopies; ++n) {
    const std::string name = n == 0 ? aside : aside + "." + std::to_string(n);
    if (TmpFileManager::rename_unless_taken(kStateFile, name) != TmpFileManager::RenameResult::NameTaken) return;
  }
}

}  // namespace

std::string StateStore::get_state() {
  std::optional<std::string> bytes = TmpFileManager::read_bytes(kStateFile);
  if (!bytes) return {};
  if (!is_valid_utf8(*bytes)) {
    keep_unreadable_copy();
    return {};
  }
  return std::move(*bytes);
}

void StateStore::save_state(std::string_view text) { TmpFileManager::write_file(kStateFile, text); }

}  // namespace sumlet::shell
