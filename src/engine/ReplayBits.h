#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace eg {

// The bit-level codes of a replay's chunks: bits first in, first out,
// Elias gamma codes for small numbers, zig-zag for signed ones; and the
// byte-level varints and CRC-32 of its framing.
class ReplayBits {
 public:
  class Writer {
   public:
    void Bit(bool b);
    void Bits(uint64_t value, int count);  // the low `count` bits, high first
    // v >= 1: floor(log2 v) zeros, then v in binary.
    void Gamma(uint64_t v);
    // Any signed number, small ones short.
    void Signed(int64_t v) { Gamma(ZigZag(v) + 1); }
    // u >> k in unary, then the k low bits; a quotient of kRiceEscape or
    // more is that many zeros and u as a gamma code.
    void Rice(uint64_t u, int k);
    size_t BitCount() const { return bits_; }
    // The bytes so far, the last one padded with zeros.
    const std::string& Bytes() const { return bytes_; }
    void Clear();

   private:
    std::string bytes_;
    size_t bits_ = 0;
  };

  // Every read checks the end: past it, the read fails and so does every
  // read after it.
  class Reader {
   public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Bit(bool& b);
    bool Bits(uint64_t& value, int count);
    bool Gamma(uint64_t& v);  // at most 64 bits
    bool Signed(int64_t& v);
    bool Rice(uint64_t& u, int k);
    bool Ok() const { return ok_; }
    size_t BitsLeft() const { return bytes_.size() * 8 - pos_; }

   private:
    std::string_view bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
  };

  static constexpr int kRiceEscape = 24;
  // Golomb-Rice coding whose parameter follows the numbers coded (as in
  // LOCO-I): k is the least that 2^k times the count reaches their sum.
  class RiceModel {
   public:
    int K() const;
    void Saw(uint64_t u);

   private:
    uint64_t sum_ = 4, count_ = 1;
  };

  // The bits of a float or a double as a number and back (std::bit_cast,
  // which the browser build's library lacks).
  template <class To, class From>
  static To BitCopy(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
  }

  static uint64_t ZigZag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
  static int64_t UnZigZag(uint64_t u) { return int64_t(u >> 1) ^ -int64_t(u & 1); }

  static void PutVarint(std::string& out, uint64_t v);
  // Reads one at pos and moves past it; false when cut or over 10 bytes.
  static bool GetVarint(std::string_view in, size_t& pos, uint64_t& v);
  static uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);
  static void PutU32(std::string& out, uint32_t v);
  static uint32_t GetU32(std::string_view in, size_t pos);
};

}  // namespace eg
