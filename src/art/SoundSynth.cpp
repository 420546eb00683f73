/*
 * Synthesizes clips as buffers of float samples: oscillators and filtered noise are shaped by
 * envelopes, summed, then scaled to a set peak. Samples picks a generator by name and returns the
 * finished buffer. MakeInParts gives the theme as a ClipMaker instead, so a caller can spread the
 * work: it calls MakePart until that returns true, then Take once, which moves the buffer out.
 * Theme::Make runs the same loop in one go, so both routes give the same samples. Noise seeds are
 * fixed, so a clip comes out the same on each call.
 */
#include "art/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace eg {
namespace {

constexpr double kRate = SoundSynth::kSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Buffer = std::vector<float>;

Buffer Silence(double seconds) { return Buffer(size_t(seconds * kRate)); }

// A sine by rotating a unit vector: cheap enough for the long theme.
class Osc {
 public:
  // The step's sine and cosine are worked out once, so the pitch is fixed for the object's life;
  // sounds that glide keep a running phase instead.
  explicit Osc(double hz, double phase = 0)
      : re_(std::cos(phase)), im_(std::sin(phase)), cs_(std::cos(kTwoPi * hz / kRate)),
        sn_(std::sin(kTwoPi * hz / kRate)) {}
  double Next() {
    const double v = im_;
    // The new re_ waits in a local because the next line still needs the old one; storing it early
    // would distort the rotation.
    const double re = re_ * cs_ - im_ * sn_;
    im_ = re_ * sn_ + im_ * cs_;
    re_ = re;
    return v;
  }

 private:
  double re_, im_, cs_, sn_;
};

// exp(-t / tau) by one multiplication per sample.
class Falloff {
 public:
  explicit Falloff(double tau) : step_(std::exp(-1.0 / (tau * kRate))) {}
  double Next() {
    const double v = value_;
    value_ *= step_;
    return v;
  }

 private:
  double value_ = 1;
  double step_;
};

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next() {
    // The recurrence relies on unsigned wrap modulo 2^32. The top 24 bits, divided by 2^23, span 0
    // to just under 2, so the result lies in [-1, 1); the dropped low bits repeat with much
    // shorter periods.
    state_ = state_ * 1664525u + 1013904223u;
    return double(state_ >> 8) / double(1 << 23) - 1.0;
  }

 private:
  uint32_t state_;
};

// One-pole low-pass; the cutoff may change per sample.
class LowPass {
 public:
  double Next(double x, double hz) {
    // a is the share of the gap to x closed in one sample: at 5000 Hz it is 1 - exp(-0.712), about
    // 0.51. For a positive cutoff it stays between 0 and 1, so y_ cannot overshoot x.
    const double a = 1 - std::exp(-kTwoPi * hz / kRate);
    y_ += a * (x - y_);
    return y_;
  }

 private:
  double y_ = 0;
};

double Decay(double t, double tau) { return std::exp(-t / tau); }
double Attack(double t, double seconds) { return std::min(1.0, t / seconds); }

void Normalize(Buffer& b, float peak) {
  float m = 0;
  for (float v : b) m = std::max(m, std::fabs(v));
  // A silent buffer is left as it is; dividing by its zero peak would fill it with NaNs.
  if (m <= 0) return;
  for (float& v : b) v *= peak / m;
}

Buffer WoodClick(int which) {
  static constexpr std::array<double, 3> kPitch = {820, 980, 690};
  static constexpr std::array<double, 3> kBand = {2400, 3000, 1900};
  const double f = kPitch[size_t(which)];
  Buffer b = Silence(0.14);
  Osc body(f), over(f * 2.71), low(180);
  Noise n(uint32_t(7 + which));
  LowPass lp, hp;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const double raw = n.Next();
    // Both filters get the same raw sample; subtracting the lower cutoff's output leaves roughly
    // the band between half of kBand and kBand.
    const double band = lp.Next(raw, kBand[size_t(which)]) - hp.Next(raw, kBand[size_t(which)] * 0.5);
    b[i] = float(0.55 * body.Next() * Decay(t, 0.018) + 0.22 * over.Next() * Decay(t, 0.007) +
                 0.25 * low.Next() * Decay(t, 0.03) + 1.4 * band * Decay(t, 0.006)) *
           float(Attack(t, 0.0008));
  }
  Normalize(b, 0.7f);
  return b;
}

Buffer Crunch() {
  Buffer b = Silence(0.45);
  Noise n(11), crackle(12);
  LowPass lp;
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const double cutoff = 300 + 3700 * Decay(t, 0.08);
    const double hz = 50 + 90 * Decay(t, 0.06);
    // The pitch glides from 140 down towards 50 Hz, so phase is summed step by step; sin(2 pi hz
    // t) with a moving hz would sweep by the wrong amount.
    phase += kTwoPi * hz / kRate;
    double v = 0.9 * lp.Next(n.Next(), cutoff) * Decay(t, 0.12) + 0.6 * std::sin(phase) * Decay(t, 0.1);
    // The first draw decides whether to crackle, the second how loud and with what sign. A value
    // above 0.995 in [-1, 1) has a chance of 0.0025, so about 22 pops fall in the 8820 samples of
    // 0.2 s.
    if (t < 0.2 && crackle.Next() > 0.995) v += 0.5 * crackle.Next();
    b[i] = float(v * Attack(t, 0.002));
  }
  Normalize(b, 0.8f);
  return b;
}

// Adds one note on top of what b holds, so notes can overlap. It rings to the end of the buffer,
// where the rest of its decay is cut off.
void Bell(Buffer& b, double start, double hz, double tau, double gain) {
  Osc a(hz), c(hz * 2), d(hz * 3.01);
  for (size_t i = size_t(start * kRate); i < b.size(); ++i) {
    const double t = double(i) / kRate - start;
    b[i] += float(gain * (a.Next() + 0.3 * c.Next() + 0.1 * d.Next()) * Attack(t, 0.003) * Decay(t, tau));
  }
}

Buffer Chime() {
  Buffer b = Silence(0.65);
  const std::array<double, 4> notes = {1046.5, 1318.5, 1568.0, 2093.0};
  for (size_t k = 0; k < notes.size(); ++k) Bell(b, 0.07 * double(k), notes[k], 0.16, 0.3);
  Normalize(b, 0.7f);
  return b;
}

Buffer Coin() {
  Buffer b = Silence(0.4);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const bool second = t >= 0.075;
    const double hz = second ? 1318.5 : 987.8;
    const double tt = second ? t - 0.075 : t;
    const double ph = kTwoPi * hz * tt;
    const double square = std::sin(ph) + std::sin(3 * ph) / 3 + std::sin(5 * ph) / 5;
    const double env = second ? Decay(tt, 0.11) * Attack(tt, 0.002) : Attack(tt, 0.002);
    b[i] = float(square * env);
  }
  Normalize(b, 0.6f);
  return b;
}

Buffer Ice() {
  Buffer b = Silence(0.8);
  Noise n(21);
  LowPass lp;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const double raw = n.Next();
    const double high = raw - lp.Next(raw, 5000);
    b[i] = float(0.12 * high * std::sin(std::numbers::pi * std::min(t / 0.5, 1.0)));
  }
  const std::array<double, 4> glass = {2637.0, 3136.0, 3520.0, 4186.0};
  // k * 3 % 4 runs 0, 3, 2, 1, so the bells start at 0, 0.12, 0.08 and 0.04 s: the lowest first,
  // then from the highest down.
  for (size_t k = 0; k < glass.size(); ++k) Bell(b, 0.04 * double(k * 3 % 4), glass[k], 0.22, 0.12);
  Normalize(b, 0.6f);
  return b;
}

Buffer Warmth() {
  Buffer b = Silence(0.7);
  Noise n(31);
  LowPass lp;
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    // The swell is zero at the start and close to it at the end, so no Attack is needed. t stays
    // below 0.7, which keeps the sine from going negative; pow with exponent 1.5 would then return
    // NaN.
    const double swell = std::pow(std::sin(std::numbers::pi * t / 0.7), 1.5);
    phase += kTwoPi * (220 + 6 * std::sin(kTwoPi * 5 * t)) / kRate;
    b[i] = float(swell * (0.9 * lp.Next(n.Next(), 300 + 2200 * t / 0.7) + 0.25 * std::sin(phase)));
  }
  Normalize(b, 0.6f);
  return b;
}

Buffer Blast() {
  Buffer b = Silence(1.0);
  Noise n(41);
  LowPass lp, lp2;
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    phase += kTwoPi * (35 + 55 * Decay(t, 0.15)) / kRate;
    const double rumble = lp2.Next(lp.Next(n.Next(), 150 + 2350 * Decay(t, 0.12)), 3000);
    b[i] = float((1.6 * rumble * Decay(t, 0.25) + 0.9 * std::sin(phase) * Decay(t, 0.35)) * Attack(t, 0.001));
  }
  Normalize(b, 0.85f);
  return b;
}

Buffer Click() {
  Buffer b = Silence(0.05);
  Osc tone(1800);
  Noise n(51);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    b[i] = float(0.6 * tone.Next() * Decay(t, 0.006) + 0.3 * n.Next() * Decay(t, 0.0015));
  }
  Normalize(b, 0.5f);
  return b;
}

// The theme: four soft chords, three times round, with a bass and an
// arpeggio; tails wrap to the start so the loop has no seam. Made a part
// at a time (a note, a stretch of the smoothing: about 200 parts), the
// same samples as at once.
class Theme : public ClipMaker {
 public:
  static constexpr double kBeat = 60.0 / 84;
  static constexpr double kBar = 4 * kBeat;
  static constexpr int kBars = 12;
  static constexpr int kNotesInBar = 4 + 2 + 8;  // the chord's pads, two bass notes, the arpeggio
  static constexpr int kNotes = kBars * kNotesInBar;
  static constexpr int kSmoothParts = 16;  // a pass of the smoothing in this many stretches

  Theme() : out_(size_t(kBar * kBars * kRate)) {}

  Buffer Make() {
    while (!MakePart()) {
    }
    return Take();
  }

  // Parts 0 to 167 add the notes, 168 to 199 filter in two passes of 16 stretches, and part 200
  // sets the peak; the call that does part 200 returns true. The order matters: filtering needs
  // the complete mix, and it changes the peak that Normalize measures.
  bool MakePart() override {
    if (part_ < kNotes) {
      Note(part_ / kNotesInBar, part_ % kNotesInBar);
    } else if (part_ < kNotes + 2 * kSmoothParts) {
      const size_t stretch = size_t((part_ - kNotes) % kSmoothParts);
      // Multiplying before dividing makes one stretch end exactly where the next begins, and the
      // last at out_.size(). lp_ carries its state across calls, so the cuts leave no mark.
      const size_t from = out_.size() * stretch / kSmoothParts, to = out_.size() * (stretch + 1) / kSmoothParts;
      for (size_t i = from; i < to; ++i) out_[i] = float(lp_.Next(out_[i], 5000));
    } else if (part_ == kNotes + 2 * kSmoothParts) {
      Normalize(out_, 0.55f);
    }
    ++part_;
    return part_ > kNotes + 2 * kSmoothParts;
  }

  Buffer Take() override { return std::move(out_); }

 private:
  // The bar's n-th note, in the order they were always added up.
  void Note(int bar, int n) {
    static constexpr std::array<std::array<int, 4>, 4> kChords = {{
        {48, 52, 55, 59},  // Cmaj7
        {45, 48, 52, 55},  // Am7
        {41, 45, 48, 52},  // Fmaj7
        {43, 47, 50, 52},  // G6
    }};
    static constexpr std::array<int, 8> kArp = {0, 1, 2, 3, 2, 1, 2, 3};
    const auto& chord = kChords[size_t(bar % 4)];
    const double start = bar * kBar;
    if (n < 4) {
      Pad(start, Hz(chord[size_t(n)] + 12), kBar, 0.07);
    } else if (n < 6) {
      Pluck(start + (n - 4) * 2 * kBeat, Hz(chord[0] - 12), 1.8, n == 4 ? 0.20 : 0.14, 2);
    } else {
      const int k = n - 6;
      const int note = chord[size_t(kArp[size_t(k)])] + 24 + (bar % 4 == 3 && k == 7 ? 2 : 0);
      Pluck(start + k * kBeat / 2, Hz(note), 1.2, k % 2 ? 0.055 : 0.075, 1);
    }
  }

  static double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

  // Writes past the end wrap round to the start.
  size_t Wrap(size_t i) const { return i < out_.size() ? i : i - out_.size(); }

  void Pad(double start, double hz, double hold, double gain) {
    Osc a(hz), b(hz * 1.004, 1.0), c(hz * 2.002, 2.0);
    const double release = 1.4;
    Falloff fade(release / 3);
    const size_t s0 = size_t(start * kRate), held = size_t(hold * kRate);
    const size_t total = held + size_t(release * kRate);
    for (size_t i = 0; i < total; ++i) {
      const double t = double(i) / kRate;
      // fade.Next runs just in the release, so the fall starts from 1 when the hold ends. The
      // release lasts three time constants and stops at about 0.05 of the level, overlapping the
      // next bar's 0.7 s attack.
      const double env = Attack(t, 0.7) * (i < held ? 1.0 : fade.Next());
      out_[Wrap(s0 + i)] += float(gain * env * (a.Next() + 0.6 * b.Next() + 0.25 * c.Next()));
    }
  }

  void Pluck(double start, double hz, double length, double gain, int harmonics) {
    Osc a(hz), b(hz * 3);
    Falloff fade(length / 4);
    // harmonics works as a switch, not a count: above 1 the third harmonic is stronger.
    const double overtone = harmonics > 1 ? 0.3 : 0.11;
    const size_t s0 = size_t(start * kRate);
    for (size_t i = 0; i < size_t(length * kRate); ++i) {
      const double t = double(i) / kRate;
      out_[Wrap(s0 + i)] += float(gain * Attack(t, 0.006) * fade.Next() * (a.Next() + overtone * b.Next()));
    }
  }

  Buffer out_;
  // The smoothing: a gentle low-pass, run twice round so the start matches the end.
  LowPass lp_;
  int part_ = 0;
};

}  // namespace

const std::vector<std::string>& SoundSynth::ClipNames() const {
  static const std::vector<std::string> kNames = {
      "piece_move_1", "piece_move_2", "piece_move_3", "piece_destroy", "item_bonus", "item_coin",
      "item_freeze",  "item_warm",    "item_bomb",    "ui_click",      "music_theme"};
  return kNames;
}

bool SoundSynth::Loops(const std::string& name) { return name == "music_theme"; }

// A name outside ClipNames gives an empty vector. A clip added to that list needs a branch here
// too.
std::vector<float> SoundSynth::Samples(const std::string& name) const {
  if (name == "piece_move_1") return WoodClick(0);
  if (name == "piece_move_2") return WoodClick(1);
  if (name == "piece_move_3") return WoodClick(2);
  if (name == "piece_destroy") return Crunch();
  if (name == "item_bonus") return Chime();
  if (name == "item_coin") return Coin();
  if (name == "item_freeze") return Ice();
  if (name == "item_warm") return Warmth();
  if (name == "item_bomb") return Blast();
  if (name == "ui_click") return Click();
  if (name == "music_theme") return Theme().Make();
  return {};
}

std::unique_ptr<ClipMaker> SoundSynth::MakeInParts(const std::string& name) const {
  if (name == "music_theme") return std::make_unique<Theme>();
  return SoundBank::MakeInParts(name);
}

}  // namespace eg
