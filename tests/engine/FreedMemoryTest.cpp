// What the C library keeps of freed memory (glibc only): a big block freed
// must not pull the next big ones into the heap, and trimming hands free
// pages back. Not under AddressSanitizer, whose allocator is its own.
#include "engine/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eg {
namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)

// Escapes to memory, so the compiler keeps every allocation.
void* volatile sink = nullptr;

void* Touched(size_t bytes) {
  void* p = std::malloc(bytes);
  std::memset(p, 1, bytes);
  sink = p;
  return p;
}

size_t MappedBytes() { return mallinfo2().hblkhd; }

// The heaps glibc holds, as its own report lists them.
int Heaps() {
  char* text = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  if (!out) return -1;
  malloc_info(0, out);
  std::fclose(out);
  int heaps = 0;
  for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at) ++heaps;
  std::free(text);
  return heaps;
}

TEST(FreedMemoryTest, ABigBlockFreedDoesNotPullTheNextBigOnesIntoTheHeap) {
  FreedMemory::KeepBigBlocksMapped();
  // As the sound worker frees a clip's samples: glibc on its own would map
  // nothing smaller than this from now on.
  std::free(Touched(6 << 20));
  const size_t before = MappedBytes();
  void* scratch = Touched(4 << 20);  // a turned copy of a big picture
  EXPECT_GE(MappedBytes(), before + (4 << 20)) << "it came from the heap, which keeps it when freed";
  std::free(scratch);
  EXPECT_EQ(MappedBytes(), before) << "freed, it went back";
  // Below the threshold a block stays in the heap, as small ones should.
  void* small = Touched(FreedMemory::kMappedFrom / 2);
  EXPECT_EQ(MappedBytes(), before);
  std::free(small);
}

TEST(FreedMemoryTest, TrimmingHandsBackPagesFreedInTheMiddleOfTheHeap) {
  FreedMemory::KeepBigBlocksMapped();
  std::vector<void*> blocks;
  for (int i = 0; i < 64; ++i) blocks.push_back(Touched(FreedMemory::kMappedFrom / 2));
  // The last one stays, so the freed ones are not at the heap's top, which
  // glibc gives back by itself.
  for (size_t i = 0; i + 1 < blocks.size(); ++i) std::free(blocks[i]);
  EXPECT_TRUE(FreedMemory::Trim());
  std::free(blocks.back());
}

TEST(FreedMemoryTest, AWorkerThreadAllocatesFromTheOneHeap) {
  if (Heaps() != 1) GTEST_SKIP() << "other threads in this process have heaps of their own already";
  FreedMemory::OneHeap();
  // glibc gives each new thread that allocates a heap of its own otherwise.
  std::thread worker([] { std::free(Touched(1024)); });
  worker.join();
  EXPECT_EQ(Heaps(), 1);
}

#endif

}  // namespace
}  // namespace eg
