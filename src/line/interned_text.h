// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sumlet {

// A name stored once for the whole process (unit, operator, function and
// scale names). A handle is one pointer, so the values that carry names copy
// as plain bytes. Only names the registries know are interned, so the pool
// stays as small as the vocabulary.
class InternedText {
 public:
  explicit InternedText(std::string_view text);

  const std::string& str() const { return *text_; }

  friend bool operator==(InternedText a, InternedText b) { return a.text_ == b.text_; }

  // Equal texts share one handle, so the handle's address identifies the text.
  struct Hash {
    std::size_t operator()(InternedText name) const { return std::hash<const void*>{}(name.text_); }
  };

 private:
  const std::string* text_;
};

}  // namespace sumlet
