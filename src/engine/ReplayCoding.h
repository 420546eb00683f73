#pragma once
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <optional>

#include "engine/ReplayBits.h"
#include "engine/ReplayData.h"
#include "engine/ReplayRangeCoder.h"

namespace eg {

// What the writer and the reader of a chunk keep alike as its steps go by,
// so that each predicts the next step as the other does: the recent frame
// steps, the pointer's place and heading, the Rice parameters (version 1)
// or the learnt probabilities (version 2). A chunk of version 1 starts it
// afresh; version 2 keeps it from one chunk to the next. Integers only.
struct ReplayCoding {
  // The next step in ticks: the mean of the last 32 steps, plus the
  // remainder a live frame carries over to the next, tracked from the
  // steps seen, so that a steady rate that alternates 166 and 167 ticks
  // is predicted exactly.
  struct Ticks {
    static constexpr int kKept = 32;
    int64_t recent[kKept] = {};
    int64_t sum = 0;  // of recent: the mean in 32nds of a tick
    int64_t residue = 0;
    int next = 0;
    bool have = false;
    int64_t Predicted() const { return have ? FloorDiv(residue + sum, kKept) : 0; }
    void Saw(int64_t t) {
      if (!have) {
        for (int64_t& r : recent) r = t;
        sum = t * kKept;
        have = true;
        return;
      }
      // What the step was before it was rounded down to whole ticks, as
      // far as the prediction knew it, kept within what the tick says.
      const int64_t wanted = std::clamp<int64_t>(residue + sum, kKept * t, kKept * t + kKept - 1);
      residue = wanted - kKept * t;
      sum += t - recent[next];
      recent[next] = t;
      next = (next + 1) % kKept;
    }
  };

  // Version 2's other guess of the next step, from the display's beat: a
  // display shows frames at a steady beat, and the time a frame reads
  // jitters about it, so the step that comes back onto the beat beats the
  // mean by half the jitter's spread. A frame far off the beat (a hitch,
  // a pause) starts the beat again from it. In 256ths of a tick.
  struct Beat {
    int64_t period = 0;
    int64_t offset = 0;  // the beat at the last frame, from its time
    int offBeat = 0;     // frames far off it in a row
    int64_t Predicted() const { return FloorDiv(period + offset + 128, 256); }
    void Saw(int64_t t) {
      const int64_t error = 256 * t - (period + offset);
      if (std::abs(error) > std::max<int64_t>(period / 4, 256 * 4)) {
        offset = 0;
        if (++offBeat >= 2) period = 256 * t;
        return;
      }
      offBeat = 0;
      offset = -(error - FloorDiv(error, 16));
      period += FloorDiv(error, 256);
    }
  };

  // Which of two guesses has been nearer of late: their squared misses,
  // decaying by a 64th a frame.
  struct Nearer {
    int64_t mean = 0, beat = 0;
    bool Beat() const { return beat < mean; }
    static int64_t Miss(int64_t m) { return std::min<int64_t>(m * m, 1 << 20) * 64; }
    void Saw(int64_t meanMiss, int64_t beatMiss) {
      mean += Miss(std::clamp<int64_t>(meanMiss, -(1 << 20), 1 << 20)) - mean / 64;
      beat += Miss(std::clamp<int64_t>(beatMiss, -(1 << 20), 1 << 20)) - beat / 64;
    }
  };

  // One axis of the pointer in sixteenths of a pixel: where it was and how
  // far its last move went. A move is predicted to go as far again, a
  // press or a release to stay.
  struct Axis {
    int64_t last = 0;
    int64_t velocity = 0;
    int64_t miss = 0;  // version 2: how far the last point was from its guess
    int64_t Predicted(bool moving) const { return moving ? last + velocity : last; }
    void Saw(int64_t at, bool moving) {
      velocity = moving ? at - last : 0;
      last = at;
    }
  };

  // A pointer event's points: whole pixels (the backends' grid), or
  // sixteenths, or any float.
  enum class Grid { Pixel, Sixteenth, Raw };

  // Version 2: a float as a number in the order of the floats, one apart
  // from the next (-0 just below +0), so that a point near the last one
  // is a small difference whatever its grid.
  static constexpr int64_t kMostFloatKey = 0x7f7fffff;  // the largest finite float's
  static int64_t FloatKey(float v) {
    const uint32_t u = ReplayBits::BitCopy<uint32_t>(v);
    return (u & 0x80000000u) != 0 ? -int64_t(u & 0x7fffffffu) - 1 : int64_t(u);
  }
  // Any key from -kMostFloatKey - 1 to kMostFloatKey: a finite float.
  static float FromFloatKey(int64_t k) {
    return ReplayBits::BitCopy<float>(k >= 0 ? uint32_t(k) : 0x80000000u | uint32_t(-(k + 1)));
  }

  static int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

  // Event kinds by how often they come: a move is the shortest code.
  static uint64_t KindCode(ReplayEvent::Kind kind) {
    switch (kind) {
      case ReplayEvent::Kind::Move: return 1;
      case ReplayEvent::Kind::Press: return 2;
      case ReplayEvent::Kind::Release: return 3;
      default: return uint64_t(kind) + 2;  // Pause = 5 ...
    }
  }
  static std::optional<ReplayEvent::Kind> KindOf(uint64_t code) {
    if (code == 1) return ReplayEvent::Kind::Move;
    if (code == 2) return ReplayEvent::Kind::Press;
    if (code == 3) return ReplayEvent::Kind::Release;
    if (code >= uint64_t(ReplayEvent::Kind::Pause) + 2 && code <= uint64_t(ReplayEvent::kLastKind) + 2)
      return ReplayEvent::Kind(code - 2);
    return std::nullopt;
  }

  // Version 2: what the range coder has learnt of each decision, by what
  // came before it.
  struct Learnt {
    using Prob = ReplayRangeCoder::Prob;
    using Number = ReplayRangeCoder::Number;
    // By whether the step before was an event and whether the pointer is down.
    Prob event[4] = {ReplayRangeCoder::kEven, ReplayRangeCoder::kEven, ReplayRangeCoder::kEven,
                     ReplayRangeCoder::kEven};
    ReplayRangeCoder::Tree<4> kind[4];  // uint(kind) - 2
    Prob notTicks = ReplayRangeCoder::kEven, notSame = ReplayRangeCoder::kEven;
    Number tick[3];  // by the size of the last difference: 0, 1 or 2, more
    Prob notPixel = ReplayRangeCoder::kEven, notSixteenth = ReplayRangeCoder::kEven;
    // [sixteenths][PointerRole][axis]
    Number pointer[2][6][2];
    Number rawPointer[6][2];  // [PointerRole][axis], as FloatKey
    Number count;  // sizes and lengths
    ReplayRangeCoder::Tree<8> text;
  };
  static int EventContext(bool afterEvent, bool down) { return (afterEvent ? 2 : 0) + (down ? 1 : 0); }
  static int TickContext(int64_t lastDifference) {
    return lastDifference == 0 ? 0 : (lastDifference >= -2 && lastDifference <= 2) ? 1 : 2;
  }
  // A press, a release, a drag's first move, or a later one by how far
  // the axis's last move missed its guess.
  int PointerRole(ReplayEvent::Kind kind, const Axis& axis) const {
    if (kind == ReplayEvent::Kind::Press) return 0;
    if (kind == ReplayEvent::Kind::Release) return 1;
    return lastWasMove ? 3 + TickContext(axis.miss) : 2;
  }
  // Version 2's guess of the next step: the mean's or the beat's.
  int64_t PredictedTicks() const { return nearer.Beat() ? beat.Predicted() : ticks.Predicted(); }
  void SawTicks(int64_t t) {
    nearer.Saw(t - ticks.Predicted(), t - beat.Predicted());
    ticks.Saw(t);
    beat.Saw(t);
  }

  Ticks ticks;
  ReplayBits::RiceModel tickRice;
  Beat beat;
  Nearer nearer;
  Learnt learnt;
  bool afterEvent = false, down = false, lastWasMove = false;
  uint64_t textRead = 0;  // the reader's, of all the chunks
  int64_t lastDifference = 0;
  Axis x, y;
  Axis rawX, rawY;  // version 2, of FloatKey
  ReplayBits::RiceModel pointerRice[2][2];  // [sixteenths][moving]
  bool haveDt = false;
  double lastDt = 0;
};

}  // namespace eg
