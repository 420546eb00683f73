#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace eg {

// A list that keeps its first N elements in place and only moves to the
// heap beyond them: most scene objects have one or two behaviours, and an
// allocation each cost more than the rest of making them. Elements are
// contiguous either way, and go first to last, as a vector's do.
template <class T, size_t N>
class InlineVector {
 public:
  InlineVector() = default;
  InlineVector(const InlineVector&) = delete;
  InlineVector& operator=(const InlineVector&) = delete;
  ~InlineVector() { Clear(); }

  void push_back(T&& value) {
    if (heap_.empty() && size_ < N) {
      inline_[size_++] = std::move(value);
      return;
    }
    if (heap_.empty()) {
      heap_.reserve(2 * N);
      for (T& moved : inline_) heap_.push_back(std::move(moved));
    }
    heap_.push_back(std::move(value));
    ++size_;
  }
  // Takes out every element equal to value, keeping the others' order.
  void Remove(const T& value) {
    T* const kept = std::remove(begin(), end(), value);
    const auto removed = size_t(end() - kept);
    if (heap_.empty()) {
      for (T& element : std::span<T>(kept, end())) element = T();
    } else {
      heap_.resize(heap_.size() - removed);
    }
    size_ -= removed;
  }
  // Destroys first to last, each while it still sits in the list, as a
  // vector's clear does.
  void Clear() {
    if (heap_.empty()) {
      for (T& element : std::span<T>(begin(), end())) {
        std::destroy_at(&element);
        std::construct_at(&element);
      }
    } else {
      heap_.clear();
    }
    size_ = 0;
  }

  T* begin() { return heap_.empty() ? inline_.data() : heap_.data(); }
  T* end() { return begin() + size_; }
  const T* begin() const { return heap_.empty() ? inline_.data() : heap_.data(); }
  const T* end() const { return begin() + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return begin()[i]; }
  const T& operator[](size_t i) const { return begin()[i]; }

 private:
  std::array<T, N> inline_{};
  std::vector<T> heap_;
  size_t size_ = 0;
};

}  // namespace eg
