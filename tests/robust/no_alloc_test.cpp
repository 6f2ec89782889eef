// Play frames must not touch the heap: this program replaces operator new and
// malloc with counting versions and plays 600 frames of the busiest sample
// stage with every pool kept full. Stage loads (the tile grid, the files read
// on a restart) are outside the count: a frame that leaves the play scene is
// not a play frame and is not counted.
//
// What is counted is the game's own heap use: every operator new, and every
// malloc family call made from code linked into this program (the game and
// its kit) or from the C and C++ runtime libraries working for them. Calls
// that come from inside SDL and the font libraries (the software renderer
// making scratch surfaces for scaled or tinted copies, SDL_ttf and FreeType
// rendering a glyph the first time it is drawn) are those libraries' own
// business and are reported as a figure beside the count.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "replay/replay.h"
#include "robust/full_pools.h"
#include "robust/game_session.h"
#include "robust/random_player.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"

// The sanitizer owns malloc in a sanitizer build (GCC says so with
// __SANITIZE_ADDRESS__, clang through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define TOVELA_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVELA_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef TOVELA_COUNTS_ALLOCATIONS
#define TOVELA_COUNTS_ALLOCATIONS 1
#endif

namespace {

thread_local bool t_counting = false;
long g_gameAllocations = 0;      // operator new, and malloc called by this program's code
long g_libraryAllocations = 0;   // malloc called from inside a shared library
bool g_sitesOverflowed = false;  // more library call sites than the table holds

}  // namespace

#if TOVELA_COUNTS_ALLOCATIONS
// The bounds of this program's code, set by the linker.
extern "C" char __executable_start;
extern "C" char etext;

namespace {

// malloc calls made from inside shared libraries, by call site; sorted out by
// library once the frames are over (dladdr may not run inside malloc).
struct CallSite {
  const void* address;
  long count;
};
constexpr int kCallSiteRoom = 1 << 14;
CallSite g_sites[kCallSiteRoom];

// A malloc call: whose it is follows from where it returns to.
void CountCall(const void* returnAddress) {
  if (!t_counting) return;
  const char* at = static_cast<const char*>(returnAddress);
  if (at >= &__executable_start && at < &etext) {
    ++g_gameAllocations;
    return;
  }
  std::size_t i = (reinterpret_cast<std::uintptr_t>(returnAddress) >> 2) & (kCallSiteRoom - 1);
  for (int probe = 0; probe < kCallSiteRoom; ++probe, i = (i + 1) & (kCallSiteRoom - 1)) {
    if (g_sites[i].address == returnAddress || g_sites[i].address == nullptr) {
      g_sites[i].address = returnAddress;
      ++g_sites[i].count;
      return;
    }
  }
  g_sitesOverflowed = true;
}

}  // namespace

// glibc's own entry points, under the names it exports them by.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);

void* malloc(std::size_t size) {
  CountCall(__builtin_return_address(0));
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  CountCall(__builtin_return_address(0));
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
  CountCall(__builtin_return_address(0));
  return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  CountCall(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  CountCall(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  CountCall(__builtin_return_address(0));
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* pointer) { __libc_free(pointer); }
}

// Every C++ allocation is the game's, whichever library code runs it.
namespace {
void* CountedNew(std::size_t size) {
  if (t_counting) ++g_gameAllocations;
  void* p = __libc_malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
}  // namespace
void* operator new(std::size_t size) { return CountedNew(size); }
void* operator new[](std::size_t size) { return CountedNew(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (t_counting) ++g_gameAllocations;
  return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (t_counting) ++g_gameAllocations;
  return __libc_malloc(size == 0 ? 1 : size);
}
void operator delete(void* pointer) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { __libc_free(pointer); }
#endif

namespace {

// Moves the counts of call sites in the C and C++ runtime libraries to the
// game's count: those calls run on the game's behalf (fopen, strdup, iconv,
// the C++ library); the rest belong to SDL and the font libraries.
void SortOutCallSites() {
#if TOVELA_COUNTS_ALLOCATIONS
  for (CallSite& site : g_sites) {
    if (site.address == nullptr) continue;
    Dl_info info;
    const char* file = dladdr(site.address, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname : "";
    if (std::strstr(file, "/libc.so") != nullptr || std::strstr(file, "/libstdc++.so") != nullptr) {
      g_gameAllocations += site.count;
    } else {
      g_libraryAllocations += site.count;
    }
    site = CallSite{nullptr, 0};
  }
#endif
}

// The counter must see the game's own heap use, or a zero below proves nothing:
// listing the stage pictures builds vectors and strings, and fopen allocates
// its FILE inside the C library.
TEST(NoAllocation, CounterSeesTheGamesAllocations) {
  if (!TOVELA_COUNTS_ALLOCATIONS) GTEST_SKIP() << "malloc belongs to the sanitizer in this build";
  const long before = g_gameAllocations;
  t_counting = true;
  const std::vector<std::string> paths = StageAssetImagePaths();
  t_counting = false;
  SortOutCallSites();
  EXPECT_FALSE(paths.empty());
  EXPECT_GT(g_gameAllocations, before);

  // A C library call that allocates on the game's behalf counts too.
  const long beforeFopen = g_gameAllocations;
  t_counting = true;
  std::FILE* file = std::fopen("/dev/null", "rb");
  t_counting = false;
  SortOutCallSites();
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_GT(g_gameAllocations, beforeFopen);
}

TEST(NoAllocation, PlayFramesOfTheBusiestStageWithFullPools) {
  if (!TOVELA_COUNTS_ALLOCATIONS) GTEST_SKIP() << "malloc belongs to the sanitizer in this build";
  GameSession session;
  ASSERT_TRUE(session.ok());
  session.GiveAllAnimals();
  const StageId busiest = session.BusiestStage();
  ASSERT_GT(busiest.world, 0);
  // The attempt is recorded as in the game: its key changes count too.
  EnableAttemptRecording(true);
  RecordAttemptsInto("/dev/null");
  ASSERT_TRUE(EnterStageFromMap(busiest.world, busiest.stage));
  StageContext* s = session.stage();
  GameRecord* game = session.game();
  const std::vector<int> types = PlacedEnemyTypes(*s);

  RandomPlayer player(7);
  unsigned char keys[256];
  int played = 0, frames = 0;
  long worst = 0, gameInPlay = 0, libraryInPlay = 0;
  int worstFrame = -1;
  PoolUse firstFill;
  while (played < 600 && frames < 3000) {
    ++frames;
    const int from = game->SceneId;
    player.NextKeys(from, keys);
    keys[1] = 0;  // no Escape: the window is play frames
    const long before = g_gameAllocations, libraryBefore = g_libraryAllocations;
    t_counting = from == kScenePlay;
    if (from == kScenePlay) {
      s->life = s->maxLife;  // keeps her in play so the stage is not reloaded
      FillPools(s, types);   // the spawners run inside the count too
      if (played == 0) firstFill = CountPoolUse(*s);
    }
    session.Frame(keys);
    t_counting = false;
    SortOutCallSites();
    if (from != kScenePlay || game->SceneId != kScenePlay) continue;
    ++played;
    const long made = g_gameAllocations - before;
    gameInPlay += made;
    libraryInPlay += g_libraryAllocations - libraryBefore;
    if (made > worst) {
      worst = made;
      worstFrame = played;
    }
  }
  // Every pool was full: the spawners hand out all but the slots they keep
  // back (the last enemy, beam and popup slots).
  EXPECT_GE(firstFill.enemies, kEnemyCount - 1);
  EXPECT_EQ(firstFill.projectiles, kProjectileCount);
  EXPECT_GE(firstFill.beams, kBeamCount - 1);
  EXPECT_EQ(firstFill.particles, kParticleCount);
  EXPECT_GE(firstFill.popups, kPopupCount - 1);
  EXPECT_EQ(firstFill.attacks, kAttackCount);
  EXPECT_TRUE(RecordingAttempt()) << "the attempt was recorded all along";
  EnableAttemptRecording(false);
  ASSERT_FALSE(g_sitesOverflowed);
  ASSERT_EQ(played, 600) << "stage " << busiest.world << "-" << busiest.stage << " left play too often";
  EXPECT_EQ(worst, 0) << "stage " << busiest.world << "-" << busiest.stage << ": " << worst
                      << " heap allocations by the game in play frame " << worstFrame;
  std::printf("no-allocation: stage %d-%d, %d play frames: %ld allocations by the game, %ld inside the libraries\n",
              busiest.world, busiest.stage, played, gameInPlay, libraryInPlay);
}

}  // namespace
