// SPDX-License-Identifier: MIT
#include "vocabulary/localizer.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

#include "sumlet/logging.h"

namespace sumlet {
namespace {

struct FileCloser {
  // std::unique_ptr never calls its deleter on a null pointer, so fclose only ever receives an
  // opened file.
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads to the end; false on a read error (a directory opens but cannot be read).
bool read_all(std::FILE* file, std::string& text) {
  // fread returns zero at both end of file and error, so ferror afterwards tells the two apart.
  char buffer[8192];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  return std::ferror(file) == 0;
}

bool is_valid_utf8(std::string_view text) {
  // U8_NEXT indexes with int32_t, so longer text is rejected before the cast below could overflow.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length;) {
    UChar32 c;
    // U8_NEXT moves at past one code point and sets c negative for an ill-formed sequence.
    U8_NEXT(bytes, at, length, c);
    if (c < 0) return false;
  }
  return true;
}

}  // namespace

void Localizer::parse_loc_file(const std::string& path) {
  const auto log = logger("sumlet::localizer");
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    log->error("Failed to open localization file {}", path);
    return;
  }
  std::string text;
  // On either failure nothing is parsed, so loc_ keeps whatever it held before.
  if (!read_all(file.get(), text) || !is_valid_utf8(text)) {
    log->error("Failed to read localization file {}", path);
    return;
  }
  loc_.parse_text(text);
  log->debug("Parsed loc file: {}", path);
}

void Localizer::parse_builtin(std::string_view text) { base_.parse_text(text); }

std::vector<std::string_view> Localizer::get_strings(std::string_view key) const {
  // Duplicates are kept: a phrase in both tables appears twice, localized copy first.
  std::vector<std::string_view> pieces = loc_.get_strings(key);
  const std::vector<std::string_view> builtin = base_.get_strings(key);
  pieces.insert(pieces.end(), builtin.begin(), builtin.end());
  return pieces;
}

std::optional<std::string_view> Localizer::get_string(std::string_view key) const {
  // When the localization file has the key, the built-in entry is never looked up, so only the
  // localized one is marked read.
  if (auto value = loc_.get_string(key)) return value;
  return base_.get_string(key);
}

}  // namespace sumlet
