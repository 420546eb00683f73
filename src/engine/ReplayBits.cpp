/*
 * Packs numbers into a bit string and unpacks them again, with each Reader method undoing the
 * Writer method of the same name. Codes carry no type or length marks, so both sides must make the
 * same calls in the same order, with the same Rice parameter k. A failed read latches, so a caller
 * may make several reads and check once at the end. The byte-level helpers work on plain strings
 * and keep no position of their own.
 */
#include "engine/ReplayBits.h"

#include <algorithm>
#include <array>

namespace eg {

void ReplayBits::Writer::Bit(bool b) {
  // A new zero byte starts at every eighth bit, and bits fill it from the top: 1, 0, 1 gives 0xA0.
  if (bits_ % 8 == 0) bytes_.push_back('\0');
  if (b) bytes_.back() = char(uint8_t(bytes_.back()) | uint8_t(0x80u >> (bits_ % 8)));
  ++bits_;
}

void ReplayBits::Writer::Bits(uint64_t value, int count) {
  for (int i = count - 1; i >= 0; --i) Bit(((value >> i) & 1u) != 0);
}

// For 5 the width is 2, so the bits are 00 then 101. Stopping at width 63 keeps the shift below
// 64, where it would be undefined.
void ReplayBits::Writer::Gamma(uint64_t v) {
  int width = 0;
  while (width < 63 && (v >> (width + 1)) != 0) ++width;
  for (int i = 0; i < width; ++i) Bit(false);
  Bits(v, width + 1);
}

void ReplayBits::Writer::Rice(uint64_t u, int k) {
  const uint64_t q = u >> k;
  if (q >= uint64_t(kRiceEscape)) {
    for (int i = 0; i < kRiceEscape; ++i) Bit(false);
    // Gamma cannot code zero, hence the 1 added here and taken off by the reader.
    Gamma(u + 1);
    return;
  }
  for (uint64_t i = 0; i < q; ++i) Bit(false);
  Bit(true);
  // Bits writes just the low k bits, so u needs no mask. With u = 13 and k = 2 the quotient is 3:
  // 000, 1, 01.
  Bits(u, k);
}

void ReplayBits::Writer::Clear() {
  bytes_.clear();
  bits_ = 0;
}

bool ReplayBits::Reader::Bit(bool& b) {
  if (!ok_ || pos_ >= bytes_.size() * 8) return ok_ = false;
  b = (uint8_t(bytes_[pos_ / 8]) & (0x80u >> (pos_ % 8))) != 0;
  ++pos_;
  return true;
}

bool ReplayBits::Reader::Bits(uint64_t& value, int count) {
  value = 0;
  for (int i = 0; i < count; ++i) {
    bool b = false;
    if (!Bit(b)) return false;
    value = (value << 1) | (b ? 1u : 0u);
  }
  return true;
}

bool ReplayBits::Reader::Gamma(uint64_t& v) {
  int width = 0;
  for (bool b = false;;) {
    if (!Bit(b)) return false;
    if (b) break;
    // 64 zeros would announce a number wider than 64 bits.
    if (++width > 63) return ok_ = false;
  }
  uint64_t rest = 0;
  if (!Bits(rest, width)) return false;
  v = (uint64_t(1) << width) | rest;
  return true;
}

bool ReplayBits::Reader::Signed(int64_t& v) {
  uint64_t u = 0;
  if (!Gamma(u)) return false;
  v = UnZigZag(u - 1);
  return true;
}

bool ReplayBits::Reader::Rice(uint64_t& u, int k) {
  uint64_t q = 0;
  for (bool b = false;;) {
    if (!Bit(b)) return false;
    if (b) break;
    if (++q == uint64_t(kRiceEscape)) {
      if (!Gamma(u) || u == 0) return ok_ = false;
      u -= 1;
      return true;
    }
  }
  uint64_t low = 0;
  if (!Bits(low, k)) return false;
  u = (q << k) | low;
  return true;
}

// At the start, sum 4 over count 1 gives k = 2.
int ReplayBits::RiceModel::K() const {
  int k = 0;
  while (k < 40 && (count_ << k) < sum_) ++k;
  return k;
}

void ReplayBits::RiceModel::Saw(uint64_t u) {
  sum_ += std::min<uint64_t>(u, uint64_t(1) << 40);
  // Halving both keeps their ratio but makes older numbers count for less, and keeps the sum far
  // from overflow.
  if (++count_ >= 32) {
    sum_ /= 2;
    count_ /= 2;
  }
}

// Seven bits a byte, lowest first, the top bit meaning more follow: 300 becomes 0xAC 0x02.
void ReplayBits::PutVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(char(uint8_t(v) | 0x80));
    v >>= 7;
  }
  out.push_back(char(v));
}

bool ReplayBits::GetVarint(std::string_view in, size_t& pos, uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 70; shift += 7) {
    if (pos >= in.size()) return false;
    const uint8_t byte = uint8_t(in[pos++]);
    if (shift == 63 && byte > 1) return false;  // more than 64 bits
    v |= uint64_t(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

namespace {

std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

}  // namespace

// Inverting on entry and exit lets a result be passed back as crc to continue over the next piece,
// as if both were one string.
uint32_t ReplayBits::Crc32(std::string_view bytes, uint32_t crc) {
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  crc = ~crc;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
  return ~crc;
}

void ReplayBits::PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
}

// Lowest byte first, as PutU32 writes it. The caller must make sure that four bytes exist at pos.
uint32_t ReplayBits::GetU32(std::string_view in, size_t pos) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[pos + size_t(i)])) << (8 * i);
  return v;
}

}  // namespace eg
