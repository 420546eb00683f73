/*
 * Turns the engine's tap calls and the callbacks hooked up in the constructor into ReplayEvents,
 * which Add hands to encoder_. CloseChunk moves what the encoder has gathered into bytes_, and
 * AddRun and Close append their own chunks behind it. inFrame_ is true from FrameBegins to
 * FrameEnds and keeps what the engine raises itself out of the replay. Once closed_ is set, bytes_
 * and frames_ no longer change.
 */
#include "engine/ReplayRecorder.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/RunLibrary.h"

namespace eg {

// The tap and the callbacks hold this object's address, and the destructor uses engine_ again, so
// the engine must outlive the recorder.
ReplayRecorder::ReplayRecorder(Engine& engine, const ReplayHeader& header) : engine_(engine) {
  encoder_.ticksPerSecond = header.ticksPerSecond;
  bytes_ = ReplayEncoder::Start(header);
  engine_.SetInputTap(this);
  // Not filtered by inFrame_: a failed write is recorded even when it happens within a frame. Once
  // diskFull_ is set it stays set.
  engine_.files.onWriteFailed = [this](const std::string& name, bool lasting) {
    WriteFailed(name);
    if (!lasting) diskFull_ = true;
  };
  // What the engine raises itself, within a frame, is not an input.
  pauseToken_ = engine_.onApplicationPause.Add([this](bool paused) {
    if (inFrame_) return;
    ReplayEvent e;
    e.kind = paused ? ReplayEvent::Kind::Pause : ReplayEvent::Kind::Resume;
    Add(e);
  });
  backToken_ = engine_.onBackRequested.Add([this] {
    if (inFrame_) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Back;
    Add(e);
  });
  resizeToken_ = engine_.onScreenResized.Add([this] {
    if (inFrame_) return;
    const Screen& s = engine_.screen;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Resize;
    // Negative sizes and insets are recorded as 0, so an inset of -3 becomes 0.
    e.width = std::max(0, s.width);
    e.height = std::max(0, s.height);
    e.insets = {std::max(0, s.safeArea.top), std::max(0, s.safeArea.right),
                std::max(0, s.safeArea.bottom), std::max(0, s.safeArea.left)};
    Add(e);
  });
}

ReplayRecorder::~ReplayRecorder() {
  // The tap is cleared only while it is still this recorder; one set since then stays in place.
  if (engine_.Tap() == this) engine_.SetInputTap(nullptr);
  engine_.files.onWriteFailed = nullptr;
  engine_.onApplicationPause.Remove(pauseToken_);
  engine_.onBackRequested.Remove(backToken_);
  engine_.onScreenResized.Remove(resizeToken_);
}

// A chunk is kept well within what the reader takes.
constexpr size_t kMostPendingBytes = size_t(1) << 20;

void ReplayRecorder::Add(const ReplayEvent& e) {
  if (closed_) return;
  encoder_.Event(e);
  // Measured after the event is in, so a chunk can pass the limit by its last event but goes no
  // further.
  if (encoder_.PendingBytes() > kMostPendingBytes) CloseChunk();
}

void ReplayRecorder::Pointer(PointerAction action, Vec3 screen) {
  ReplayEvent e;
  e.kind = action == PointerAction::Press     ? ReplayEvent::Kind::Press
           : action == PointerAction::Release ? ReplayEvent::Kind::Release
                                              : ReplayEvent::Kind::Move;
  e.x = screen.x;
  e.y = screen.y;
  Add(e);
}

void ReplayRecorder::FrameBegins(double dt) {
  // Set even after Close, so that InFrame() still tells the truth.
  inFrame_ = true;
  if (closed_) return;
  encoder_.Frame(dt);
  // This count goes into the end chunk that Close writes.
  ++frames_;
  if (encoder_.PendingBytes() > kMostPendingBytes) CloseChunk();
}

void ReplayRecorder::FrameEnds() { inFrame_ = false; }

// Answers come within the frame they are asked in, and are played back
// there: they stand after the frame's own step.
void ReplayRecorder::Shared(ShareWay way) {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Share;
  e.answer = int(way);
  Add(e);
}

void ReplayRecorder::MotionAsked(bool reduced) {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Motion;
  e.answer = reduced ? 1 : 0;
  Add(e);
}

void ReplayRecorder::Poked(std::string_view scriptText) {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Poke;
  // Longer text is cut to an eighth of the chunk limit, which bounds how far one event can swell a
  // chunk.
  e.text = std::string(scriptText.substr(0, ReplayEncoder::kMostChunkBytes / 8));
  Add(e);
}

std::string ReplayRecorder::ListingText(const std::vector<KeptRun>& runs) {
  std::string text;
  char numbers[96];
  for (const KeptRun& r : runs) {
    // %a writes the seconds as a hexadecimal float, so reading them back loses no digits: 1.5 may
    // appear as 0x1.8p+0. The longest three numbers with their tabs take about 60 characters, well
    // within the buffer.
    std::snprintf(numbers, sizeof numbers, "\t%d\t%lld\t%a\n", int(r.score), (long long)r.startedAt, r.seconds);
    text += r.id + numbers;
  }
  return text;
}

// The reverse of ListingText. A line without a tab, or with fewer than three numbers after it, is
// skipped and the rest is still read.
std::vector<KeptRun> ReplayRecorder::ListingOf(const std::string& text) {
  std::vector<KeptRun> runs;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // Steps over the newline; after a last line without one, start lies past the end and the loop
    // stops.
    start = end + 1;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    KeptRun r;
    r.id = line.substr(0, tab);
    int score = 0;
    long long at = 0;
    double seconds = 0;
    // Scanning starts at the first tab, so digits in the id are not taken for the score.
    if (std::sscanf(line.c_str() + tab, "\t%d\t%lld\t%la", &score, &at, &seconds) != 3) continue;
    r.score = score;
    r.startedAt = at;
    r.seconds = seconds;
    runs.push_back(std::move(r));
  }
  return runs;
}

void ReplayRecorder::Listed(const std::vector<KeptRun>& runs) {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Listing;
  e.text = ListingText(runs).substr(0, ReplayEncoder::kMostChunkBytes / 8);
  Add(e);
}

void ReplayRecorder::Check(uint64_t hash) {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Check;
  e.hash = hash;
  Add(e);
}

void ReplayRecorder::WriteFailed(const std::string& fileName) {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::WriteFailed;
  e.text = fileName.substr(0, 200);
  Add(e);
}

bool ReplayRecorder::CloseChunk() {
  if (closed_) return false;
  std::string chunk = encoder_.TakeChunk();
  if (chunk.empty()) return false;
  bytes_ += chunk;
  return true;
}

void ReplayRecorder::AddRun(const ReplayRun& run) {
  if (closed_) return;
  // Pending steps are closed first, so the run stands after everything recorded before it.
  CloseChunk();
  bytes_ += ReplayEncoder::RunChunk(run);
}

void ReplayRecorder::Close() {
  if (closed_) return;
  CloseChunk();
  bytes_ += ReplayEncoder::EndChunk(frames_);
  // Set last: CloseChunk returns at once when closed_ is true, and the pending steps would be
  // lost.
  closed_ = true;
}

}  // namespace eg
