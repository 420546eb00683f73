// The replay file: what is written reads back the same, a file cut or
// damaged anywhere reads to its last whole chunk and says why, and a
// header that is not as written reads as no replay at all.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <limits>
#include <string>
#include <vector>

#include "engine/ReplayBits.h"
#include "engine/ReplayCoding.h"
#include "engine/ReplayEncoder.h"
#include "engine/ReplayRangeCoder.h"
#include "engine/ReplayReader.h"

namespace eg {
namespace {

using Kind = ReplayEvent::Kind;

// Each field gets a value that a careless coder would spoil: the largest 64-bit seed, an empty log
// line, a file with a NUL in it. The stored version 1 replay is compared with this header, so a
// change here breaks that test.
ReplayHeader SomeHeader() {
  ReplayHeader h;
  h.rules = "0123456789abcdef";
  h.ticksPerSecond = 10000;
  h.seed = 18446744073709551615ull;
  h.culture = "de-DE";
  h.screenWidth = 449;
  h.screenHeight = 972;
  h.safeArea = {24, 0, 16, 3};
  h.source = "window";
  h.startedAt = 1798000000;
  h.saveProblem = "the data folder is read-only";
  h.adSettings = {{"ad-fill", "failing"}, {"appkey", "1a2b3c4d5"}};
  h.files = {{"preferences.txt", "Score\ni 12\n"}, {"LastGame.txt", std::string("a\0b\r\n", 5)}};
  h.startLog = {"no audio device", ""};
  h.blocked = {{"notes.txt", "a folder, not a file"}};
  h.folder = "/home/someone/.local/share/endless-gambit";
  return h;
}

ReplayEvent Pointer(Kind kind, float x, float y) {
  ReplayEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

// Frames and events in the order given: a frame's step as a double, an event as itself.
struct Item {
  // Says which of the other two counts: dt for a frame, event otherwise.
  bool frame;
  double dt;
  ReplayEvent event;
};

// 118 items: 105 frames and 13 events, with each way of storing a step and many kinds of event
// among them. The stored version 1 replay holds this same session, so items cannot be added,
// changed or reordered here without breaking its test.
std::vector<Item> SomeSession() {
  std::vector<Item> items;
  auto frame = [&](double dt) { items.push_back({true, dt, {}}); };
  auto event = [&](ReplayEvent e) { items.push_back({false, 0, std::move(e)}); };
  for (int i = 0; i < 50; ++i) frame(1.0 / 60);           // a fixed step
  // Steps of 166, 167 and 168 ticks, at the header's 10000 ticks a second.
  for (int i = 0; i < 50; ++i) frame((166 + i % 3) / 1e4);  // whole ticks
  frame(0);
  frame(0.1);
  frame(std::nextafter(1.0 / 3, 1.0));  // neither
  event(Pointer(Kind::Press, 200.5f, 1000.25f));
  frame(0.0167);
  event(Pointer(Kind::Move, 201.0f / 3.0f, -4.0f));  // not in sixteenths
  // 1e-30 is no multiple of a sixteenth, and 3e30 in sixteenths is far past 64 bits, so the floats
  // have to be kept as they are.
  event(Pointer(Kind::Move, 1e-30f, 3e30f));
  event(Pointer(Kind::Release, 0, 0));
  // One event is reused for the rest: the lambda takes it by value, so later changes do not reach
  // what is already in the list.
  ReplayEvent e;
  e.kind = Kind::Pause;
  event(e);
  e.kind = Kind::Resume;
  event(e);
  e.kind = Kind::Back;
  event(e);
  // Clears the fields of the last event, so that none of them travels along with the next kind.
  e = {};
  e.kind = Kind::Resize;
  e.width = 1080;
  e.height = 2340;
  e.insets = {100000, 1, 0, 7};
  event(e);
  e = {};
  e.kind = Kind::Share;
  e.answer = 2;
  event(e);
  e.kind = Kind::Motion;
  e.answer = 1;
  event(e);
  e = {};
  e.kind = Kind::Poke;
  e.text = "file-put notes.txt\nä\0line\nend-file";
  event(e);
  e = {};
  e.kind = Kind::Check;
  e.hash = 0xfedcba9876543210ull;
  event(e);
  e = {};
  e.kind = Kind::WriteFailed;
  e.text = "LastGame.txt";
  event(e);
  frame(1.0);
  return items;
}

// The session in chunks of `perChunk` items, with a run and the end.
std::string Write(const ReplayHeader& h, const std::vector<Item>& items, size_t perChunk, bool close) {
  std::string file = ReplayEncoder::Start(h);
  // One encoder makes all the chunks, so they have to be read back in the order they were taken.
  ReplayEncoder encoder;
  // Start is called without this encoder, so it must be told the tick length before the first
  // frame. With another value than the header's, steps would be written in one unit and read in
  // another.
  encoder.ticksPerSecond = h.ticksPerSecond;
  uint64_t frames = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].frame) {
      encoder.Frame(items[i].dt);
      ++frames;
    } else {
      encoder.Event(items[i].event);
    }
    // With 118 items and 7 to a chunk this closes 16 chunks, and the last 6 items are left for the
    // call after the loop.
    if ((i + 1) % perChunk == 0) file += encoder.TakeChunk();
  }
  // Takes what the loop left over. When perChunk divides the number of items there is nothing
  // left, and the file must still read without damage.
  file += encoder.TakeChunk();
  // The run goes from frame 3 to the last frame, so a session needs at least 3 frames; a run that
  // ends before it starts is refused.
  file += ReplayEncoder::RunChunk({3, frames, -5, 1798000001, 1.5});
  // The end carries the number of frames, which the reader compares with its own count.
  if (close) file += ReplayEncoder::EndChunk(frames);
  return file;
}

// Compares the first count steps, which must not be more than there are items. A failed ASSERT
// leaves this helper alone; the calling test goes on.
void ExpectSame(const std::vector<Item>& items, const Replay& r, size_t count) {
  ASSERT_GE(r.steps.size(), count);
  for (size_t i = 0; i < count; ++i) {
    const ReplayStep& s = r.steps[i];
    ASSERT_EQ(s.IsFrame(), items[i].frame) << "step " << i;
    // A frame's step is kept in the step itself, an event as an index into the replay's events.
    // Steps are compared by their bits, since == on doubles would let -0 pass for 0.
    if (s.IsFrame())
      EXPECT_EQ(ReplayBits::BitCopy<uint64_t>(s.dt), ReplayBits::BitCopy<uint64_t>(items[i].dt)) << "step " << i;
    else
      EXPECT_EQ(r.events[s.event], items[i].event) << "step " << i;
  }
}

TEST(ReplayFormat, WhatIsWrittenReadsBackTheSameInAnyChunking) {
  const ReplayHeader h = SomeHeader();
  const std::vector<Item> items = SomeSession();
  // One item to a chunk, a size that leaves a remainder, and one that puts everything in a single
  // chunk.
  for (size_t perChunk : {size_t(1), size_t(7), size_t(1000)}) {
    std::string why;
    const std::optional<Replay> r = ReplayReader::Read(Write(h, items, perChunk, true), why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->header, h);
    EXPECT_TRUE(r->closed);
    EXPECT_EQ(r->damage, "");
    ASSERT_EQ(r->steps.size(), items.size());
    ExpectSame(items, *r, items.size());
    ASSERT_EQ(r->runs.size(), 1u);
    EXPECT_EQ(r->runs[0], (ReplayRun{3, r->frames, -5, 1798000001, 1.5}));
    // The list's reading: the same runs and frames, no steps.
    const std::optional<Replay> summary = ReplayReader::Read(Write(h, items, perChunk, true), why, false);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->frames, r->frames);
    EXPECT_EQ(summary->runs, r->runs);
    EXPECT_TRUE(summary->steps.empty());
  }
}

// Drags as a hand makes them (a press, a move a frame along a curve with
// a tremor, a release) between frames whose steps jitter, a hitch and a
// pause among them, in whole pixels and in sixteenths, over many chunks:
// every step reads back to the bit.
TEST(ReplayFormat, DragsAndJitteredFramesReadBackExactly) {
  // A fixed seed, so that a failure comes back on the next run.
  std::mt19937 random(5);
  std::normal_distribution<double> jitter(0, 3), tremor(0, 0.6);
  // Starts with a negative zero, whose sign is looked at on its own at the end.
  std::vector<Item> items = {{false, 0, Pointer(Kind::Press, -0.0f, 1e-3f)}};
  // Both are in ticks: beat is the ideal time, which grows evenly, and shown is the jittered time
  // of the frame before. Jitter is added to beat and not summed up, so the steps waver without
  // drifting.
  double beat = 0;
  int64_t shown = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    if (frame % 40 == 0) {
      const double scale = frame % 80 == 0 ? 1.0 : 16.0;  // pixels, then sixteenths
      const double x0 = double(random() % 1080), y0 = double(random() % 2340);
      // Rounds to the grid of this drag: 10.3 becomes 10 in whole pixels and 165 / 16 = 10.3125 in
      // sixteenths.
      const auto at = [&](double v) { return float(std::round(v * scale) / scale); };
      items.push_back({false, 0, Pointer(Kind::Press, at(x0), at(y0))});
      // x grows with the square of i, so the drag speeds up. At i = 20 the curve is at x0 + 280
      // and y0 - 180, which is where the release lands, without the tremor. A frame follows each
      // move.
      for (int i = 1; i <= 20; ++i) {
        items.push_back({false, 0, Pointer(Kind::Move, at(x0 + i * i * 0.7 + tremor(random)),
                                           at(y0 - i * 9.0 + tremor(random)))});
        items.push_back({true, double(166 + random() % 3) / 1e4, {}});
      }
      items.push_back({false, 0, Pointer(Kind::Release, at(x0 + 280), at(y0 - 180))});
    }
    // 1000 ticks are a tenth of a second and 20000 are two seconds.
    beat += frame == 1000 ? 1000 : frame == 2000 ? 20000 : 166.67;  // a hitch, a pause
    const int64_t t = std::max<int64_t>(0, int64_t(std::floor(beat + jitter(random))));
    // The step is held between 0 and 10000 ticks, because the format refuses a negative one and
    // one over a second. The pause of about 20000 ticks thus becomes a step of 1.0.
    items.push_back({true, double(std::max<int64_t>(0, std::min<int64_t>(t - shown, 10000))) / 1e4, {}});
    shown = t;
  }
  // The list has 6151 items: the first press, 75 drags of 42 items and 3000 frames. That makes 21
  // chunks of up to 300, or a single one.
  for (size_t perChunk : {size_t(300), size_t(100000)}) {
    std::string why;
    const std::optional<Replay> r = ReplayReader::Read(Write(SomeHeader(), items, perChunk, true), why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->damage, "");
    ASSERT_EQ(r->steps.size(), items.size());
    ExpectSame(items, *r, items.size());
    // A plain float comparison takes -0 and 0 as equal, so a lost sign has to be looked for here.
    EXPECT_TRUE(std::signbit(r->events[0].x));
  }
}

TEST(ReplayFormat, ASteadyFrameRateCostsATenthOfABitAFrame) {
  ReplayEncoder encoder;
  // Two steps of 167 ticks and one of 166 make 500 ticks, so three frames take a twentieth of a
  // second: 60 a second, for ten minutes.
  for (int i = 0; i < 36000; ++i) encoder.Frame(i % 3 == 2 ? 0.0166 : 0.0167);
  // A tenth of a bit for 36000 frames is 3600 bits, or 450 bytes, the chunk's own framing
  // included.
  EXPECT_LT(encoder.TakeChunk().size(), 36000u / 8 / 10);
}

// Every prefix of a file reads to its last whole chunk, never further, and
// says it was not closed; the header alone is the least that reads.
TEST(ReplayFormat, AFileCutAnywhereReadsToItsLastWholeChunk) {
  const std::vector<Item> items = SomeSession();
  const std::string file = Write(SomeHeader(), items, 9, true);
  const size_t headerEnd = ReplayEncoder::Start(SomeHeader()).size();
  size_t lastSteps = 0;
  // The loop stops one byte short of the whole file, so the end chunk is always cut and closed
  // must stay false.
  for (size_t cut = 0; cut < file.size(); ++cut) {
    std::string why;
    const std::optional<Replay> r = ReplayReader::Read(std::string_view(file).substr(0, cut), why);
    // Inside the header there is no replay at all, and the reader has to say why.
    if (cut < headerEnd) {
      EXPECT_FALSE(r) << cut;
      EXPECT_FALSE(why.empty());
      continue;
    }
    ASSERT_TRUE(r) << cut << ": " << why;
    EXPECT_FALSE(r->closed) << cut;
    // A longer prefix may not give fewer steps than a shorter one.
    EXPECT_GE(r->steps.size(), lastSteps);
    // Chunks hold 9 items, so the steps go 0, 9, 18 and so on to 117, and then 118 with the last
    // chunk of one.
    EXPECT_EQ(r->steps.size() % 9 == 0 || r->steps.size() == items.size(), true) << cut;
    ExpectSame(items, *r, r->steps.size());
    lastSteps = r->steps.size();
  }
  // All steps are there before the end chunk is complete: a file that was not closed loses none of
  // its whole chunks.
  EXPECT_EQ(lastSteps, items.size());
}

TEST(ReplayFormat, ADamagedChunkEndsTheReplayBeforeIt) {
  const std::vector<Item> items = SomeSession();
  const std::string file = Write(SomeHeader(), items, 9, true);
  const size_t headerEnd = ReplayEncoder::Start(SomeHeader()).size();
  for (size_t at = headerEnd; at < file.size(); at += 3) {
    std::string damaged = file;
    // The exclusive or flips one bit, so the byte is sure to differ from the one written.
    damaged[at] = char(damaged[at] ^ 0x20);
    std::string why;
    const std::optional<Replay> r = ReplayReader::Read(damaged, why);
    ASSERT_TRUE(r) << why;
    EXPECT_FALSE(r->damage.empty()) << at;
    // Holds even for damage in the last chunk, since then the end itself is what cannot be read.
    EXPECT_FALSE(r->closed);
    ExpectSame(items, *r, r->steps.size());
  }
}

TEST(ReplayFormat, WhatIsNoReplayIsRefusedWithWhy) {
  const std::string good = Write(SomeHeader(), SomeSession(), 9, true);
  std::string otherVersion = good;
  // Byte 4, right after the four letters EGRP, is the format's version.
  otherVersion[4] = 9;
  std::string badHeader = good;
  badHeader[8] = char(badHeader[8] ^ 1);
  // Start writes the headers it is given here without complaint, so these two reach the reader
  // whole and are refused for what they say.
  ReplayHeader noRules = SomeHeader();
  noRules.rules.clear();
  ReplayHeader badScreen = SomeHeader();
  badScreen.screenWidth = 0;
  // The messages are compared word for word, so rewording one in the reader means changing it
  // here. The last case is a row of E's, which is no replay either: the size has to be reported
  // before the first letters are looked at.
  const struct {
    std::string bytes;
    std::string why;
  } cases[] = {
      {"", "not a replay of this game"},
      {"PK\3\4whatever", "not a replay of this game"},
      {otherVersion, "a replay of another format (version 9)"},
      {badHeader, "its header is damaged"},
      {good.substr(0, 12), "its header is cut short"},
      {ReplayEncoder::Start(noRules), "its header is not as written"},
      {ReplayEncoder::Start(badScreen), "its header's \"screen\" is not as written"},
      {std::string(ReplayReader::kMostFileBytes + 1, 'E'), "larger than 16777216 bytes"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(ReplayReader::Read(c.bytes, why)) << c.why;
    EXPECT_EQ(why, c.why);
  }
}

// The header is good, so Read still returns a replay, but nothing of the chunk may show in it:
// steps decoded before the fault was met have to be dropped too.
void ExpectRefusedWhole(const std::string& start, const std::string& chunk, const char* what) {
  std::string why;
  const std::optional<Replay> r = ReplayReader::Read(start + chunk, why);
  ASSERT_TRUE(r) << why;
  EXPECT_FALSE(r->damage.empty()) << what;
  EXPECT_TRUE(r->steps.empty()) << what;
  EXPECT_TRUE(r->runs.empty()) << what;
  EXPECT_FALSE(r->closed) << what;
}

// The meaning of the two counts is up to the caller: frames and events in the present format, all
// steps and the frames among them in the first version.
std::string StepsChunk(uint64_t first, uint64_t second, const std::string& bytes) {
  std::string p;
  ReplayBits::PutVarint(p, first);
  ReplayBits::PutVarint(p, second);
  return ReplayEncoder::Chunk('F', p + bytes);
}

// Chunks that claim more than they hold: counts beyond their bytes, a step
// out of range, an unknown event, text longer than what is left.
TEST(ReplayFormat, AChunkThatClaimsTooMuchIsRefusedWhole) {
  std::string start = ReplayEncoder::Start(SomeHeader());
  // The counts are stated apart from what write puts in, so a case can claim what is not there:
  // 1000000 events with one number behind them, or 100000 frames with nothing. The calls in write
  // follow the order in which the reader asks: frame or event first, then how the step or which
  // kind.
  const struct {
    const char* what;
    uint64_t frames, events;
    std::function<void(ReplayRangeCoder::Encoder&, ReplayCoding::Learnt&)> write;
  } cases[] = {
      {"more steps than bytes", 0, 1000000, [](auto& e, auto& l) { l.tick[0].Put(e, 5); }},
      {"more frames than bytes", 100000, 0, [](auto&, auto&) {}},
      {"a step over a second", 1, 0,
       [](auto& e, auto& l) {
         e.Bit(l.event[0], false);
         e.Bit(l.notTicks, false);
         // A second is 10000 ticks here, so this is one tick over the limit.
         l.tick[0].Put(e, 10001);
       }},
      {"a step before time", 1, 0,
       [](auto& e, auto& l) {
         e.Bit(l.event[0], false);
         e.Bit(l.notTicks, false);
         l.tick[0].Put(e, -1);
       }},
      {"a raw step of NaN", 1, 0,
       [](auto& e, auto& l) {
         e.Bit(l.event[0], false);
         e.Bit(l.notTicks, true);
         e.Bit(l.notSame, true);
         // NaN is neither above nor below a limit, so a check that merely looks for steps greater
         // than a second would let it through.
         e.Direct(ReplayBits::BitCopy<uint64_t>(std::numeric_limits<double>::quiet_NaN()), 64);
       }},
      {"the step before, first", 1, 0,
       [](auto& e, auto& l) {
         e.Bit(l.event[0], false);
         e.Bit(l.notTicks, true);
         // Asks for the step before again, when no frame has come before this one.
         e.Bit(l.notSame, false);
       }},
      {"an unknown kind", 0, 1,
       [](auto& e, auto& l) {
         e.Bit(l.event[0], true);
         l.kind[0].Put(e, 15);
       }},
      {"text longer than the chunk", 0, 1,
       [](auto& e, auto& l) {
         e.Bit(l.event[0], true);
         // Kinds are written here as their enum value less 2.
         l.kind[0].Put(e, uint32_t(Kind::Poke) - 2);
         // A length of a million with no text behind it.
         l.count.Put(e, 1000000);
       }},
      {"a screen too large", 0, 1,
       [](auto& e, auto& l) {
         e.Bit(l.event[0], true);
         l.kind[0].Put(e, uint32_t(Kind::Resize) - 2);
         // 2 to the power of 40 does not fit in 32 bits, so it has to be checked before it is made
         // a narrower number.
         l.count.Put(e, int64_t(1) << 40);
       }},
      {"a point far off", 0, 1,
       [](auto& e, auto& l) {
         e.Bit(l.event[0], true);
         l.kind[0].Put(e, uint32_t(Kind::Press) - 2);
         e.Bit(l.notPixel, false);
         // Taking anything from the smallest 64-bit number overflows, so the range must be checked
         // before the point is worked out.
         l.pointer[0][0][0].Put(e, std::numeric_limits<int64_t>::min());
       }},
  };
  for (const auto& c : cases) {
    // A new encoder and new odds for each case, matching a reader that has read nothing yet. Odds
    // left from the case before would be decoded as something else.
    ReplayRangeCoder::Encoder e;
    ReplayCoding coding;
    c.write(e, coding.learnt);
    ExpectRefusedWhole(start, StepsChunk(c.frames, c.events, e.Finish()), c.what);
  }
  ExpectRefusedWhole(start, ReplayEncoder::Chunk('Z', "x"), "an unknown chunk");
  ExpectRefusedWhole(start, ReplayEncoder::RunChunk({5, 2, 0, 0, 0}), "a run that ends before it starts");
  // No frame came before, so an end that counts 3 is wrong.
  ExpectRefusedWhole(start, ReplayEncoder::EndChunk(3), "an end that miscounts");
}

// The first version's chunks, plain bits: the same bounds.
TEST(ReplayFormat, AChunkOfTheFirstVersionThatClaimsTooMuchIsRefusedWhole) {
  std::string start = ReplayEncoder::Start(SomeHeader());
  // Changing the version byte alone turns this into a first version file: the rest of the header
  // is read the same way in both.
  start[4] = char(ReplayEncoder::kFirstVersion);
  auto steps = [](uint64_t count, uint64_t frames, const ReplayBits::Writer& bits) {
    return StepsChunk(count, frames, bits.Bytes());
  };
  ReplayBits::Writer oneFrame;
  oneFrame.Bits(0b000, 3);  // a frame, not the step before, raw
  // Two seconds, where a step may be one at most.
  oneFrame.Bits(ReplayBits::BitCopy<uint64_t>(2.0), 64);
  ReplayBits::Writer unknown;
  unknown.Bits(0b01, 2);
  // A code that belongs to no kind.
  unknown.Gamma(99);
  ReplayBits::Writer longText;
  longText.Bits(0b01, 2);
  longText.Gamma(ReplayCoding::KindCode(Kind::Poke));
  longText.Gamma(1000000);
  ReplayBits::Writer nan;
  nan.Bits(0b000, 3);
  nan.Bits(ReplayBits::BitCopy<uint64_t>(std::numeric_limits<double>::quiet_NaN()), 64);
  // The bits of oneFrame serve twice: they are far too few for 1000000 steps, and with the right
  // count their step is too long.
  const std::string cases[] = {
      steps(1000000, 0, oneFrame), steps(1, 1, oneFrame), steps(1, 0, unknown),
      steps(1, 0, longText),       steps(1, 1, nan),
  };
  for (const std::string& chunk : cases) ExpectRefusedWhole(start, chunk, "version 1");
}

// A replay the first version of the format wrote (the session above in
// chunks of 9) still reads as it was written.
TEST(ReplayFormat, AReplayOfTheFirstVersionStillReads) {
  std::ifstream in(std::string(EG_TEST_DATA_DIR) + "/replays/version-1.egr", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A test file that is missing gives no bytes and stops the test here, before its contents are
  // compared.
  ASSERT_EQ(bytes.substr(0, 5), std::string("EGRP\1"));
  std::string why;
  const std::optional<Replay> r = ReplayReader::Read(bytes, why);
  ASSERT_TRUE(r) << why;
  EXPECT_EQ(r->header, SomeHeader());
  EXPECT_TRUE(r->closed);
  EXPECT_EQ(r->damage, "");
  const std::vector<Item> items = SomeSession();
  ASSERT_EQ(r->steps.size(), items.size());
  ExpectSame(items, *r, items.size());
  ASSERT_EQ(r->runs.size(), 1u);
  EXPECT_EQ(r->runs[0], (ReplayRun{3, r->frames, -5, 1798000001, 1.5}));
  // The missing 30 bytes take the end chunk with them, so the replay is not closed, but the steps
  // still read must match.
  const std::optional<Replay> cut = ReplayReader::Read(std::string_view(bytes).substr(0, bytes.size() - 30), why);
  ASSERT_TRUE(cut) << why;
  EXPECT_FALSE(cut->closed);
  ExpectSame(items, *cut, cut->steps.size());
}

// Decisions of every chance, numbers of every width and raw bits read back
// as written, across closes: what one close leaves learnt, the next goes on from.
TEST(ReplayRangeCoder, EveryDecisionAndNumberReadsBackAcrossCloses) {
  std::mt19937_64 random(3);
  // Both ends of the 64-bit range are included, where a sign or a width handled wrongly would
  // show.
  const std::vector<int64_t> numbers = {0, 1, -1, 2, -3, 15, 16, 4095, -4096, int64_t(1) << 40,
                                        std::numeric_limits<int64_t>::min(),
                                        std::numeric_limits<int64_t>::max()};
  struct Pass {
    std::vector<bool> bits;
    std::vector<uint64_t> raw;
  };
  std::vector<Pass> passes(3);
  for (Pass& pass : passes) {
    // Every seventh decision is an even chance and the others are true 3 times in 100. Below, i %
    // 7 picks the odds, so slot 0 sees the even ones and the other six have something to learn.
    for (int i = 0; i < 3000; ++i) pass.bits.push_back(random() % 100 < uint64_t(i % 7 == 0 ? 50 : 3));
    for (int i = 0; i < 20; ++i) pass.raw.push_back(random());
  }
  // The writer and the reader each have their own odds, which start equal and are moved by the
  // same decisions. They stay in step just as long as both make the same calls in the same order.
  ReplayRangeCoder::Prob wp[7], rp[7];
  std::fill(std::begin(wp), std::end(wp), ReplayRangeCoder::kEven);
  std::fill(std::begin(rp), std::end(rp), ReplayRangeCoder::kEven);
  auto wn = std::make_unique<ReplayRangeCoder::Number>(), rn = std::make_unique<ReplayRangeCoder::Number>();
  std::vector<std::string> closed;
  ReplayRangeCoder::Encoder e;
  for (const Pass& pass : passes) {
    for (size_t i = 0; i < pass.bits.size(); ++i) e.Bit(wp[i % 7], pass.bits[i]);
    for (int64_t v : numbers) wn->Put(e, v);
    for (uint64_t v : pass.raw) e.Direct(v, 64);
    e.Direct(0, 64);
    // The same encoder goes on after Finish, and wp and wn are not reset between passes.
    closed.push_back(e.Finish());
  }
  // The first pass pays for learning the odds; the third starts with them known and takes less
  // room for as many decisions.
  EXPECT_LT(closed[2].size(), closed[0].size());  // it learnt
  for (size_t k = 0; k < passes.size(); ++k) {
    // Each closed string gets a new decoder, but rp and rn carry over, so the strings must be read
    // in the order they were written.
    ReplayRangeCoder::Decoder d(closed[k]);
    // Stops at the first wrong decision, since everything decoded after it would be wrong as well.
    for (size_t i = 0; i < passes[k].bits.size(); ++i) ASSERT_EQ(d.Bit(rp[i % 7]), passes[k].bits[i]) << k << " " << i;
    for (int64_t v : numbers) EXPECT_EQ(rn->Get(d), v);
    for (uint64_t v : passes[k].raw) EXPECT_EQ(d.Direct(64), v);
    EXPECT_EQ(d.Direct(64), 0u);
  }
}

TEST(ReplayBits, GammaAndVarintsKeepEveryWidth) {
  ReplayBits::Writer w;
  // Starts at 1, as a gamma code has no form for 0, and ends with all 64 bits set.
  const std::vector<uint64_t> values = {1, 2, 3, 255, 256, uint64_t(1) << 40, ~uint64_t(0)};
  const std::vector<int64_t> signs = {0, -1, 1, std::numeric_limits<int64_t>::min(),
                                      std::numeric_limits<int64_t>::max()};
  for (uint64_t v : values) w.Gamma(v);
  // The smallest number is replaced by the one above it, and the reading loop below expects the
  // same.
  for (int64_t v : signs) w.Signed(v == std::numeric_limits<int64_t>::min() ? v + 1 : v);
  ReplayBits::Reader r(w.Bytes());
  for (uint64_t v : values) {
    uint64_t got = 0;
    ASSERT_TRUE(r.Gamma(got));
    EXPECT_EQ(got, v);
  }
  for (int64_t v : signs) {
    int64_t got = 0;
    ASSERT_TRUE(r.Signed(got));
    EXPECT_EQ(got, v == std::numeric_limits<int64_t>::min() ? v + 1 : v);
  }
  // A varint has to be read to its very end, leaving pos behind its last byte. One byte short it
  // must be refused, even for 1, where nothing at all is left.
  for (uint64_t v : values) {
    std::string bytes;
    ReplayBits::PutVarint(bytes, v);
    size_t pos = 0;
    uint64_t got = 0;
    ASSERT_TRUE(ReplayBits::GetVarint(bytes, pos, got));
    EXPECT_EQ(got, v);
    EXPECT_EQ(pos, bytes.size());
    size_t cut = 0;
    EXPECT_FALSE(ReplayBits::GetVarint(std::string_view(bytes).substr(0, bytes.size() - 1), cut, got));
  }
  // The standard check value of CRC-32 for these nine digits.
  EXPECT_EQ(ReplayBits::Crc32("123456789"), 0xcbf43926u);
}

}  // namespace
}  // namespace eg
