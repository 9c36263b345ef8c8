// SPDX-License-Identifier: MIT
#include "calc/line_memo.h"

#include <algorithm>
#include <utility>

namespace sumlet {

template <typename List>
bool LineMemo::Prefix<List>::same(const List* now, std::size_t length) {
  // The list must be exactly as long as it was when the line started. The items are then compared
  // from where earlier calls stopped, so over a run each position is compared at most once. The
  // result tells whether the first `length` items all agreed.
  const std::size_t size = now != nullptr ? now->size() : 0;
  if (size != length) return false;
  // This run's list only grows, so what agreed once agrees for the rest of the run.
  const std::size_t last_size = last_ ? last_->size() : 0;
  // Matching stops at the shorter list, so a length beyond the last run's list is never the same.
  while (!diverged_ && matched_ < size && matched_ < last_size) {
    if ((*now)[matched_] != (*last_)[matched_]) {
      diverged_ = true;
    } else {
      ++matched_;
    }
  }
  return length <= matched_;
}

// Documents over either limit get no room in next_, so record stores nothing for them. Replay
// needs the same options as the last document and a remembered document. The options are compared
// before they are replaced.
void LineMemo::begin(const std::vector<std::string>& lines, const FormatOptions& options) {
  size_ = lines.size();
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size();
  bounded_ = size_ <= kMaxLines && bytes <= kMaxBytes;
  next_.clear();
  next_.resize(bounded_ ? size_ : 0);
  usable_ = bounded_ && options_ == options && !texts_.empty();
  options_ = options;
  prefix_ = suffix_ = replayed_ = 0;
  names_.reset(last_names_);
  defined_.reset(last_defined_);
  if (!usable_) return;
  // Equal leading lines make the prefix. Equal trailing lines make the suffix, capped so that it
  // never claims a prefix line. For example, last [a,b,c] and new [a,x,b,c] give common 3, prefix
  // 1 and suffix 2.
  const std::size_t common = std::min(size_, texts_.size());
  while (prefix_ < common && texts_[prefix_] == lines[prefix_]) ++prefix_;
  while (suffix_ < common - prefix_ && texts_[texts_.size() - 1 - suffix_] == lines[size_ - 1 - suffix_]) ++suffix_;
}

std::optional<std::size_t> LineMemo::aligned(std::size_t index) const {
  if (index < prefix_) return index;
  if (index >= size_ - suffix_) return index - size_ + texts_.size();
  return std::nullopt;
}

bool LineMemo::still_holds(const Entry& entry, const DataContext& data) {
  // Entries already moved out are invalid and fail here. The cheap length checks come before the
  // recorded reads.
  if (!entry.valid) return false;
  if (!names_.same(data.variable_name_list().get(), entry.start.names)) return false;
  if (!defined_.same(data.document_name_list().get(), entry.start.defined)) return false;
  if (entry.trace.block_lines_read && *entry.trace.block_lines_read != data.untraced_block_lines()) return false;
  auto still_reads = [](const Value* now, const Value& then) {
    // A read that found nothing was recorded as an empty value, and it still holds only while
    // nothing is found.
    return now != nullptr ? now->identical(then) : then.empty();
  };
  return std::all_of(entry.trace.reads.begin(), entry.trace.reads.end(),
                     [&](const auto& read) { return still_reads(data.find_variable(read.first), read.second); }) &&
         std::all_of(entry.trace.line_reads.begin(), entry.trace.line_reads.end(),
                     [&](const auto& read) { return still_reads(data.find_line_value(read.first), read.second); });
}

std::optional<LineMemo::Replayed> LineMemo::replay(std::size_t index, const EvalContext& context) {
  if (!usable_) return std::nullopt;
  const std::optional<std::size_t> last = aligned(index);
  if (!last) return std::nullopt;
  Entry& entry = entries_[*last];
  if (!still_holds(entry, context.data)) return std::nullopt;
  // Each entry of the last document serves one line at most, so it moves.
  Entry& kept = next_[index];
  kept = std::move(entry);
  entry.valid = false;
  // Writes are replayed in their recorded order, so overwrites of the same name end as in the
  // evaluated run.
  for (const LineTrace::Event& event : kept.trace.writes) {
    switch (event.kind) {
      case LineTrace::Write::Set:
        context.data.set_variable(event.name, event.value);
        break;
      case LineTrace::Write::Define:
        context.data.define_variable(event.name, event.value);
        break;
      case LineTrace::Write::BlockLines:
        context.data.set_block_lines(event.count);
        break;
      case LineTrace::Write::Carry:
        token_eval_.carry(event.value, context);
        break;
    }
  }
  ++replayed_;
  return Replayed{kept.result, *last};
}

LineMemo::Start LineMemo::start(const DataContext& data) const {
  // This is taken before evaluation, so record can tell by the clock's live-read count whether the
  // line read the system clock.
  return Start{data.variable_name_count(), data.document_name_count(), clock_->live_reads()};
}

void LineMemo::record(std::size_t index, const Start& start, LineTrace trace, CalcResult result) {
  // Nothing is stored for an index outside this document's room (which includes every index of an
  // oversized document), for an opaque trace, or for a line during which the live-read count
  // changed.
  if (index >= next_.size() || trace.opaque || clock_->live_reads() != start.clock_reads) return;
  next_[index] = Entry{true, start, std::move(trace), std::move(result)};
}

void LineMemo::end(std::vector<std::string>& lines, const DataContext& data) {
  // An oversized document forgets everything, leaving texts_ empty so that the next begin() cannot
  // replay.
  if (!bounded_) {
    clear();
    return;
  }
  texts_ = std::move(lines);
  // The next document's entries take the room of the last one's: a new buffer of a long document's entries
  // cost each keystroke its pages again.
  entries_.swap(next_);
  next_.clear();
  // Each ended document is counted, as with clear().
  ++documents_;
  last_names_ = data.variable_name_list();
  last_defined_ = data.document_name_list();
}

void LineMemo::clear() {
  ++documents_;
  texts_.clear();
  entries_.clear();
  next_.clear();
  // Resetting options_ and texts_ makes the next begin() unusable until a document has ended.
  options_.reset();
  last_names_.reset();
  last_defined_.reset();
  names_.reset(nullptr);
  defined_.reset(nullptr);
  usable_ = false;
}

}  // namespace sumlet
