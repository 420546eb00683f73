#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eg {

// An adaptive binary range coder for a replay's steps: each decision is
// coded with a probability that learns from the decisions coded with it
// before, so a decision that nearly always goes one way costs a hundredth
// of a bit. Carry-less, 32-bit, integers only: the writer and the reader
// of any build agree to the bit.
class ReplayRangeCoder {
 public:
  // The chance of a 0, in 4096ths.
  using Prob = uint16_t;
  static constexpr int kProbBits = 12;
  static constexpr Prob kEven = 1 << (kProbBits - 1);

  class Encoder {
   public:
    void Bit(Prob& p, bool bit);
    // The low `count` bits (at most 64), high first, each an even chance.
    void Direct(uint64_t value, int count);
    // About how many bits so far (a measure, not the size of the end).
    double Bits() const;
    size_t ByteCount() const { return out_.size() + size_t(cacheSize_); }
    // The bytes, closed so that a decoder reads every decision back; the
    // closing bytes' trailing zeros are left off (the decoder reads zeros
    // past the end). Starts afresh.
    std::string Finish();

   private:
    void ShiftLow();
    std::string out_;
    uint64_t low_ = 0;
    uint32_t range_ = 0xffffffffu;
    uint8_t cache_ = 0;
    uint64_t cacheSize_ = 1;
    bool first_ = true;  // the first byte out is always 0, and is not written
  };

  // Reads what an Encoder wrote. Any bytes decode to some decisions; the
  // caller bounds what they may say.
  class Decoder {
   public:
    explicit Decoder(std::string_view bytes);
    bool Bit(Prob& p);
    uint64_t Direct(int count);

   private:
    uint8_t Next() { return pos_ < bytes_.size() ? uint8_t(bytes_[pos_++]) : 0; }
    void Normalize();
    std::string_view bytes_;
    size_t pos_ = 0;
    uint32_t range_ = 0xffffffffu;
    uint32_t code_ = 0;
  };

  // A bit tree of `kBits` decisions: a symbol below 2^kBits, each bit's
  // probability depending on the ones above it.
  template <int kBits>
  struct Tree {
    Prob node[1 << kBits];
    Tree() {
      for (Prob& p : node) p = kEven;
    }
    void Put(Encoder& e, uint32_t symbol) {
      uint32_t at = 1;
      for (int i = kBits - 1; i >= 0; --i) {
        const bool bit = ((symbol >> i) & 1u) != 0;
        e.Bit(node[at], bit);
        at = (at << 1) | uint32_t(bit);
      }
    }
    uint32_t Get(Decoder& d) {
      uint32_t at = 1;
      for (int i = 0; i < kBits; ++i) at = (at << 1) | uint32_t(d.Bit(node[at]));
      return at - (1u << kBits);
    }
  };

  // A signed number: whether it is 0, its sign, its width (floor of log2
  // of its size) in unary, then the bits below the top one, the first few
  // of a narrow number learnt, the rest even. Small numbers that come
  // often cost little; any 64-bit number can be coded.
  struct Number {
    static constexpr int kWidths = 64;
    static constexpr int kLearntWidths = 12;
    static constexpr int kLearntBits = 4;
    Prob zero = kEven, sign = kEven;
    Prob width[kWidths];
    Prob low[kLearntWidths][1 << kLearntBits];
    Number();
    void Put(Encoder& e, int64_t v);
    int64_t Get(Decoder& d);
  };
};

}  // namespace eg
