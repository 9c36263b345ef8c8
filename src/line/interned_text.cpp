// SPDX-License-Identifier: MIT
#include "line/interned_text.h"

#include <functional>
#include <mutex>
#include <unordered_set>

#include "base/text_hash.h"

namespace sumlet {

InternedText::InternedText(std::string_view text) {
  // Set nodes never move, and the pool is never destroyed, so a handle stays
  // valid for the life of the process, static destructors included.
  static std::mutex mutex;
  static auto* pool = new std::unordered_set<std::string, TextHash, std::equal_to<>>;
  std::lock_guard lock(mutex);
  auto found = pool->find(text);
  if (found == pool->end()) found = pool->emplace(text).first;
  text_ = &*found;
}

}  // namespace sumlet
