/*
 * Turns a recording into a replay's bytes: a header, then framed chunks. Start writes the header,
 * Frame and Event put each step's decisions into one range coder, and TakeChunk closes that coder
 * into an 'F' chunk. What coding_ has learnt outlives the chunk, while the coder's bytes and the
 * two counts start afresh, so chunks must be stored in the order they were taken. ticksPerSecond
 * has to equal the header's value, which is what the reader divides by.
 */
#include "engine/ReplayEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace eg {

namespace {

// Both lengths go in front, so a key or a value may hold any byte, NUL included. The count grows
// here because it is written before the body.
void Entry(std::string& out, uint64_t& count, std::string_view key, std::string_view value) {
  ReplayBits::PutVarint(out, key.size());
  out += key;
  ReplayBits::PutVarint(out, value.size());
  out += value;
  ++count;
}

std::string Insets(const Screen::Insets& i) {
  return std::to_string(i.top) + " " + std::to_string(i.right) + " " + std::to_string(i.bottom) +
         " " + std::to_string(i.left);
}

}  // namespace

std::string ReplayEncoder::HeaderEntries(const ReplayHeader& h) {
  std::string body;
  uint64_t count = 0;
  Entry(body, count, "rules", h.rules);
  Entry(body, count, "ticks", std::to_string(h.ticksPerSecond));
  Entry(body, count, "seed", std::to_string(h.seed));
  Entry(body, count, "culture", h.culture);
  Entry(body, count, "screen", std::to_string(h.screenWidth) + "x" + std::to_string(h.screenHeight));
  Entry(body, count, "safe", Insets(h.safeArea));
  Entry(body, count, "source", h.source);
  Entry(body, count, "started", std::to_string(h.startedAt));
  Entry(body, count, "sounds", h.dumpsSounds ? "1" : "0");
  if (!h.saveProblem.empty()) Entry(body, count, "save-problem", h.saveProblem);
  for (const auto& [name, value] : h.adSettings) Entry(body, count, "ad", name + " " + value);
  // The name ends at the first NUL, so the text after it may hold more of them; an ad setting's
  // name ends at its first space in the same way.
  for (const auto& [name, text] : h.files) Entry(body, count, "file", name + '\0' + text);
  for (const std::string& line : h.startLog) Entry(body, count, "log", line);
  for (const auto& [name, why] : h.blocked) Entry(body, count, "blocked", name + '\0' + why);
  if (!h.folder.empty()) Entry(body, count, "folder", h.folder);
  std::string out;
  ReplayBits::PutVarint(out, count);
  return out + body;
}

std::string ReplayEncoder::Start(const ReplayHeader& header) {
  std::string out(kMagic, sizeof kMagic);
  out.push_back(char(kVersion));
  const std::string entries = HeaderEntries(header);
  ReplayBits::PutVarint(out, entries.size());
  out += entries;
  // This sum covers the entries alone; Chunk's also covers the tag and the length.
  ReplayBits::PutU32(out, ReplayBits::Crc32(entries));
  return out;
}

std::string ReplayEncoder::Chunk(char tag, const std::string& payload) {
  std::string out(1, tag);
  ReplayBits::PutVarint(out, payload.size());
  out += payload;
  ReplayBits::PutU32(out, ReplayBits::Crc32(out));
  return out;
}

std::string ReplayEncoder::RunChunk(const ReplayRun& run) {
  std::string p;
  ReplayBits::PutVarint(p, run.startFrame);
  ReplayBits::PutVarint(p, run.endFrame);
  ReplayBits::PutVarint(p, ReplayBits::ZigZag(run.score));
  ReplayBits::PutVarint(p, ReplayBits::ZigZag(run.startedAt));
  ReplayBits::PutVarint(p, ReplayBits::BitCopy<uint64_t>(run.gameSeconds));
  return Chunk('R', p);
}

std::string ReplayEncoder::EndChunk(uint64_t frames) {
  std::string p;
  ReplayBits::PutVarint(p, frames);
  return Chunk('E', p);
}

void ReplayEncoder::Frame(double dt) {
  ++steps_;
  ++frames_;
  ReplayCoding& c = coding_;
  ReplayCoding::Learnt& l = c.learnt;
  coder_.Bit(l.event[ReplayCoding::EventContext(c.afterEvent, c.down)], false);
  c.afterEvent = false;
  const double scaled = dt * double(ticksPerSecond);
  if (std::isfinite(scaled) && scaled >= 0 && scaled <= 1e12) {
    const int64_t ticks = std::llround(scaled);
    // Ticks are used only if the reader's own division gives dt back exactly. At 10000 ticks,
    // 0.0167 gives 167 and passes, while 1/60 also rounds to 167 but 167 / 10000 is not 1/60, so
    // it goes on to the exact forms below.
    if (double(ticks) / double(ticksPerSecond) == dt) {
      coder_.Bit(l.notTicks, false);
      // The prediction and the context are read before SawTicks and lastDifference change them,
      // the order in which the decoder reads them.
      const int64_t d = ticks - c.PredictedTicks();
      l.tick[ReplayCoding::TickContext(c.lastDifference)].Put(coder_, d);
      c.lastDifference = d;
      c.SawTicks(ticks);
      c.haveDt = true;
      c.lastDt = dt;
      return;
    }
  }
  coder_.Bit(l.notTicks, true);
  // Compared as bits, so that a repeat gives back the very same double.
  const bool same = c.haveDt && ReplayBits::BitCopy<uint64_t>(dt) == ReplayBits::BitCopy<uint64_t>(c.lastDt);
  coder_.Bit(l.notSame, !same);
  if (!same) coder_.Direct(ReplayBits::BitCopy<uint64_t>(dt), 64);
  c.haveDt = true;
  c.lastDt = dt;
}

namespace {

// -0 is no whole number here: it is kept as it is.
bool Whole(float v, double scale) {
  if (v == 0 && std::signbit(v)) return false;
  const double q = double(v) * scale;
  // Below 2^36 pixels, a point in sixteenths stays under 2^40, the reader's limit.
  return std::isfinite(q) && std::fabs(q) < double(int64_t(1) << 36) && q == std::nearbyint(q);
}

}  // namespace

// Both axes share one form: whole pixels if both are whole, else sixteenths if both fit, else the
// floats' keys. The form's flag bits come first, since they tell the reader which models and
// predictors to use.
void ReplayEncoder::Point(ReplayEvent::Kind kind, float x, float y) {
  ReplayCoding& c = coding_;
  ReplayCoding::Learnt& l = c.learnt;
  const bool moving = kind == ReplayEvent::Kind::Move;
  const bool pixel = Whole(x, 1) && Whole(y, 1);
  const bool sixteenth = !pixel && Whole(x, 16) && Whole(y, 16);
  coder_.Bit(l.notPixel, !pixel);
  if (!pixel) coder_.Bit(l.notSixteenth, !sixteenth);
  if (pixel || sixteenth) {
    int axisIndex = 0;
    for (auto [v, axis] : {std::pair{x, &c.x}, std::pair{y, &c.y}}) {
      // A pixel's point from the pixel nearest where it was heading.
      const int64_t at = pixel ? int64_t(v) * 16 : int64_t(double(v) * 16);
      const int64_t predicted = axis->Predicted(moving);
      // FloorDiv rounds to the nearest pixel below zero too: a prediction of -20 sixteenths gives
      // floor(-12 / 16) = -1, and a point at pixel -3 is then written as -2.
      const int64_t d = pixel ? at / 16 - ReplayCoding::FloorDiv(predicted + 8, 16) : at - predicted;
      l.pointer[sixteenth][c.PointerRole(kind, *axis)][axisIndex++].Put(coder_, d);
      axis->Saw(at, moving);
      axis->miss = d;
    }
  } else {
    int axisIndex = 0;
    for (auto [v, axis] : {std::pair{x, &c.rawX}, std::pair{y, &c.rawY}}) {
      const int64_t key = ReplayCoding::FloatKey(v);
      const int64_t d = key - axis->Predicted(moving);
      l.rawPointer[c.PointerRole(kind, *axis)][axisIndex++].Put(coder_, d);
      axis->Saw(key, moving);
      axis->miss = d;
    }
    // The pixel predictors start again after a raw point. The reader clears its own for the same
    // point; otherwise later differences would be taken from other places.
    c.x = {};
    c.y = {};
  }
  c.lastWasMove = moving;
  c.down = kind != ReplayEvent::Kind::Release;
}

void ReplayEncoder::Text(const std::string& text) {
  // The length shares its model with a resize's numbers, so both sides must use count in the same
  // order.
  coding_.learnt.count.Put(coder_, int64_t(text.size()));
  for (unsigned char ch : text) coding_.learnt.text.Put(coder_, ch);
}

void ReplayEncoder::Event(const ReplayEvent& e) {
  using Kind = ReplayEvent::Kind;
  ReplayCoding& c = coding_;
  ++steps_;
  const int context = ReplayCoding::EventContext(c.afterEvent, c.down);
  coder_.Bit(c.learnt.event[context], true);
  c.learnt.kind[context].Put(coder_, uint32_t(e.kind) - 2);
  c.afterEvent = true;
  switch (e.kind) {
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
      Point(e.kind, e.x, e.y);
      break;
    case Kind::Resize:
      for (int v : {e.width, e.height, e.insets.top, e.insets.right, e.insets.bottom, e.insets.left})
        c.learnt.count.Put(coder_, v);
      break;
    case Kind::Share:
      coder_.Direct(uint64_t(e.answer), 2);
      break;
    case Kind::Motion:
      coder_.Direct(e.answer != 0 ? 1 : 0, 1);
      break;
    case Kind::Poke:
    case Kind::WriteFailed:
    case Kind::Listing:
      Text(e.text);
      break;
    case Kind::Check:
      coder_.Direct(e.hash, 64);
      break;
    case Kind::Pause:
    case Kind::Resume:
    case Kind::Back:
      break;
  }
}

std::string ReplayEncoder::TakeChunk() {
  if (steps_ == 0) return {};
  std::string p;
  ReplayBits::PutVarint(p, frames_);
  ReplayBits::PutVarint(p, steps_ - frames_);
  p += coder_.Finish();
  steps_ = frames_ = 0;
  return Chunk('F', p);
}

}  // namespace eg
