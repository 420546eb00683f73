#include "engine/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eg {

void FreedMemory::KeepBigBlocksMapped() {
#if defined(__GLIBC__)
  // Setting it also stops glibc moving it (and the trim threshold) later.
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
#endif
}

void FreedMemory::OneHeap() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

bool FreedMemory::Trim() {
#if defined(__GLIBC__)
  return malloc_trim(0) != 0;
#else
  return false;
#endif
}

void FreedMemory::AfterFrame() {
  if (++frames_ % kTrimFrames == 0) Trim();
}

}  // namespace eg
