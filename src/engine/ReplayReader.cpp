/*
 * Reads a replay's bytes back into a Replay, with bounds put on the counts and lengths it finds
 * before memory is spent on them. Read has ReadHeader parse the header, then walks the chunks: 'F'
 * goes to Steps or, in version 1, StepsOfVersion1, 'R' to Run, and 'E' is handled in place. One
 * ReplayCoding passes through all the 'F' chunks of version 2, so they are decoded in file order.
 * A bad header yields no replay; a bad chunk ends the reading, keeps what came before it and
 * leaves the reason in damage.
 */
#include "engine/ReplayReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/ReplayBits.h"
#include "engine/ReplayCoding.h"
#include "engine/ReplayEncoder.h"
#include "engine/ReplayRangeCoder.h"

namespace eg {

namespace {

// The whole text has to be the number: an empty text, a leading space, "12x" or a value too large
// for T fails. out may have changed even then, so a caller drops it on false.
template <class T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool Size(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  return x != std::string::npos && Number(text.substr(0, x), w) && Number(text.substr(x + 1), h) &&
         w > 0 && h > 0 && w <= ReplayReader::kMostScreenSide && h <= ReplayReader::kMostScreenSide;
}

bool Insets(const std::string& text, Screen::Insets& i) {
  int v[4] = {};
  size_t pos = 0;
  for (int k = 0; k < 4; ++k) {
    // The last number runs to the end of the text, so "1 2 3 4 5" fails on "4 5" rather than
    // losing the 5.
    const size_t space = k < 3 ? text.find(' ', pos) : text.size();
    if (space == std::string::npos || !Number(text.substr(pos, space - pos), v[k]) || v[k] < 0 ||
        v[k] > ReplayReader::kMostInset)
      return false;
    pos = space + 1;
  }
  i = {v[0], v[1], v[2], v[3]};
  return true;
}

bool String(std::string_view in, size_t& pos, size_t end, std::string& out) {
  uint64_t n = 0;
  // pos is at most end here, and n is compared with what is left, because pos + n could wrap for a
  // huge n.
  if (!ReplayBits::GetVarint(in, pos, n) || n > ReplayReader::kMostTextBytes || n > end - pos) return false;
  out.assign(in.substr(pos, size_t(n)));
  pos += size_t(n);
  return true;
}

// A pointer event's points, as ReplayEncoder::Point wrote them.
bool Point(ReplayBits::Reader& r, ReplayCoding& c, bool moving, float& x, float& y) {
  // In version 1 a set bit means a pixel, the opposite of the notPixel decision of version 2.
  bool pixel = false, sixteenth = false;
  if (!r.Bit(pixel)) return false;
  if (!pixel && !r.Bit(sixteenth)) return false;
  if (!pixel && !sixteenth) {
    uint64_t a = 0, b = 0;
    if (!r.Bits(a, 32) || !r.Bits(b, 32)) return false;
    x = ReplayBits::BitCopy<float>(uint32_t(a));
    y = ReplayBits::BitCopy<float>(uint32_t(b));
    c.x = {};
    c.y = {};
    return std::isfinite(x) && std::isfinite(y);
  }
  ReplayBits::RiceModel& rice = c.pointerRice[sixteenth][moving];
  constexpr int64_t kFar = int64_t(1) << 40;
  for (auto [out, axis] : {std::pair{&x, &c.x}, std::pair{&y, &c.y}}) {
    uint64_t u = 0;
    if (!r.Rice(u, rice.K())) return false;
    rice.Saw(u);
    const int64_t d = ReplayBits::UnZigZag(u);
    const int64_t predicted = axis->Predicted(moving);
    // Bounded before the arithmetic below: 2^40 times 16 is 2^44, far from overflowing 64 bits.
    if (d > kFar || d < -kFar || predicted > kFar || predicted < -kFar) return false;
    const int64_t at16 = pixel ? 16 * (ReplayCoding::FloorDiv(predicted + 8, 16) + d) : predicted + d;
    if (at16 >= kFar || at16 <= -kFar) return false;
    axis->Saw(at16, moving);
    *out = float(double(at16) / 16);
  }
  return true;
}

constexpr int64_t kFar = int64_t(1) << 40;

// A pointer event's points, as ReplayEncoder::Point writes them now.
bool RangedPoint(ReplayRangeCoder::Decoder& d, ReplayCoding& c, ReplayEvent::Kind kind, float& x, float& y) {
  ReplayCoding::Learnt& l = c.learnt;
  const bool moving = kind == ReplayEvent::Kind::Move;
  // The coded decisions are the negatives, so a whole pixel is a single 0 and the sixteenths
  // question follows only after a 1.
  const bool pixel = !d.Bit(l.notPixel);
  const bool sixteenth = !pixel && !d.Bit(l.notSixteenth);
  if (!pixel && !sixteenth) {
    c.x = {};
    c.y = {};
    int axisIndex = 0;
    for (auto [out, axis] : {std::pair{&x, &c.rawX}, std::pair{&y, &c.rawY}}) {
      const int64_t diff = l.rawPointer[c.PointerRole(kind, *axis)][axisIndex++].Get(d);
      const int64_t predicted = axis->Predicted(moving);
      if (diff > kFar || diff < -kFar) return false;
      const int64_t key = predicted + diff;
      if (key > ReplayCoding::kMostFloatKey || key < -ReplayCoding::kMostFloatKey - 1) return false;
      axis->Saw(key, moving);
      axis->miss = diff;
      *out = ReplayCoding::FromFloatKey(key);
    }
    c.lastWasMove = moving;
    c.down = kind != ReplayEvent::Kind::Release;
    return std::isfinite(x) && std::isfinite(y);
  }
  int axisIndex = 0;
  for (auto [out, axis] : {std::pair{&x, &c.x}, std::pair{&y, &c.y}}) {
    const int64_t diff = l.pointer[sixteenth][c.PointerRole(kind, *axis)][axisIndex++].Get(d);
    const int64_t predicted = axis->Predicted(moving);
    if (diff > kFar || diff < -kFar || predicted > kFar || predicted < -kFar) return false;
    // With a prediction of 6600 sixteenths and a difference of -1, the nearest pixel is 6608 / 16
    // = 413, and the point is 16 * 412 = 6592, or pixel 412.
    const int64_t at16 = pixel ? 16 * (ReplayCoding::FloorDiv(predicted + 8, 16) + diff) : predicted + diff;
    if (at16 >= kFar || at16 <= -kFar) return false;
    // The same updates as in ReplayEncoder::Point, in the same order; one left out would set later
    // predictions and models apart from the encoder's.
    axis->Saw(at16, moving);
    axis->miss = diff;
    *out = float(double(at16) / 16);
  }
  c.lastWasMove = moving;
  c.down = kind != ReplayEvent::Kind::Release;
  return true;
}

// `budget`: what is left of the text the chunk's bytes can hold.
bool RangedText(ReplayRangeCoder::Decoder& d, ReplayCoding& c, uint64_t& budget, std::string& out) {
  const int64_t n = c.learnt.count.Get(d);
  // n is checked before the text is sized. textRead only grows by lengths that passed, so the
  // subtraction cannot go below zero; it lives in the coding and thus adds up over the chunks of
  // the whole replay.
  if (n < 0 || uint64_t(n) > ReplayReader::kMostTextBytes || uint64_t(n) > budget ||
      uint64_t(n) > ReplayReader::kMostAllTextBytes - c.textRead)
    return false;
  budget -= uint64_t(n);
  c.textRead += uint64_t(n);
  out.resize(size_t(n));
  for (char& ch : out) ch = char(c.learnt.text.Get(d));
  return true;
}

bool RangedSmall(ReplayRangeCoder::Decoder& d, ReplayCoding& c, int most, int& out) {
  // count codes signed numbers, so a negative one can come out and has to be refused.
  const int64_t v = c.learnt.count.Get(d);
  if (v < 0 || v > most) return false;
  out = int(v);
  return true;
}

bool Text(ReplayBits::Reader& r, std::string& out) {
  uint64_t n = 0;
  // Gamma codes start at 1, so the length is stored one higher. It is held against the bits left
  // before resize, so a few bytes cannot claim a large text.
  if (!r.Gamma(n) || n - 1 > ReplayReader::kMostTextBytes || (n - 1) * 8 > r.BitsLeft()) return false;
  out.resize(size_t(n - 1));
  for (char& c : out) {
    uint64_t b = 0;
    if (!r.Bits(b, 8)) return false;
    c = char(b);
  }
  return true;
}

bool Small(ReplayBits::Reader& r, int most, int& out) {
  uint64_t v = 0;
  if (!r.Gamma(v) || v - 1 > uint64_t(most)) return false;
  out = int(v - 1);
  return true;
}

}  // namespace

// Fills one field of h. A repeated key replaces a single value, while "ad", "file", "log" and
// "blocked" add to their lists. On false, why names the entry and h may be half filled; ReadHeader
// then drops it.
bool ReplayReader::HeaderEntry(ReplayHeader& h, const std::string& key, const std::string& value,
                               std::string& why) {
  bool ok = true;
  if (key == "rules") {
    h.rules = value;
  } else if (key == "ticks") {
    ok = Number(value, h.ticksPerSecond) && h.ticksPerSecond > 0 && h.ticksPerSecond <= kMostTicksPerSecond;
  } else if (key == "seed") {
    ok = Number(value, h.seed);
  } else if (key == "culture") {
    h.culture = value;
  } else if (key == "screen") {
    ok = Size(value, h.screenWidth, h.screenHeight);
  } else if (key == "safe") {
    ok = Insets(value, h.safeArea);
  } else if (key == "source") {
    h.source = value;
  } else if (key == "started") {
    ok = Number(value, h.startedAt);
  } else if (key == "sounds") {
    ok = value == "0" || value == "1";
    h.dumpsSounds = value == "1";
  } else if (key == "save-problem") {
    h.saveProblem = value;
  } else if (key == "ad") {
    const size_t space = value.find(' ');
    ok = space != std::string::npos;
    if (ok) h.adSettings.emplace_back(value.substr(0, space), value.substr(space + 1));
  } else if (key == "file") {
    const size_t zero = value.find('\0');
    // A file needs a name, so a NUL in first place is refused; the content after it may be empty
    // or hold NULs.
    ok = zero != std::string::npos && zero > 0;
    if (ok) h.files.emplace_back(value.substr(0, zero), value.substr(zero + 1));
  } else if (key == "log") {
    h.startLog.push_back(value);
  } else if (key == "folder") {
    h.folder = value;
  } else if (key == "blocked") {
    const size_t zero = value.find('\0');
    ok = zero != std::string::npos && zero > 0;
    if (ok) h.blocked.emplace_back(value.substr(0, zero), value.substr(zero + 1));
  }  // an entry of a later version is passed over
  if (!ok) why = "its header's \"" + key.substr(0, 40) + "\" is not as written";
  return ok;
}

std::optional<ReplayHeader> ReplayReader::ReadHeader(std::string_view bytes, std::string& why,
                                                     size_t* endOut) {
  if (bytes.size() > kMostFileBytes) {
    why = "larger than " + std::to_string(kMostFileBytes) + " bytes";
    return std::nullopt;
  }
  if (bytes.size() < 5 || std::memcmp(bytes.data(), ReplayEncoder::kMagic, 4) != 0) {
    why = "not a replay of this game";
    return std::nullopt;
  }
  const uint8_t version = uint8_t(bytes[4]);
  if (version < ReplayEncoder::kFirstVersion || version > ReplayEncoder::kVersion) {
    why = "a replay of another format (version " + std::to_string(version) + ")";
    return std::nullopt;
  }
  size_t pos = 5;
  uint64_t length = 0;
  // The test before this keeps length within what is left, so this subtraction cannot wrap; the 4
  // are the checksum's bytes.
  if (!ReplayBits::GetVarint(bytes, pos, length) || length > bytes.size() - pos ||
      bytes.size() - pos - size_t(length) < 4) {
    why = "its header is cut short";
    return std::nullopt;
  }
  const std::string_view entries = bytes.substr(pos, size_t(length));
  const size_t end = pos + size_t(length);
  // The sum is checked before any entry is parsed, so damage is told apart from a header that was
  // written wrongly.
  if (ReplayBits::Crc32(entries) != ReplayBits::GetU32(bytes, end)) {
    why = "its header is damaged";
    return std::nullopt;
  }
  size_t at = 0;
  uint64_t count = 0;
  if (!ReplayBits::GetVarint(entries, at, count) || count > kMostHeaderEntries) {
    why = "its header is not as written";
    return std::nullopt;
  }
  ReplayHeader h;
  // Zero marks a missing "ticks" entry, since HeaderEntry accepts only values above it; the
  // frames' steps are later divided by this number.
  h.ticksPerSecond = 0;
  for (uint64_t i = 0; i < count; ++i) {
    std::string key, value;
    if (!String(entries, at, entries.size(), key) || !String(entries, at, entries.size(), value)) {
      why = "its header is not as written";
      return std::nullopt;
    }
    if (!HeaderEntry(h, key, value, why)) return std::nullopt;
  }
  // Entries must fill the header exactly, and "rules" and "ticks" are required. The rest may be
  // absent and keep their defaults.
  if (at != entries.size() || h.rules.empty() || h.ticksPerSecond == 0) {
    why = "its header is not as written";
    return std::nullopt;
  }
  if (endOut) *endOut = end + 4;
  return h;
}

// Decodes one version 2 chunk, the mirror of Frame and Event. It appends to into as it goes and
// may fail halfway, so the caller has to cut steps, events and pokes back; c is out of step after
// a failure and is not to be used again.
bool ReplayReader::Steps(std::string_view payload, uint32_t ticksPerSecond, ReplayCoding& c, Replay& into,
                         std::string& why) {
  using Kind = ReplayEvent::Kind;
  size_t pos = 0;
  uint64_t frames = 0, events = 0;
  // Each count is bounded on its own first, so that their sum cannot wrap. The 8 bytes added allow
  // for the zeros Finish cut off, as even an empty remainder can hold some steps.
  if (!ReplayBits::GetVarint(payload, pos, frames) || !ReplayBits::GetVarint(payload, pos, events) ||
      frames > kMostSteps || events > kMostSteps || frames + events > (payload.size() - pos + 8) * kMostStepsAByte ||
      into.steps.size() + frames + events > kMostSteps) {
    why = "a chunk's counts are out of bounds";
    return false;
  }
  const uint64_t steps = frames + events;
  // A character costs at least eight decisions of a hundredth of a bit.
  uint64_t textBudget = (payload.size() - pos + 8) * 100;
  ReplayRangeCoder::Decoder d(payload.substr(pos));
  ReplayCoding::Learnt& l = c.learnt;
  uint64_t framesSeen = 0;
  for (uint64_t i = 0; i < steps; ++i) {
    const int context = ReplayCoding::EventContext(c.afterEvent, c.down);
    if (!d.Bit(l.event[context])) {
      c.afterEvent = false;
      double dt = c.lastDt;
      if (!d.Bit(l.notTicks)) {
        const int64_t diff = l.tick[ReplayCoding::TickContext(c.lastDifference)].Get(d);
        const int64_t predicted = c.PredictedTicks();
        // ticksPerSecond ticks are one second, the longest step. With 10000, a prediction of 167
        // and a difference of -1 give 166 ticks, or 0.0166 s.
        if (diff > kFar || diff < -kFar || predicted + diff < 0 || predicted + diff > int64_t(ticksPerSecond))
          return why = "a frame's step is not from 0 to 1 s", false;
        c.lastDifference = diff;
        c.SawTicks(predicted + diff);
        dt = double(predicted + diff) / double(ticksPerSecond);
      } else if (d.Bit(l.notSame)) {
        dt = ReplayBits::BitCopy<double>(d.Direct(64));
      } else if (!c.haveDt) {
        return why = "a frame repeats a step it does not have", false;
      }
      // Written as a negation so that a NaN from the 64 raw bits is refused too.
      if (!(dt >= 0 && dt <= 1)) return why = "a frame's step is not from 0 to 1 s", false;
      c.haveDt = true;
      c.lastDt = dt;
      into.steps.push_back({dt, ReplayStep::kFrame});
      ++framesSeen;
      continue;
    }
    const uint32_t code = l.kind[context].Get(d);
    c.afterEvent = true;
    // A symbol may have no kind behind it: 0 is Press, numbered 2, and 12 is Listing, numbered 14,
    // the last.
    if (code + 2 > uint32_t(ReplayEvent::kLastKind)) return why = "an event of an unknown kind", false;
    if (into.events.size() >= kMostEvents) return why = "too many events", false;
    ReplayEvent e;
    e.kind = Kind(code + 2);
    bool ok = true;
    switch (e.kind) {
      case Kind::Press:
      case Kind::Move:
      case Kind::Release:
        ok = RangedPoint(d, c, e.kind, e.x, e.y);
        break;
      case Kind::Resize:
        ok = RangedSmall(d, c, kMostScreenSide, e.width) && RangedSmall(d, c, kMostScreenSide, e.height) &&
             RangedSmall(d, c, kMostInset, e.insets.top) && RangedSmall(d, c, kMostInset, e.insets.right) &&
             RangedSmall(d, c, kMostInset, e.insets.bottom) && RangedSmall(d, c, kMostInset, e.insets.left);
        break;
      case Kind::Share:
        e.answer = int(d.Direct(2));
        ok = e.answer <= 2;
        break;
      case Kind::Motion:
        e.answer = int(d.Direct(1));
        break;
      case Kind::Poke:
        ok = ++into.pokes <= kMostPokes && RangedText(d, c, textBudget, e.text);
        break;
      case Kind::WriteFailed:
      case Kind::Listing:
        ok = RangedText(d, c, textBudget, e.text);
        break;
      case Kind::Check:
        e.hash = d.Direct(64);
        break;
      case Kind::Pause:
      case Kind::Resume:
      case Kind::Back:
        break;
    }
    if (!ok) return why = "an event is not as written", false;
    // The index is the place the event is about to take, so the step has to be added before the
    // event.
    into.steps.push_back({0, uint32_t(into.events.size())});
    into.events.push_back(std::move(e));
  }
  // The decoder reads zeros past its end and never runs dry, so a short or wrong payload shows
  // only in what it decodes to, such as another number of frames than was written.
  if (framesSeen != frames) {
    why = "a chunk ends before its last step";
    return false;
  }
  into.frames += framesSeen;
  return true;
}

bool ReplayReader::StepsOfVersion1(std::string_view payload, uint32_t ticksPerSecond, Replay& into,
                                   std::string& why) {
  using Kind = ReplayEvent::Kind;
  size_t pos = 0;
  uint64_t steps = 0, frames = 0;
  // Version 1 counts all steps first and then the frames among them; a step takes at least one
  // bit, which bounds the steps by the payload's bits.
  if (!ReplayBits::GetVarint(payload, pos, steps) || !ReplayBits::GetVarint(payload, pos, frames) ||
      frames > steps || steps > (payload.size() - pos) * 8 ||
      into.steps.size() + steps > kMostSteps) {
    why = "a chunk's counts are out of bounds";
    return false;
  }
  ReplayBits::Reader r(payload.substr(pos));
  auto fresh = std::make_unique<ReplayCoding>();  // each chunk afresh
  ReplayCoding& c = *fresh;
  uint64_t framesSeen = 0;
  for (uint64_t i = 0; i < steps; ++i) {
    bool tickFrame = false, event = false;
    // Running out of bits leaves the loop; the check after it then reports the short chunk.
    if (!r.Bit(tickFrame)) break;
    // A leading 1 is a frame in ticks, 01 an event, and 00 a frame whose next bit tells a repeat
    // from 64 raw bits.
    if (!tickFrame && !r.Bit(event)) break;
    if (!event) {
      double dt = c.lastDt;
      if (tickFrame) {
        uint64_t u = 0;
        // The chunk's first tick count is gamma coded, one higher; later ones are Rice coded with
        // a K taken from the model that Saw updates.
        if (c.ticks.have) {
          if (!r.Rice(u, c.tickRice.K())) break;
          c.tickRice.Saw(u);
        } else {
          if (!r.Gamma(u)) break;
          u -= 1;
        }
        const int64_t d = ReplayBits::UnZigZag(u);
        const int64_t predicted = c.ticks.Predicted();
        if (d > (int64_t(1) << 40) || d < -(int64_t(1) << 40) || predicted + d < 0 ||
            predicted + d > int64_t(ticksPerSecond))
          return why = "a frame's step is not from 0 to 1 s", false;
        c.ticks.Saw(predicted + d);
        dt = double(predicted + d) / double(ticksPerSecond);
      } else {
        bool same = false;
        if (!r.Bit(same)) break;
        if (same && !c.haveDt) return why = "a frame repeats a step it does not have", false;
        if (!same) {
          uint64_t raw = 0;
          if (!r.Bits(raw, 64)) break;
          dt = ReplayBits::BitCopy<double>(raw);
        }
      }
      if (!(dt >= 0 && dt <= 1)) return why = "a frame's step is not from 0 to 1 s", false;
      c.haveDt = true;
      c.lastDt = dt;
      into.steps.push_back({dt, ReplayStep::kFrame});
      ++framesSeen;
      continue;
    }
    uint64_t code = 0;
    if (!r.Gamma(code)) break;
    const std::optional<Kind> kind = ReplayCoding::KindOf(code);
    if (!kind) return why = "an event of an unknown kind", false;
    if (into.events.size() >= kMostEvents) return why = "too many events", false;
    ReplayEvent e;
    e.kind = *kind;
    bool ok = true;
    switch (e.kind) {
      case Kind::Press:
      case Kind::Move:
      case Kind::Release:
        ok = Point(r, c, e.kind == Kind::Move, e.x, e.y);
        break;
      case Kind::Resize:
        ok = Small(r, kMostScreenSide, e.width) && Small(r, kMostScreenSide, e.height) &&
             Small(r, kMostInset, e.insets.top) && Small(r, kMostInset, e.insets.right) &&
             Small(r, kMostInset, e.insets.bottom) && Small(r, kMostInset, e.insets.left);
        break;
      case Kind::Share: {
        uint64_t way = 0;
        ok = r.Bits(way, 2) && way <= 2;
        e.answer = int(way);
        break;
      }
      case Kind::Motion: {
        bool reduced = false;
        ok = r.Bit(reduced);
        e.answer = reduced ? 1 : 0;
        break;
      }
      case Kind::Poke:
        ok = ++into.pokes <= kMostPokes && Text(r, e.text);
        break;
      case Kind::WriteFailed:
      case Kind::Listing:
        ok = Text(r, e.text);
        break;
      case Kind::Check:
        ok = r.Bits(e.hash, 64);
        break;
      case Kind::Pause:
      case Kind::Resume:
      case Kind::Back:
        break;
    }
    if (!ok) return why = "an event is not as written", false;
    into.steps.push_back({0, uint32_t(into.events.size())});
    into.events.push_back(std::move(e));
  }
  if (!r.Ok() || framesSeen != frames) {
    why = "a chunk ends before its last step";
    return false;
  }
  into.frames += framesSeen;
  return true;
}

// Reads a run's five varints, which must fill the payload. end may not pass the frames read so
// far, so a run's chunk has to come after the 'F' chunks that hold its frames. Nothing is added to
// into unless it all holds.
bool ReplayReader::Run(std::string_view payload, Replay& into, std::string& why) {
  size_t pos = 0;
  uint64_t start = 0, end = 0, score = 0, startedAt = 0, seconds = 0;
  if (!ReplayBits::GetVarint(payload, pos, start) || !ReplayBits::GetVarint(payload, pos, end) ||
      !ReplayBits::GetVarint(payload, pos, score) || !ReplayBits::GetVarint(payload, pos, startedAt) ||
      !ReplayBits::GetVarint(payload, pos, seconds) || pos != payload.size() || start > end ||
      end > into.frames || into.runs.size() >= kMostRuns) {
    why = "a run's record is not as written";
    return false;
  }
  const int64_t s = ReplayBits::UnZigZag(score);
  ReplayRun run{start, end, int32_t(s), ReplayBits::UnZigZag(startedAt), ReplayBits::BitCopy<double>(seconds)};
  // Catches a score beyond 32 bits: 2^32 + 5 narrows to 5, which differs from s. A NaN in
  // gameSeconds fails the comparisons and is refused as well.
  if (s != run.score || !(run.gameSeconds >= 0 && run.gameSeconds < 1e12)) {
    why = "a run's record is not as written";
    return false;
  }
  into.runs.push_back(run);
  return true;
}

// Returns nothing only for a bad header. Without withSteps the frames are still counted, from the
// chunks' counts alone, while steps, events and pokes stay empty.
std::optional<Replay> ReplayReader::Read(std::string_view bytes, std::string& why, bool withSteps) {
  size_t pos = 0;
  std::optional<ReplayHeader> header = ReadHeader(bytes, why, &pos);
  if (!header) return std::nullopt;
  Replay replay;
  replay.header = std::move(*header);
  const bool firstVersion = uint8_t(bytes[4]) == ReplayEncoder::kFirstVersion;
  // What the chunks of version 2 learn, from the first to the last.
  auto coding = std::make_unique<ReplayCoding>();
  while (pos < bytes.size() && replay.damage.empty()) {
    const size_t start = pos;
    const char tag = bytes[pos++];
    uint64_t length = 0;
    if (!ReplayBits::GetVarint(bytes, pos, length) || length > ReplayEncoder::kMostChunkBytes ||
        length > bytes.size() - pos || bytes.size() - pos - size_t(length) < 4) {
      replay.damage = "its last chunk is cut short";
      break;
    }
    // The sum runs from the tag, as in ReplayEncoder::Chunk, so a changed tag or length is noticed
    // too.
    const std::string_view whole = bytes.substr(start, pos - start + size_t(length));
    if (ReplayBits::Crc32(whole) != ReplayBits::GetU32(bytes, pos + size_t(length))) {
      replay.damage = "a chunk is damaged";
      break;
    }
    const std::string_view payload = bytes.substr(pos, size_t(length));
    pos += size_t(length) + 4;
    // The 'E' chunk has to be the last one; closed stays set when more follows.
    if (replay.closed) {
      replay.damage = "there is more after its end";
      break;
    }
    std::string problem;
    // A chunk counts whole or not at all.
    const size_t steps = replay.steps.size(), events = replay.events.size();
    const uint64_t frames = replay.frames, pokes = replay.pokes;
    bool ok = true;
    if (tag == 'F' && !withSteps) {
      size_t at = 0;
      uint64_t first = 0, second = 0;
      ok = ReplayBits::GetVarint(payload, at, first) && ReplayBits::GetVarint(payload, at, second) &&
           first <= kMostSteps && second <= kMostSteps;
      // Version 1: the steps, then the frames; now the frames, then the events.
      const uint64_t frames = firstVersion ? second : first;
      const uint64_t count = firstVersion ? first : first + second;
      ok = ok && frames <= count &&
           count <= (firstVersion ? (payload.size() - at) * 8 : (payload.size() - at + 8) * kMostStepsAByte);
      // Run and the 'E' chunk compare with this count, so it is kept up even when the steps are
      // passed over.
      if (ok) replay.frames += frames;
      if (!ok) problem = "a chunk's counts are out of bounds";
    } else if (tag == 'F') {
      ok = firstVersion ? StepsOfVersion1(payload, replay.header.ticksPerSecond, replay, problem)
                        : Steps(payload, replay.header.ticksPerSecond, *coding, replay, problem);
    } else if (tag == 'R') {
      ok = Run(payload, replay, problem);
    } else if (tag == 'E') {
      size_t at = 0;
      uint64_t total = 0;
      // The chunks' own sums still hold if an 'F' chunk with frames was left out of the file; this
      // total does not.
      ok = ReplayBits::GetVarint(payload, at, total) && at == payload.size() && total == replay.frames;
      if (!ok) problem = "its end does not count its frames";
      replay.closed = ok;
    } else {
      ok = false;
      problem = "a chunk of an unknown kind";
    }
    // Cuts off what a failing chunk had added; Run adds a run only after its last check, so runs
    // need no cut. coding is not wound back: the reason set in damage ends the loop, so no later
    // chunk is decoded with it.
    if (!ok) {
      replay.steps.resize(steps);
      replay.events.resize(events);
      replay.frames = frames;
      replay.pokes = pokes;
      replay.damage = problem;
    }
  }
  return replay;
}

}  // namespace eg
