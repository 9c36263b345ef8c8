// SPDX-License-Identifier: MIT
#include "sumlet/calc_request.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace sumlet {

namespace {

using json = nlohmann::json;

// Each ill-formed UTF-8 sequence replaced by U+FFFD.
std::string with_valid_utf8(std::string_view text) {
  std::string out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    UChar32 c;
    U8_NEXT(bytes, at, text.size(), c);
    if (c < 0) {
      out += "\uFFFD";
    } else {
      out.append(text, start, at - start);
    }
  }
  return out;
}

// The text an unreadable line is given in place of its content: a single U+FFFD.
constexpr std::string_view kReplacement = "\uFFFD";
// How the reader's messages quote what it read last, and where the quote ends when more follows.
constexpr std::string_view kLastRead = "; last read: '";
constexpr std::string_view kNextPart = "'; ";

}  // namespace

std::string readable_json(std::string_view text, std::vector<std::size_t>* mended) {
  std::string out(text);
  auto hex_at = [&text](std::size_t at) -> std::optional<unsigned> {
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
      const char c = text[i];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
  };
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '\\') {
      std::optional<unsigned> unit = hex_at(at);
      if (!unit) {
        at += 2;  // an escape of one character, "\\" among them
        continue;
      }
      if (*unit >= 0xD800 && *unit <= 0xDBFF) {
        std::optional<unsigned> low = hex_at(at + 6);
        if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
          at += 12;
          continue;
        }
      }
      // Any other surrogate is alone: only its four digits are rewritten, so the length is kept,
      // and the recorded offset is that of the backslash.
      if (*unit >= 0xD800 && *unit <= 0xDFFF) {
        out.replace(at + 2, 4, "fffd");
        if (mended != nullptr) mended->push_back(at);
      }
      at += 6;
      continue;
    }
    const std::size_t start = at;
    UChar32 c;
    // U8_NEXT always moves `at` forward by at least one byte, so the loop ends; a negative `c`
    // marks an ill-formed sequence.
    U8_NEXT(bytes, at, text.size(), c);
    if (c < 0) {
      // One '?' per byte consumed keeps the copy the same length; only the first byte's offset is
      // recorded.
      for (std::size_t i = start; i < at; ++i) out[i] = '?';
      if (mended != nullptr) mended->push_back(start);
    }
  }
  return out;
}

namespace {

// Walks the request text for the JSON reader and remembers how far it read,
// so that errors found by the decoder below can name a line and column.
class TrackingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackingIterator(const char* at, const char** reached) : at_(at), reached_(reached) {}
  reference operator*() const { return *at_; }
  // Each step writes the new position through `reached_`, which the decoder shares, so its errors
  // can point at how far the reader got.
  TrackingIterator& operator++() {
    *reached_ = ++at_;
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator before = *this;
    ++*this;
    return before;
  }
  // Only positions are compared, so the begin and end iterators that share one `reached` meet at
  // the end of the text.
  friend bool operator==(const TrackingIterator& a, const TrackingIterator& b) { return a.at_ == b.at_; }

 private:
  const char* at_;
  const char** reached_;
};

// What the value at the reader's position must be.
enum class Expect {
  CalcInput,
  Lines,
  Line,
  Options,
  Precision,
  Locale,
  GroupDigits,
  Tokens,
  Edit,
  EditField,
  // Ignored is a value under an unknown key, accepted and dropped; Nothing is a value where none
  // may stand, reported as a wrong length.
  Ignored,
  Nothing
};

// One frame per open container. Skip stands for an ignored container together with everything
// nested in it, and keeps that depth in `index`.
enum class FrameKind { Root, InputObject, InputArray, Lines, OptionsObject, OptionsArray, EditObject, Skip };

struct Frame {
  explicit Frame(FrameKind kind, Expect next = Expect::Nothing, std::size_t index = 0)
      : kind(kind), next(next), index(index) {}

  FrameKind kind;
  Expect next = Expect::Nothing;  // for objects: what the last key announced
  std::size_t index = 0;          // for arrays: elements seen
  std::set<std::string> keys;     // for records: keys seen
  std::string key;                // for records: the last key
};

// Decodes the request straight from the reader's events: no document tree is
// built, and ignored values of any depth cost only a counter.
class RequestDecoder : public nlohmann::json_sax<json> {
 public:
  RequestDecoder(std::string_view text, const char** reached) : text_(text), reached_(reached) {
    // The root expects CalcInput, so the top-level value must be an object or an array.
    frames_.emplace_back(FrameKind::Root, Expect::CalcInput);
  }

  const std::string& error() const { return error_; }
  // Moves the decoded input out; it is meant for a single call after a parse that succeeded.
  CalcInput take() { return std::move(input_); }

  // Null is accepted only as the options, where it clears them, or where the value is ignored.
  bool null() override { return scalar("null", std::nullopt); }
  bool boolean(bool v) override {
    if (skipping()) return true;
    const Expect e = expectation();
    if (e == Expect::GroupDigits) {
      options_.group_digits = v;
      return true;
    }
    if (e == Expect::Tokens) {
      options_.tokens = v;
      return true;
    }
    if (e == Expect::Ignored) return true;
    return invalid_type(std::string("boolean `") + (v ? "true" : "false") + "`", e);
  }
  bool number_integer(number_integer_t v) override {
    unread_number_lookahead();
    // A negative integer carries no unsigned value and is flagged, so that -3 as the precision
    // gets "invalid value: integer `-3`, expected u32" and not a type error.
    return scalar("integer `" + std::to_string(v) + "`", v >= 0 ? std::optional<std::uint64_t>(v) : std::nullopt,
                  v < 0);
  }
  bool number_unsigned(number_unsigned_t v) override {
    unread_number_lookahead();
    return scalar("integer `" + std::to_string(v) + "`", v);
  }
  bool number_float(number_float_t, const string_t& text) override {
    unread_number_lookahead();
    // A float carries no unsigned value even when it is whole, so 2.0 is a type error where a
    // count is expected.
    return scalar("floating point `" + text + "`", std::nullopt);
  }
  bool binary(binary_t&) override { return scalar("bytes", std::nullopt); }

  bool string(string_t& v) override {
    // Runs before the skip check, so the cursor over mended offsets also moves past strings that
    // are skipped; otherwise a later string would be charged with an earlier string's change.
    const bool unreadable = takes_mended();
    if (skipping()) return true;
    Expect e = expectation();
    if (e == Expect::Line) {
      // A line that could not be read is one the calculator cannot read either: it alone has no value.
      input_.input.push_back(unreadable ? std::string(kReplacement) : std::move(v));
      return true;
    }
    if (e == Expect::Locale) {
      options_.locale = std::move(v);
      return true;
    }
    if (e == Expect::Ignored) return true;
    return invalid_type("string", e);  // never the text: it may be the user's
  }

  // Both CalcInput and FormatOptions may be written as a record with named fields or as a
  // positional list.
  bool start_object(std::size_t) override { return open(FrameKind::InputObject, FrameKind::OptionsObject, "map"); }
  bool start_array(std::size_t) override { return open(FrameKind::InputArray, FrameKind::OptionsArray, "sequence"); }

  bool key(string_t& k) override {
    // A key can hold a mended byte too, and it must be consumed here so the next string value does
    // not claim it.
    takes_mended();
    Frame& top = frames_.back();
    if (top.kind == FrameKind::Skip) return true;
    // Every key is remembered, unknown ones included, so any key given twice in one record fails.
    if (!top.keys.insert(k).second) return fail("duplicate field `" + k + "`");
    top.key = k;
    if (top.kind == FrameKind::InputObject) {
      top.next = k == "input"     ? Expect::Lines
                 : k == "options" ? Expect::Options
                 : k == "edit"    ? Expect::Edit
                                  : Expect::Ignored;
    } else if (top.kind == FrameKind::EditObject) {
      top.next = k == "base" || k == "start" || k == "removed" ? Expect::EditField : Expect::Ignored;
    } else {
      // Only an options record reaches this branch, since the other frames never receive keys.
      top.next = k == "precision"      ? Expect::Precision
                 : k == "locale"       ? Expect::Locale
                 : k == "group_digits" ? Expect::GroupDigits
                 : k == "tokens"       ? Expect::Tokens
                                       : Expect::Ignored;
    }
    return true;
  }

  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    // The reader's message already names line and column; drop its internal tag
    // and the bytes it read last, which may be the user's notes.
    std::string message = with_valid_utf8(ex.what());
    // The reader's messages begin with a bracketed tag; everything up to and including the first
    // "] " is dropped.
    std::size_t tag_end = message.find("] ");
    error_ = tag_end == std::string::npos ? message : message.substr(tag_end + 2);
    if (std::size_t quoted = error_.find(kLastRead); quoted != std::string::npos) {
      const std::size_t next = error_.find(kNextPart, quoted + kLastRead.size());
      // This erases from the "; last read" text through its closing quote and keeps the "; "
      // before the next part, so "literal; last read: 'tru'; expected" becomes "literal;
      // expected". With no next part, everything from the quote to the end is cut.
      error_.erase(quoted, next == std::string::npos ? std::string::npos : next + 1 - quoted);
    }
    // Returning false stops the parse, and sax_parse then reports failure.
    return false;
  }

  // The offsets readable_request() changed.
  void set_mended(std::vector<std::size_t> mended) { mended_ = std::move(mended); }

 private:
  // The reader has looked one character past a number to find its end; errors
  // should point at the number itself.
  void unread_number_lookahead() {
    // Example: in "[12]" the reader has consumed the ']' and `reached` stands past it; since ']'
    // cannot belong to a number, `reached` steps back onto it, right after "12". At the start of
    // the text there is nothing to step back over.
    if (*reached_ == text_.data()) return;
    char last = (*reached_)[-1];
    bool part_of_number =
        (last >= '0' && last <= '9') || last == '.' || last == 'e' || last == 'E' || last == '-' || last == '+';
    if (!part_of_number) --*reached_;
  }

  bool skipping() const { return frames_.back().kind == FrameKind::Skip; }

  // Whether the string just read held a change of readable_request(): each change lies before the reader's
  // position in the first string that reaches past it.
  bool takes_mended() {
    const auto reached = static_cast<std::size_t>(*reached_ - text_.data());
    bool taken = false;
    // Offsets are ascending and the cursor only moves forward, so each change is charged once, to
    // the first string or key whose end passes it.
    while (next_mended_ < mended_.size() && mended_[next_mended_] < reached) {
      taken = true;
      ++next_mended_;
    }
    return taken;
  }

  // What the next value in the innermost open record or list must be.
  Expect expectation() {
    // This has side effects, so each value must call it exactly once: every handler calls it only
    // after the skip check.
    Frame& top = frames_.back();
    switch (top.kind) {
      case FrameKind::Root:
      case FrameKind::InputObject:
      case FrameKind::OptionsObject:
      case FrameKind::EditObject: {
        // An object hands out what its last key announced and then resets to Nothing, so a value
        // with no key before it counts as surplus.
        Expect e = top.next;
        top.next = Expect::Nothing;
        return e;
      }
      case FrameKind::InputArray: {
        std::size_t i = top.index++;
        // As a list, a CalcInput is [lines, options]; a third element gets Nothing and is reported
        // as a wrong length.
        return i == 0 ? Expect::Lines : (i == 1 ? Expect::Options : Expect::Nothing);
      }
      case FrameKind::OptionsArray: {
        // In the positional form of the options only these three can be set; `tokens` can be given
        // only by name.
        static constexpr Expect kFields[] = {Expect::Precision, Expect::Locale, Expect::GroupDigits};
        const std::size_t i = top.index++;
        return i < std::size(kFields) ? kFields[i] : Expect::Nothing;
      }
      case FrameKind::Lines:
        return Expect::Line;
      case FrameKind::Skip:
        return Expect::Ignored;
    }
    return Expect::Nothing;
  }

  bool scalar(const std::string& description, std::optional<std::uint64_t> unsigned_value, bool negative = false) {
    if (skipping()) return true;
    Expect e = expectation();
    switch (e) {
      case Expect::Ignored:
        return true;
      case Expect::Options:
        if (description == "null") {
          input_.options.reset();
          return true;
        }
        break;
      case Expect::EditField: {
        if (negative || !unsigned_value) break;
        const std::string& field = frames_.back().key;
        (field == "base" ? edit_.base : field == "start" ? edit_.start : edit_.removed) = *unsigned_value;
        return true;
      }
      case Expect::Precision:
        // Example: 4294967296 is one more than u32 can hold, so it fails with "invalid value" and
        // not with a type error.
        if (negative || (unsigned_value && *unsigned_value > std::numeric_limits<std::uint32_t>::max())) {
          return fail("invalid value: " + description + ", expected u32");
        }
        if (unsigned_value) {
          options_.precision = static_cast<std::uint32_t>(*unsigned_value);
          return true;
        }
        break;
      default:
        break;
    }
    return invalid_type(description, e);
  }

  bool open(FrameKind input_record, FrameKind options_record, const char* description) {
    if (skipping()) {
      // Inside a skipped value, a nested container only deepens the count that close() unwinds.
      ++frames_.back().index;  // nesting depth of the skipped value
      return true;
    }
    Expect e = expectation();
    bool is_array = input_record == FrameKind::InputArray;
    switch (e) {
      case Expect::CalcInput:
        frames_.emplace_back(input_record);
        return true;
      case Expect::Options:
        frames_.emplace_back(options_record);
        return true;
      case Expect::Lines:
        if (is_array) {
          frames_.emplace_back(FrameKind::Lines);
          return true;
        }
        break;
      case Expect::Edit:
        if (!is_array) {
          frames_.emplace_back(FrameKind::EditObject);
          return true;
        }
        break;
      case Expect::Ignored:
        // The skip frame starts at depth 1 for the container just opened.
        frames_.emplace_back(FrameKind::Skip, Expect::Nothing, 1);
        return true;
      default:
        break;
    }
    return invalid_type(description, e);
  }

  bool close() {
    Frame& top = frames_.back();
    if (top.kind == FrameKind::Skip) {
      // The skip frame is popped only when the bracket that opened it is closed.
      if (--top.index == 0) frames_.pop_back();
      return true;
    }
    switch (top.kind) {
      case FrameKind::InputObject:
        if (!top.keys.contains("input")) return fail("missing field `input`");
        break;
      case FrameKind::InputArray:
        // A one-element list is accepted and leaves the options at their default; only an empty
        // list fails.
        if (top.index == 0) return fail("invalid length 0, expected struct CalcInput with 2 elements");
        break;
      case FrameKind::OptionsObject:
        if (!top.keys.contains("precision")) return fail("missing field `precision`");
        // Options gathered in `options_` reach the input only when their container closes and the
        // required field has been checked.
        input_.options = options_;
        break;
      case FrameKind::OptionsArray:
        if (top.index == 0) return fail("invalid length 0, expected struct FormatOptions with 1 element");
        input_.options = options_;
        break;
      case FrameKind::EditObject:
        input_.edit = edit_;
        break;
      default:
        break;
    }
    frames_.pop_back();
    return true;
  }

  bool invalid_type(const std::string& description, Expect e) {
    switch (e) {
      case Expect::Nothing: {
        // A surplus value is reported as a wrong length, naming the options when the innermost
        // open list is theirs and the request otherwise.
        bool options = frames_.back().kind == FrameKind::OptionsArray;
        return fail(options ? "invalid length, expected struct FormatOptions with 3 elements"
                            : "invalid length, expected struct CalcInput with 2 elements");
      }
      case Expect::CalcInput:
        return fail("invalid type: " + description + ", expected struct CalcInput");
      case Expect::Lines:
        return fail("invalid type: " + description + ", expected a sequence");
      case Expect::Line:
        return fail("invalid type: " + description + ", expected a string");
      case Expect::Options:
        return fail("invalid type: " + description + ", expected struct FormatOptions");
      case Expect::Precision:
        return fail("invalid type: " + description + ", expected u32");
      case Expect::Locale:
        return fail("invalid type: " + description + ", expected a string");
      case Expect::GroupDigits:
      case Expect::Tokens:
        return fail("invalid type: " + description + ", expected a boolean");
      case Expect::Edit:
        return fail("invalid type: " + description + ", expected struct DocumentEdit");
      case Expect::EditField:
        return fail("invalid type: " + description + ", expected u64");
      case Expect::Ignored:
        break;
    }
    return true;
  }

  bool fail(const std::string& message) {
    std::size_t offset = static_cast<std::size_t>(*reached_ - text_.data());
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < offset; ++i) {
      if (text_[i] == '\n') {
        ++line;
        line_start = i + 1;
      }
    }
    error_ = message + " at line " + std::to_string(line) + ", column " + std::to_string(offset - line_start);
    return false;
  }

  std::string_view text_;
  // Shared with both TrackingIterators; it points one past the last character the reader took.
  const char** reached_;
  std::vector<Frame> frames_;
  CalcInput input_;
  FormatOptions options_{0};
  DocumentEdit edit_;
  std::string error_;
  // Offsets changed by readable_json, ascending, with `next_mended_` as the first not yet charged
  // to a string.
  std::vector<std::size_t> mended_;
  std::size_t next_mended_ = 0;
};

void write_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void write_optional_string(std::string& out, const std::optional<std::string>& text) {
  if (text) {
    write_json_string(out, *text);
  } else {
    out += "null";
  }
}

void write_result(std::string& out, const CalcResult& result) {
  // "value" and "error" are always written, as null when absent; "tokens" appears only when tokens
  // were asked for, as [start,end,"kind"] triples.
  out += "{\"value\":";
  write_optional_string(out, result.value);
  out += ",\"error\":";
  write_optional_string(out, result.error);
  if (result.tokens) {
    out += ",\"tokens\":[";
    for (std::size_t i = 0; i < result.tokens->size(); ++i) {
      const LineToken& token = (*result.tokens)[i];
      if (i != 0) out.push_back(',');
      out += "[" + std::to_string(token.start) + "," + std::to_string(token.end) + ",\"";
      out += token_kind_name(token.kind);
      out += "\"]";
    }
    out += "]";
  }
  out += "}";
}

}  // namespace

std::string_view token_kind_name(TokenKind kind) {
  static constexpr std::string_view kNames[] = {"number",   "unit", "currency", "operator", "function",
                                                "variable", "date", "comment",  "label"};
  // The table is indexed by TokenKind's numeric value, so its order is read as the enumerators'
  // order.
  return kNames[static_cast<std::size_t>(kind)];
}

std::string write_calc_changes(const CalcChanges& changes) {
  // The shape is {"revision":n,"lines":n,"changed":[[line,result],...]}, with a result object in
  // each pair.
  std::string out = "{\"revision\":" + std::to_string(changes.revision) +
                    ",\"lines\":" + std::to_string(changes.lines) + ",\"changed\":[";
  for (std::size_t i = 0; i < changes.changed.size(); ++i) {
    if (i != 0) out.push_back(',');
    out += "[" + std::to_string(changes.changed[i].line) + ",";
    write_result(out, changes.changed[i].result);
    out += "]";
  }
  return out + "]}";
}

std::variant<CalcInput, std::string> parse_calc_input(std::string_view request) {
  std::vector<std::size_t> mended;
  // The mended copy has the request's length, so the line and column of an error found in it also
  // hold for the request.
  const std::string readable = readable_json(request, &mended);
  const std::string_view json_text = readable;
  const char* reached = json_text.data();
  RequestDecoder decoder(json_text, &reached);
  decoder.set_mended(std::move(mended));
  TrackingIterator first(json_text.data(), &reached);
  TrackingIterator last(json_text.data() + json_text.size(), &reached);
  // On failure the decoder's message is returned in place of the input.
  if (!json::sax_parse(first, last, &decoder)) return decoder.error();
  return decoder.take();
}

std::string write_calc_result(const CalcResult& result) {
  std::string out;
  write_result(out, result);
  return out;
}

std::string write_calc_output(const CalcOutput& output) {
  // The shape is {"result":[...]}, with one result object per line, in order.
  std::string out = "{\"result\":[";
  for (std::size_t i = 0; i < output.result.size(); ++i) {
    if (i != 0) out.push_back(',');
    write_result(out, output.result[i]);
  }
  out += "]}";
  return out;
}

}  // namespace sumlet
