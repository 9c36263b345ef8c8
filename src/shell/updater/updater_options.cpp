// SPDX-License-Identifier: MIT
#include "updater/updater_options.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace sumlet::shell {
namespace {

// Read at start-up, while the link still names the file: once an update has replaced it, the kernel reports the
// old inode's path with " (deleted)" appended.
std::string running_program() {
  std::error_code error;
  const std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
  return error || path.ends_with(" (deleted)") ? std::string() : path;
}

}  // namespace

UpdaterOptions UpdaterOptions::built_in() {
  UpdaterOptions options;
  options.manifest_url = SUMLET_UPDATE_URL;
  options.public_key = SUMLET_UPDATE_PUBLIC_KEY;
  options.current_version = SUMLET_UPDATE_CURRENT_VERSION;
  options.platform = SUMLET_UPDATE_PLATFORM;
  options.program_path = running_program();
  const char* disable = std::getenv("DISABLE_UPDATE");
  options.disabled_by_user = disable != nullptr && std::string_view(disable) == "1";
  return options;
}

}  // namespace sumlet::shell
