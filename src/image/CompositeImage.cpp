#include "image/CompositeImage.h"

#include <atomic>
#include <utility>

namespace eg {
namespace {

enum class Class : uint8_t { Clear, Opaque, Mixed };

std::atomic<uint64_t> nextSerial{1};

Class Of(uint32_t pixel) {
  const uint32_t a = pixel >> 24;
  return a == 0 ? Class::Clear : a == 255 ? Class::Opaque : Class::Mixed;
}

}  // namespace

CompositeImage::CompositeImage(std::vector<uint32_t> pixels, int width, int height)
    : pixels_(std::move(pixels)), width_(width), height_(height), serial_(nextSerial.fetch_add(1)) {
  if (width_ <= 0 || height_ <= 0 || pixels_.size() < size_t(width_) * size_t(height_)) width_ = height_ = 0;
  rowStart_.reserve(size_t(height_) + 1);
  rowStart_.push_back(0);
  for (int y = 0; y < height_; ++y) {
    CutRow(y);
    rowStart_.push_back(uint32_t(runs_.size()));
  }
}

void CompositeImage::CutRow(int y) {
  const uint32_t* row = Row(y);
  // Stretches of one class; short clear or opaque ones inside a row count
  // as mixed, and neighbouring mixed ones join.
  struct Stretch {
    int x0, x1;
    Class c;
  };
  std::vector<Stretch> cut;
  for (int x = 0; x < width_;) {
    const Class c = Of(row[x]);
    int end = x + 1;
    while (end < width_ && Of(row[end]) == c) ++end;
    const bool inside = x > 0 && end < width_;
    const Class kept = c != Class::Mixed && end - x < kShortestRun && (inside || c == Class::Opaque) ? Class::Mixed : c;
    if (!cut.empty() && cut.back().c == kept && kept == Class::Mixed) cut.back().x1 = end;
    else cut.push_back({x, end, kept});
    x = end;
  }
  for (const Stretch& s : cut)
    if (s.c != Class::Clear)
      runs_.push_back({s.x0, s.x1 - s.x0, s.c == Class::Opaque ? RunKind::Opaque : RunKind::Blended});
}

size_t CompositeImage::Bytes() const {
  return pixels_.size() * sizeof(uint32_t) + runs_.size() * sizeof(Run) + rowStart_.size() * sizeof(uint32_t);
}

}  // namespace eg
