#pragma once
#include <cstdint>
#include <string>

#include "engine/ReplayBits.h"
#include "engine/ReplayCoding.h"
#include "engine/ReplayData.h"

namespace eg {

// Writes a replay, chunk by chunk. The file:
//
//   "EGRP", the format's version (one byte)
//   the header: a varint length, its entries, their CRC-32
//   chunks, each a tag byte, a varint length, its bytes and the CRC-32 of
//   all three: 'F' steps (frames and events), 'R' a run, 'E' the end
//
// A file cut anywhere reads to its last whole chunk. The steps of an 'F'
// chunk are bits: a frame is 1 then its step (1 and a whole number of
// ticks, as its difference from the recent steps' mean, Golomb-Rice coded
// with a parameter that follows the differences; 01: the step before; 00
// and 64 bits: any other), an event is 0, its kind (gamma) and what it
// carries (a pointer point in sixteenths of a pixel, as its difference
// from where the pointer was heading, Rice coded; or 32 bits). Each chunk starts afresh, so any chunk decodes alone. A
// steady frame rate costs about two bits a frame, a display's jitter of a
// tenth of a millisecond four.
class ReplayEncoder {
 public:
  static constexpr char kMagic[4] = {'E', 'G', 'R', 'P'};
  static constexpr uint8_t kVersion = 1;

  // The file's first bytes.
  static std::string Start(const ReplayHeader& header);
  static std::string HeaderEntries(const ReplayHeader& header);

  void Frame(double dt);
  void Event(const ReplayEvent& event);
  // Steps since the last chunk.
  uint64_t PendingSteps() const { return steps_; }
  uint64_t PendingFrames() const { return frames_; }
  size_t PendingBits() const { return bits_.BitCount(); }
  // The 'F' chunk of the steps since the last one, and a fresh start;
  // nothing without steps.
  std::string TakeChunk();

  static std::string RunChunk(const ReplayRun& run);
  static std::string EndChunk(uint64_t frames);
  static std::string Chunk(char tag, const std::string& payload);

  // What the reader accepts of one chunk's bytes.
  static constexpr size_t kMostChunkBytes = 4 << 20;
  uint32_t ticksPerSecond = 10000;

 private:
  void Point(float x, float y, bool moving);
  void Text(const std::string& text);

  ReplayBits::Writer bits_;
  ReplayCoding coding_;
  uint64_t steps_ = 0;
  uint64_t frames_ = 0;

};

}  // namespace eg
