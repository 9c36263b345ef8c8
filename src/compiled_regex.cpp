/*
 * Compiles a pattern with PCRE2 for UTF-8 text and runs it in two ways: find_all lists every
 * non-overlapping whole match, and captures returns each group's span in the first match. Regex
 * owns its compiled code through Code, whose destructor frees it. MatchData owns a PCRE2 match
 * block the same way and cannot be copied, so no block is freed twice. Every span is a byte offset
 * and length into the searched text.
 */
#include "compiled_regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace sumlet {

struct Regex::Code {
  pcre2_code* code = nullptr;
  ~Code() { pcre2_code_free(code); }
};

namespace {

struct MatchData {
  explicit MatchData(const pcre2_code* code) : MatchData(pcre2_match_data_create_from_pattern(code, nullptr)) {}
  explicit MatchData(pcre2_match_data* created) : data(created) {
    // A block that cannot be created is reported as an allocation failure rather than kept as a
    // null pointer.
    if (data == nullptr) throw std::bad_alloc();
  }
  ~MatchData() { pcre2_match_data_free(data); }
  MatchData(const MatchData&) = delete;
  MatchData& operator=(const MatchData&) = delete;
  pcre2_match_data* data;
};

// Returns the number of offset pairs set, or a negative code when there is no match or matching
// fails.
int match_at(const pcre2_code* code, std::string_view text, std::size_t offset, pcre2_match_data* data) {
  return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset, 0, data, nullptr);
}

// Steps from at to the next byte that is not a UTF-8 continuation byte (10xxxxxx), so a search
// never restarts inside a character.
std::size_t next_char_boundary(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

}  // namespace

Regex::Regex(std::string_view pattern) : code_(std::make_unique<Code>()) {
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  code_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                              PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &error_offset, nullptr);
  if (code_->code == nullptr) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    throw std::logic_error("regex '" + std::string(pattern) + "' does not compile: " +
                           reinterpret_cast<const char*>(message));
  }
  // Without JIT (unsupported platform) matching still works, only slower.
  pcre2_jit_compile(code_->code, PCRE2_JIT_COMPLETE);
}

Regex::~Regex() = default;

std::vector<TextSpan> Regex::find_all(std::string_view text) const {
  std::vector<TextSpan> spans;
  // Only the whole match is read here, so one block serves every pattern;
  // made once per thread instead of once per search.
  thread_local MatchData match(pcre2_match_data_create(1, nullptr));
  std::size_t offset = 0;
  // The bound is inclusive so that an empty match at the very end is found. For "x*" on "ab" the
  // spans are empty at 0, 1 and 2, and then offset 3 ends the loop.
  while (offset <= text.size()) {
    if (match_at(code_->code, text, offset, match.data) < 0) break;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
    spans.push_back({ovector[0], ovector[1] - ovector[0]});
    // An empty match would be found again at the same offset, so the search moves on by one
    // character.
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
    // A group that took no part in the match keeps PCRE2_UNSET and becomes an empty entry, so
    // indexes still line up with group numbers.
    if (ovector[2 * i] == PCRE2_UNSET) {
      result.emplace_back();
    } else {
      result.push_back(TextSpan{ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]});
    }
  }
  return result;
}

}  // namespace sumlet
