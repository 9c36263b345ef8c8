// SPDX-License-Identifier: MIT
#include "rates/cache_dir.h"

#include <string>
#include <utility>
#include <variant>

#include "files/durable_file.h"
#include "text/utf8.h"

namespace sumlet::shell {
namespace {

// Keeps a name to one entry directly inside the folder: "", ".", "..", any "/" or an embedded NUL
// would name the folder itself, its parent or a path elsewhere, or be cut short as a C string.
bool plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

std::optional<CacheDir> CacheDir::user_cache() { return open(xdg_folder(XdgFolder::Cache)); }

std::optional<CacheDir> CacheDir::open(const std::string& path) {
  auto folder = PrivateFolder::open(path);
  if (auto* opened = std::get_if<PrivateFolder>(&folder)) return CacheDir(std::move(*opened));
  return std::nullopt;
}

std::optional<CachedFile> CacheDir::read(std::string_view name, std::size_t max_bytes) const {
  if (!plain_name(name)) return std::nullopt;
  OwnFileRead file = read_own_file(folder_.fd(), std::string(name), max_bytes);
  // A file that is missing, refused, too large or not UTF-8 all answer nothing alike, so callers
  // cannot tell these cases apart.
  if (file.kind != OwnFileRead::Kind::Bytes || !is_valid_utf8(file.text)) return std::nullopt;
  return CachedFile{std::move(file.text), file.modified};
}

bool CacheDir::write(std::string_view name, std::string_view text) const {
  // A refused name fails before any file is touched; any nonzero result from replace_file_at
  // becomes a plain false.
  return plain_name(name) && replace_file_at(folder_.fd(), name, text, 0600) == 0;
}

}  // namespace sumlet::shell
