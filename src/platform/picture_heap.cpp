// The heap that start-up pictures land in. SDL clears the pixels of every new
// texture, and with small pages each 4 KB of the tens of megabytes the
// pictures take is a page fault of its own, on a virtual machine as costly as
// decoding the page. So, once, the heap is grown by kPictureHeap bytes that
// the kernel may back with huge pages, and large blocks are taken from it
// rather than mapped one by one; freed space stays in the heap for the next
// load. Only with glibc on Linux (the calls are its own); elsewhere the C
// library's heap is left as it is. Start-up of the full sample data costs
// about a third less CPU time with it (README, Speed).
#include "platform/picture_heap.h"

#include <cstdint>
#include <cstdlib>  // first, for __GLIBC__

// mallinfo2 came with glibc 2.33.
#if defined(__GLIBC__) && defined(__linux__)
#if __GLIBC_PREREQ(2, 33)
#define TOVELA_PICTURE_HEAP 1
#include <malloc.h>
#include <unistd.h>

#include <sys/mman.h>
#endif
#endif

namespace kit {

void PreparePictureHeap() {
#if defined(TOVELA_PICTURE_HEAP)
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  constexpr std::size_t kPictureHeap = std::size_t{128} << 20;
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  // Blocks up to 32 MB (a picture of 2800 x 2800; the game's are far
  // smaller) come from the heap rather than a mapping each, and the heap
  // keeps what is freed.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kPictureHeap));
  // One growth of the heap by the whole reserve (a block larger than its
  // free top makes it grow), kept when the block is freed; then the growth
  // step back to its default.
  mallopt(M_TOP_PAD, static_cast<int>(kPictureHeap));
  const auto brkBefore = reinterpret_cast<std::uintptr_t>(sbrk(0));
  void* probe = std::malloc(mallinfo2().keepcost + 4096);
  const auto brkAfter = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const auto at = reinterpret_cast<std::uintptr_t>(probe);
  // Only when the block came from the grown heap (not under a malloc of
  // another kind, such as a sanitizer's).
  if (probe != nullptr && brkAfter > brkBefore && at < brkAfter && at + kPictureHeap / 2 < brkAfter) {
    const std::uintptr_t begin = (at + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = brkAfter & ~(kHugePage - 1);
    // Only a hint: a kernel without huge pages refuses it, and nothing changes.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
  std::free(probe);
  mallopt(M_TOP_PAD, 128 << 10);
#endif
}

}  // namespace kit
