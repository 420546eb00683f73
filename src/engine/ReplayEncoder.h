#pragma once
#include <cstdint>
#include <string>

#include "engine/ReplayBits.h"
#include "engine/ReplayCoding.h"
#include "engine/ReplayData.h"
#include "engine/ReplayRangeCoder.h"

namespace eg {

// Writes a replay, chunk by chunk. The file:
//
//   "EGRP", the format's version (one byte)
//   the header: a varint length, its entries, their CRC-32
//   chunks, each a tag byte, a varint length, its bytes and the CRC-32 of
//   all three: 'F' steps (frames and events), 'R' a run, 'E' the end
//
// A file cut anywhere reads to its last whole chunk. An 'F' chunk holds
// the count of its steps and of its frames, then the steps range coded
// (ReplayRangeCoder), every decision with a probability learnt from the
// ones before it, in this chunk and the ones before. A step is first
// whether it is an event (by whether the step before was one and whether
// the pointer is down). A frame is then whether it is a whole number of
// ticks: if so, its difference from the recent steps' mean (ReplayCoding),
// else whether it is the step before, or its 64 bits. An event is its
// kind, then what it carries: a pointer point in whole pixels (or
// sixteenths) from where the pointer was heading, by whether it is a
// press, a release, a drag's first move or a later one; or its numbers
// and text; or its 64 bits. A steady frame rate costs a few hundredths of
// a bit a frame.
//
// Version 1 (still read): the steps of each chunk as plain bits, each
// chunk starting afresh: a frame is 1 then its step (1 and a whole number
// of ticks, Golomb-Rice coded; 01: the step before; 00 and 64 bits: any
// other), an event is 0, its kind (gamma) and what it carries (Rice coded
// differences, or 32 bits).
class ReplayEncoder {
 public:
  static constexpr char kMagic[4] = {'E', 'G', 'R', 'P'};
  static constexpr uint8_t kVersion = 2;
  static constexpr uint8_t kFirstVersion = 1;  // still read

  // The file's first bytes.
  static std::string Start(const ReplayHeader& header);
  static std::string HeaderEntries(const ReplayHeader& header);

  void Frame(double dt);
  void Event(const ReplayEvent& event);
  // Steps since the last chunk.
  uint64_t PendingSteps() const { return steps_; }
  uint64_t PendingFrames() const { return frames_; }
  size_t PendingBytes() const { return coder_.ByteCount(); }
  // About how many bits the steps since the last chunk take (a measure).
  double PendingBits() const { return coder_.Bits(); }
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
  void Point(ReplayEvent::Kind kind, float x, float y);
  void Text(const std::string& text);

  ReplayRangeCoder::Encoder coder_;
  ReplayCoding coding_;  // kept from one chunk to the next
  uint64_t steps_ = 0;
  uint64_t frames_ = 0;

};

}  // namespace eg
