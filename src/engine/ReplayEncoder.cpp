#include "engine/ReplayEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace eg {

namespace {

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
  const double scaled = dt * double(ticksPerSecond);
  if (std::isfinite(scaled) && scaled >= 0 && scaled <= 1e12) {
    const int64_t ticks = std::llround(scaled);
    if (double(ticks) / double(ticksPerSecond) == dt) {
      bits_.Bit(true);
      const uint64_t u = ReplayBits::ZigZag(ticks - c.ticks.Predicted());
      // The first of a chunk has no prediction, and would teach the
      // parameter nothing about the ones after it.
      if (c.ticks.have) {
        bits_.Rice(u, c.tickRice.K());
        c.tickRice.Saw(u);
      } else {
        bits_.Gamma(u + 1);
      }
      c.ticks.Saw(ticks);
      c.haveDt = true;
      c.lastDt = dt;
      return;
    }
  }
  bits_.Bits(0b00, 2);
  const bool same = c.haveDt && ReplayBits::BitCopy<uint64_t>(dt) == ReplayBits::BitCopy<uint64_t>(c.lastDt);
  bits_.Bit(same);
  if (!same) bits_.Bits(ReplayBits::BitCopy<uint64_t>(dt), 64);
  c.haveDt = true;
  c.lastDt = dt;
}

namespace {

bool Whole(float v, double scale) {
  const double q = double(v) * scale;
  return std::isfinite(q) && std::fabs(q) < double(int64_t(1) << 36) && q == std::nearbyint(q);
}

}  // namespace

void ReplayEncoder::Point(float x, float y, bool moving) {
  ReplayCoding& c = coding_;
  if (Whole(x, 1) && Whole(y, 1)) {
    bits_.Bit(true);
    ReplayBits::RiceModel& rice = c.pointerRice[0][moving];
    for (auto [v, axis] : {std::pair{x, &c.x}, std::pair{y, &c.y}}) {
      const int64_t at = int64_t(v);
      const uint64_t u = ReplayBits::ZigZag(at - ReplayCoding::FloorDiv(axis->Predicted(moving) + 8, 16));
      bits_.Rice(u, rice.K());
      rice.Saw(u);
      axis->Saw(at * 16, moving);
    }
    return;
  }
  if (Whole(x, 16) && Whole(y, 16)) {
    bits_.Bits(0b01, 2);
    ReplayBits::RiceModel& rice = c.pointerRice[1][moving];
    for (auto [v, axis] : {std::pair{x, &c.x}, std::pair{y, &c.y}}) {
      const int64_t at = int64_t(double(v) * 16);
      const uint64_t u = ReplayBits::ZigZag(at - axis->Predicted(moving));
      bits_.Rice(u, rice.K());
      rice.Saw(u);
      axis->Saw(at, moving);
    }
    return;
  }
  bits_.Bits(0b00, 2);
  bits_.Bits(ReplayBits::BitCopy<uint32_t>(x), 32);
  bits_.Bits(ReplayBits::BitCopy<uint32_t>(y), 32);
  c.x = {};
  c.y = {};
}

void ReplayEncoder::Text(const std::string& text) {
  bits_.Gamma(text.size() + 1);
  for (unsigned char c : text) bits_.Bits(c, 8);
}

void ReplayEncoder::Event(const ReplayEvent& e) {
  using Kind = ReplayEvent::Kind;
  bits_.Bits(0b01, 2);
  ++steps_;
  bits_.Gamma(ReplayCoding::KindCode(e.kind));
  switch (e.kind) {
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
      Point(e.x, e.y, e.kind == Kind::Move);
      break;
    case Kind::Resize:
      bits_.Gamma(uint64_t(e.width) + 1);
      bits_.Gamma(uint64_t(e.height) + 1);
      for (int side : {e.insets.top, e.insets.right, e.insets.bottom, e.insets.left})
        bits_.Gamma(uint64_t(side) + 1);
      break;
    case Kind::Share:
      bits_.Bits(uint64_t(e.answer), 2);
      break;
    case Kind::Motion:
      bits_.Bit(e.answer != 0);
      break;
    case Kind::Poke:
    case Kind::WriteFailed:
    case Kind::Listing:
      Text(e.text);
      break;
    case Kind::Check:
      bits_.Bits(e.hash, 64);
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
  ReplayBits::PutVarint(p, steps_);
  ReplayBits::PutVarint(p, frames_);
  p += bits_.Bytes();
  bits_.Clear();
  steps_ = frames_ = 0;
  coding_ = {};
  return Chunk('F', p);
}

}  // namespace eg
