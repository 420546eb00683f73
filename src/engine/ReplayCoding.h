#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/ReplayBits.h"
#include "engine/ReplayData.h"

namespace eg {

// What the writer and the reader of a chunk keep alike as its steps go by,
// so that each predicts the next step as the other does: the recent frame
// steps, the pointer's place and heading, the Rice parameters. Each chunk
// starts it afresh. Integers only.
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

  // One axis of the pointer in sixteenths of a pixel: where it was and how
  // far its last move went. A move is predicted to go as far again, a
  // press or a release to stay.
  struct Axis {
    int64_t last = 0;
    int64_t velocity = 0;
    int64_t Predicted(bool moving) const { return moving ? last + velocity : last; }
    void Saw(int64_t at, bool moving) {
      velocity = moving ? at - last : 0;
      last = at;
    }
  };

  // A pointer event's points: whole pixels (the backends' grid), or
  // sixteenths, or any float.
  enum class Grid { Pixel, Sixteenth, Raw };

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

  Ticks ticks;
  ReplayBits::RiceModel tickRice;
  Axis x, y;
  ReplayBits::RiceModel pointerRice[2][2];  // [sixteenths][moving]
  bool haveDt = false;
  double lastDt = 0;
};

}  // namespace eg
