#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eg {

// A picture in 32-bit pixels, alpha in the top byte (as a window's pixels
// are), with each row cut into the stretches a copy treats differently:
// clear ones are left out, opaque ones are copied straight, and the rest
// (soft edges, with whatever short clear or opaque bits lie among them) are
// blended. Most of a sprite is clear margin or opaque body, which then
// costs nothing or a plain copy.
class CompositeImage {
 public:
  enum class RunKind : uint8_t { Opaque, Blended };
  struct Run {
    int x = 0, length = 0;
    RunKind kind = RunKind::Blended;
  };

  CompositeImage(std::vector<uint32_t> pixels, int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const uint32_t* Row(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
  // The runs of row y, left to right; what lies between them is clear.
  const Run* RunsBegin(int y) const { return runs_.data() + rowStart_[size_t(y)]; }
  const Run* RunsEnd(int y) const { return runs_.data() + rowStart_[size_t(y) + 1]; }
  size_t Bytes() const;
  // Unique to this picture in the process (never reused as an address may
  // be), so that a frame can tell it drew the same picture as the last.
  uint64_t Serial() const { return serial_; }

  // Clear or opaque stretches shorter than this are blended with what is
  // round them: a run of its own would cost more than the pixels.
  static constexpr int kShortestRun = 8;

 private:
  void CutRow(int y);

  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  std::vector<Run> runs_;
  std::vector<uint32_t> rowStart_;  // height + 1 offsets into runs_
  uint64_t serial_ = 0;
};

}  // namespace eg
