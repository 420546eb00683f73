#pragma once
#include <cstdint>

namespace eg {

// Gives what the C library keeps of freed memory back to the system, so
// that a window playing for hours holds what it draws and no more. glibc
// raises the size from which a block gets a mapping of its own to the
// biggest such block freed so far (the music's samples on the sound
// worker, 6 MB); after that big scratch blocks (the art's float canvases,
// 4 MB for the prize wheel) come from the heap and leave it bigger for good. And pages freed in the middle of the heap (the
// menu's textures once the game draws, the art's float canvases) stay
// resident until trimmed. Elsewhere than glibc both are left alone.
class FreedMemory {
 public:
  // glibc's own starting threshold: every block this big or bigger is
  // mapped alone and unmapped when freed. A frame makes a handful at most.
  static constexpr int kMappedFrom = 128 * 1024;
  // About ten seconds of frames, the atlas's own rhythm for idle textures.
  static constexpr uint64_t kTrimFrames = 600;

  // Fixes the threshold at kMappedFrom for the rest of the process.
  static void KeepBigBlocksMapped();
  // Every thread allocates from the one heap from now on. glibc gives a
  // thread that finds the heap busy one of its own (up to eight a core),
  // and the workers' heaps (the exact pictures, the art, the labels are
  // made on them and freed by the window) each keep their own free pages
  // and their own fragments: about 4 MB at 1440 × 3200. The workers make a
  // few blocks a frame at most, so waiting for the lock costs nothing.
  static void OneHeap();
  // Hands the heap's free pages back; answers whether any went.
  static bool Trim();
  // Counts a frame; every kTrimFrames frames trims.
  void AfterFrame();

 private:
  uint64_t frames_ = 0;
};

}  // namespace eg
