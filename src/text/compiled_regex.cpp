// SPDX-License-Identifier: MIT
#include "text/compiled_regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace sumlet {

namespace {

// Code units every match holds: the first and the last literal the compiler
// recorded. A text missing either is passed over without starting a search,
// which costs more than the look for them.
class RequiredUnits {
 public:
  RequiredUnits() = default;
  explicit RequiredUnits(const pcre2_code* code)
      : first_(recorded(code, PCRE2_INFO_FIRSTCODETYPE, PCRE2_INFO_FIRSTCODEUNIT)),
        last_(recorded(code, PCRE2_INFO_LASTCODETYPE, PCRE2_INFO_LASTCODEUNIT)) {}

  bool held_by(std::string_view text) const { return holds(text, first_) && holds(text, last_); }

 private:
  static constexpr std::uint32_t kNone = 0x100;

  static std::uint32_t recorded(const pcre2_code* code, std::uint32_t type_what, std::uint32_t unit_what) {
    std::uint32_t type = 0;
    std::uint32_t unit = 0;
    if (pcre2_pattern_info(code, type_what, &type) != 0 || type != 1) return kNone;
    if (pcre2_pattern_info(code, unit_what, &unit) != 0) return kNone;
    return unit;
  }

  // Only ASCII units are looked for. The compiler does not tell whether a
  // letter is matched ignoring case, so both cases count, and any byte
  // beyond ASCII too, which may begin a character of the same letter folded.
  static bool holds(std::string_view text, std::uint32_t unit) {
    if (unit >= 0x80) return true;
    const char c = static_cast<char>(unit);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter) return text.find(c) != std::string_view::npos;
    const char other = static_cast<char>(c ^ 0x20);
    return std::any_of(text.begin(), text.end(),
                       [&](char b) { return b == c || b == other || static_cast<unsigned char>(b) >= 0x80; });
  }

  std::uint32_t first_ = kNone;
  std::uint32_t last_ = kNone;
};

struct MatchData {
  explicit MatchData(const pcre2_code* code) : MatchData(pcre2_match_data_create_from_pattern(code, nullptr)) {}
  explicit MatchData(pcre2_match_data* created) : data(created) {
    if (data == nullptr) throw std::bad_alloc();
  }
  ~MatchData() { pcre2_match_data_free(data); }
  MatchData(const MatchData&) = delete;
  MatchData& operator=(const MatchData&) = delete;
  pcre2_match_data* data;
};

int match_at(const pcre2_code* code, std::string_view text, std::size_t offset, pcre2_match_data* data) {
  return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset, 0, data, nullptr);
}

int jit_match_at(const pcre2_code* code, std::string_view text, std::size_t offset, pcre2_match_data* data) {
  return pcre2_jit_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset, 0, data, nullptr);
}

std::size_t next_char_boundary(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

}  // namespace

struct Regex::Code {
  pcre2_code* code = nullptr;
  ~Code() { pcre2_code_free(code); }
  RequiredUnits required;
  // With JIT code, searches skip the interpreter's entry checks: the
  // compile options already make invalid UTF-8 merely fail to match.
  bool jit = false;
};

Regex::Regex(std::string_view pattern) : code_(std::make_unique<Code>()) {
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  code_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                              PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &error_offset, nullptr);
  if (code_->code == nullptr) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    throw std::logic_error("regex '" + std::string(pattern) +
                           "' does not compile: " + reinterpret_cast<const char*>(message));
  }
  code_->required = RequiredUnits(code_->code);
  // Without JIT (unsupported platform) matching still works, only slower.
  code_->jit = pcre2_jit_compile(code_->code, PCRE2_JIT_COMPLETE) == 0;
}

Regex::~Regex() = default;

std::vector<TextSpan> Regex::find_all(std::string_view text) const {
  std::vector<TextSpan> spans;
  if (!code_->required.held_by(text)) return spans;
  // Only the whole match is read here, so one block serves every pattern;
  // made once per thread instead of once per search.
  thread_local MatchData match(pcre2_match_data_create(1, nullptr));
  auto match_from = code_->jit ? jit_match_at : match_at;
  std::size_t offset = 0;
  while (offset <= text.size()) {
    if (match_from(code_->code, text, offset, match.data) < 0) break;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
    spans.push_back({ovector[0], ovector[1] - ovector[0]});
    offset = ovector[1] > ovector[0] ? ovector[1] : next_char_boundary(text, ovector[1]);
  }
  return spans;
}

std::optional<std::vector<std::optional<TextSpan>>> Regex::captures(std::string_view text) const {
  MatchData match(code_->code);
  int groups = match_at(code_->code, text, 0, match.data);
  if (groups < 0) return std::nullopt;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
  std::uint32_t count = pcre2_get_ovector_count(match.data);
  std::vector<std::optional<TextSpan>> result;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (ovector[2 * i] == PCRE2_UNSET) {
      result.emplace_back();
    } else {
      result.push_back(TextSpan{ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]});
    }
  }
  return result;
}

}  // namespace sumlet
