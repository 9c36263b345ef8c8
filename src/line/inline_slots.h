// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>

namespace sumlet {

// A small vector of trivially copyable items: the first N inline, more on the
// heap. Copying or moving inline items is one copy of their bytes, without the
// per-item steps of a general small vector: values are copied and moved
// through every stage of every line. The heap's address shares the inline
// items' bytes, so the slots cost two counts beside their items.
template <typename T, std::size_t N>
class InlineSlots {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  InlineSlots() = default;
  InlineSlots(std::initializer_list<T> items) { append(items.begin(), items.end()); }
  InlineSlots(const InlineSlots& other) { copy_from(other); }
  InlineSlots(InlineSlots&& other) noexcept { take_from(other); }
  InlineSlots& operator=(const InlineSlots& other) {
    if (this != &other) {
      release();
      copy_from(other);
    }
    return *this;
  }
  InlineSlots& operator=(InlineSlots&& other) noexcept {
    if (this != &other) {
      release();
      take_from(other);
    }
    return *this;
  }
  ~InlineSlots() { release(); }

  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }

  void push_back(const T& item) {
    if (size_ == capacity_) grow();
    ::new (static_cast<void*>(data() + size_)) T(item);
    ++size_;
  }
  void append(const T* first, const T* last) {
    const auto count = static_cast<std::uint32_t>(last - first);
    while (size_ + count > capacity_) grow();
    std::memcpy(static_cast<void*>(data() + size_), first, count * sizeof(T));
    size_ += count;
  }
  // Puts the items before the ones held.
  void prepend(const T* first, const T* last) {
    const auto count = static_cast<std::uint32_t>(last - first);
    while (size_ + count > capacity_) grow();
    std::memmove(static_cast<void*>(data() + count), data(), size_ * sizeof(T));
    std::memcpy(static_cast<void*>(data()), first, count * sizeof(T));
    size_ += count;
  }
  // Removes [first, end()).
  void truncate(T* first) { size_ = static_cast<std::uint32_t>(first - data()); }

 private:
  bool on_heap() const { return capacity_ > N; }
  T* data() { return on_heap() ? heap_ : std::launder(reinterpret_cast<T*>(inline_)); }
  const T* data() const { return on_heap() ? heap_ : std::launder(reinterpret_cast<const T*>(inline_)); }

  void copy_from(const InlineSlots& other) {
    if (other.size_ > N) {
      heap_ = static_cast<T*>(::operator new(other.size_ * sizeof(T)));
      capacity_ = other.size_;
      std::memcpy(static_cast<void*>(heap_), other.data(), other.size_ * sizeof(T));
    } else {
      std::memcpy(inline_, other.data(), sizeof inline_);
    }
    size_ = other.size_;
  }
  void take_from(InlineSlots& other) {
    if (other.on_heap()) {
      heap_ = other.heap_;
      capacity_ = other.capacity_;
      other.capacity_ = N;
    } else {
      // The whole inline buffer, a copy of fixed size the compiler inlines:
      // cheaper than a call to copy the used part.
      std::memcpy(inline_, other.inline_, sizeof inline_);
    }
    size_ = other.size_;
    other.size_ = 0;
  }
  void release() {
    if (on_heap()) {
      ::operator delete(heap_);
      capacity_ = N;
    }
    size_ = 0;
  }
  void grow() {
    const std::uint32_t capacity = 2 * capacity_;
    T* moved = static_cast<T*>(::operator new(capacity * sizeof(T)));
    std::memcpy(static_cast<void*>(moved), data(), size_ * sizeof(T));
    if (on_heap()) ::operator delete(heap_);
    heap_ = moved;
    capacity_ = capacity;
  }

  friend bool operator==(const InlineSlots& a, const InlineSlots& b) {
    if (a.size_ != b.size_) return false;
    for (std::uint32_t i = 0; i < a.size_; ++i) {
      if (!(a[i] == b[i])) return false;
    }
    return true;
  }

  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = N;  // more than N: the items are on the heap
  union {
    T* heap_;
    alignas(T) unsigned char inline_[N * sizeof(T)];
  };
};

}  // namespace sumlet
