/*
 * Turns yes-or-no decisions into bytes and back by narrowing an interval. The Encoder keeps its
 * low end and width, the Decoder the same width and where the code lies above the low end. Both
 * move a Prob by the same rule after each use, so the reading side has to make the same calls,
 * with the same models in the same state, in the order they were written. Number builds a signed
 * integer out of such decisions.
 */
#include "engine/ReplayRangeCoder.h"

#include <cmath>

namespace eg {

namespace {

constexpr uint32_t kTop = 1u << 24;
// How fast a probability follows what it sees: a 32nd of the way each time.
constexpr int kMoveBits = 5;
// A probability starting at 2048 moves to 2112 after a 0 and to 1984 after a 1. The shift stops it
// at 31 and 4065, so neither side's share of the range becomes empty.
constexpr uint32_t kOne = 1u << ReplayRangeCoder::kProbBits;

}  // namespace

void ReplayRangeCoder::Encoder::ShiftLow() {
  // A later carry can run through waiting 0xff bytes, so they are only counted until the carry is
  // settled: 0x12 and one waiting 0xff become 0x13 0x00 with a carry, 0x12 0xff without.
  if (uint32_t(low_) < 0xff000000u || (low_ >> 32) != 0) {
    const uint8_t carry = uint8_t(low_ >> 32);
    uint8_t byte = cache_;
    do {
      if (!first_) out_.push_back(char(uint8_t(byte + carry)));
      first_ = false;
      byte = 0xff;
    } while (--cacheSize_ != 0);
    cache_ = uint8_t(low_ >> 24);
  }
  ++cacheSize_;
  low_ = (low_ & 0x00ffffffu) << 8;
}

void ReplayRangeCoder::Encoder::Bit(Prob& p, bool bit) {
  const uint32_t bound = (range_ >> kProbBits) * p;
  if (!bit) {
    range_ = bound;
    p = Prob(p + ((kOne - p) >> kMoveBits));
  } else {
    low_ += bound;
    range_ -= bound;
    p = Prob(p - (p >> kMoveBits));
  }
  while (range_ < kTop) {
    range_ <<= 8;
    ShiftLow();
  }
}

void ReplayRangeCoder::Encoder::Direct(uint64_t value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    range_ >>= 1;
    if ((value >> i) & 1u) low_ += range_;
    while (range_ < kTop) {
      range_ <<= 8;
      ShiftLow();
    }
  }
}

double ReplayRangeCoder::Encoder::Bits() const {
  return 8.0 * double(out_.size() + cacheSize_) + 32.0 - std::log2(double(range_));
}

std::string ReplayRangeCoder::Encoder::Finish() {
  // The value with the most trailing zero bits within [low, low + range):
  // one whose low 24 bits are zero always fits, the range being at least 2^24.
  for (const uint64_t mask : {uint64_t(0xffffffffu), uint64_t(0x00ffffffu)}) {
    // Rounds low_ up to a multiple of 2^32, or else of 2^24, and takes the first that still lies
    // within the range.
    const uint64_t v = (low_ + mask) & ~mask;
    if (v - low_ < range_) {
      low_ = v;
      break;
    }
  }
  const size_t before = out_.size();
  // Five shifts flush the held byte and the four bytes of low_.
  for (int i = 0; i < 5; ++i) ShiftLow();
  // Only the closing zeros: a chunk's bytes keep what its decisions cost.
  while (out_.size() > before && out_.back() == '\0') out_.pop_back();
  std::string bytes = std::move(out_);
  *this = {};
  return bytes;
}

ReplayRangeCoder::Decoder::Decoder(std::string_view bytes) : bytes_(bytes) {
  for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | Next();
}

void ReplayRangeCoder::Decoder::Normalize() {
  while (range_ < kTop) {
    range_ <<= 8;
    code_ = (code_ << 8) | Next();
  }
}

bool ReplayRangeCoder::Decoder::Bit(Prob& p) {
  const uint32_t bound = (range_ >> kProbBits) * p;
  bool bit;
  if (code_ < bound) {
    range_ = bound;
    p = Prob(p + ((kOne - p) >> kMoveBits));
    bit = false;
  } else {
    code_ -= bound;
    range_ -= bound;
    p = Prob(p - (p >> kMoveBits));
    bit = true;
  }
  Normalize();
  return bit;
}

uint64_t ReplayRangeCoder::Decoder::Direct(int count) {
  uint64_t v = 0;
  for (int i = 0; i < count; ++i) {
    range_ >>= 1;
    const bool bit = code_ >= range_;
    if (bit) code_ -= range_;
    v = (v << 1) | uint64_t(bit);
    Normalize();
  }
  return v;
}

ReplayRangeCoder::Number::Number() {
  for (Prob& p : width) p = kEven;
  for (auto& row : low)
    for (Prob& p : row) p = kEven;
}

void ReplayRangeCoder::Number::Put(Encoder& e, int64_t v) {
  e.Bit(zero, v != 0);
  if (v == 0) return;
  e.Bit(sign, v < 0);
  // Negating as unsigned keeps the most negative 64-bit value right.
  const uint64_t size = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
  int w = 0;
  while (w < 63 && (size >> (w + 1)) != 0) ++w;
  // For 100, which is 1100100 in binary, w is 6: six 1s and a 0, then 1001 with learnt chances and
  // 00 at even chance. At w = 63 the closing 0 is left out, no wider number being possible.
  for (int i = 0; i < w; ++i) e.Bit(width[i], true);
  if (w < 63) e.Bit(width[w], false);
  int rest = w;
  if (w < kLearntWidths) {
    const int learnt = w < kLearntBits ? w : kLearntBits;
    uint32_t at = 1;
    for (int i = 0; i < learnt; ++i) {
      const bool bit = ((size >> (w - 1 - i)) & 1u) != 0;
      e.Bit(low[w][at], bit);
      at = (at << 1) | uint32_t(bit);
    }
    rest -= learnt;
  }
  e.Direct(size, rest);
}

int64_t ReplayRangeCoder::Number::Get(Decoder& d) {
  if (!d.Bit(zero)) return 0;
  const bool negative = d.Bit(sign);
  int w = 0;
  while (w < 63 && d.Bit(width[w])) ++w;
  uint64_t size = 1;
  int rest = w;
  if (w < kLearntWidths) {
    const int learnt = w < kLearntBits ? w : kLearntBits;
    uint32_t at = 1;
    for (int i = 0; i < learnt; ++i) at = (at << 1) | uint32_t(d.Bit(low[w][at]));
    size = at;
    rest -= learnt;
  }
  size = rest == 0 ? size : (size << rest) | d.Direct(rest);
  return int64_t(negative ? 0 - size : size);
}

}  // namespace eg
