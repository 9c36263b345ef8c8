// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "line/element.h"

namespace sumlet {

// A line's elements in a vector whose front moves: elements erased from the
// front are only passed over, and elements put back at the front take those
// slots again. A nested level borrows the middle of its list by setting the
// front part aside and putting it back, each a step of its own length rather
// than a move of the whole list, so a nesting a thousand levels deep stays
// linear.
class ElementVector {
 public:
  using value_type = Element;
  using iterator = std::vector<Element>::iterator;
  using const_iterator = std::vector<Element>::const_iterator;

  ElementVector() = default;
  ElementVector(std::initializer_list<Element> elements) : storage_(elements) {}
  explicit ElementVector(std::vector<Element> elements) : storage_(std::move(elements)) {}
  template <typename InputIt>
  ElementVector(InputIt first, InputIt last) : storage_(first, last) {}
  ElementVector(const ElementVector& other) : storage_(other.begin(), other.end()) {}
  ElementVector(ElementVector&& other) noexcept
      : storage_(std::move(other.storage_)), front_(std::exchange(other.front_, 0)) {}
  ElementVector& operator=(const ElementVector& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  ElementVector& operator=(ElementVector&& other) noexcept {
    storage_ = std::move(other.storage_);
    front_ = std::exchange(other.front_, 0);
    other.storage_.clear();
    return *this;
  }

  iterator begin() { return storage_.begin() + static_cast<std::ptrdiff_t>(front_); }
  iterator end() { return storage_.end(); }
  const_iterator begin() const { return storage_.begin() + static_cast<std::ptrdiff_t>(front_); }
  const_iterator end() const { return storage_.end(); }
  std::size_t size() const { return storage_.size() - front_; }
  bool empty() const { return size() == 0; }
  Element& operator[](std::size_t i) { return storage_[front_ + i]; }
  const Element& operator[](std::size_t i) const { return storage_[front_ + i]; }
  Element& front() { return storage_[front_]; }
  const Element& front() const { return storage_[front_]; }
  Element& back() { return storage_.back(); }
  const Element& back() const { return storage_.back(); }

  void reserve(std::size_t count) { storage_.reserve(front_ + count); }
  void clear() {
    storage_.clear();
    front_ = 0;
  }
  template <typename InputIt>
  void assign(InputIt first, InputIt last) {
    storage_.assign(first, last);
    front_ = 0;
  }
  void assign(std::size_t count, const Element& element) {
    storage_.assign(count, element);
    front_ = 0;
  }
  void push_back(const Element& element) { storage_.push_back(element); }
  void push_back(Element&& element) { storage_.push_back(std::move(element)); }
  template <typename... Args>
  Element& emplace_back(Args&&... args) {
    return storage_.emplace_back(std::forward<Args>(args)...);
  }

  iterator erase(const_iterator first, const_iterator last) {
    if (first == begin()) {
      front_ += static_cast<std::size_t>(last - first);
      return begin();
    }
    return storage_.erase(first, last);
  }
  iterator erase(const_iterator at) { return erase(at, at + 1); }
  template <typename InputIt>
  iterator insert(const_iterator at, InputIt first, InputIt last) {
    const auto count = static_cast<std::size_t>(std::distance(first, last));
    if (at == begin() && count <= front_) {
      front_ -= count;
      std::copy(first, last, begin());
      return begin();
    }
    return storage_.insert(at, first, last);
  }
  iterator insert(const_iterator at, Element&& element) {
    return insert(at, std::make_move_iterator(&element), std::make_move_iterator(&element + 1));
  }
  // As std::erase_if does for a vector.
  template <typename Predicate>
  friend std::size_t erase_if(ElementVector& elements, Predicate predicate) {
    const std::size_t before = elements.size();
    elements.storage_.erase(std::remove_if(elements.begin(), elements.end(), predicate), elements.storage_.end());
    return before - elements.size();
  }

 private:
  std::vector<Element> storage_;
  std::size_t front_ = 0;  // the elements before it are passed over
};

}  // namespace sumlet
