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

#include "actors/beam_ops.h"
#include "actors/enemy.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "hud/hud.h"
#include "robust/game_session.h"
#include "robust/random_player.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOVELA_COUNTS_ALLOCATIONS 0  // the sanitizer owns malloc there
#else
#define TOVELA_COUNTS_ALLOCATIONS 1
#endif

namespace {

thread_local bool t_counting = false;
long g_gameAllocations = 0;     // operator new, and malloc called by this program's code
long g_libraryAllocations = 0;  // malloc called from inside a shared library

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
bool g_sitesOverflowed = false;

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

// Spawns into every pool until it refuses, with values a real stage uses: the
// enemy types the stage places, bullet pictures with a hit radius, popups with
// text.
void FillPools(StageContext* s, const std::vector<int>& types) {
  const float cx = s->player.x, cy = s->player.y;
  for (int i = 0; i < kEnemyCount; ++i) {
    bool spawned = false;
    SpawnEnemy(s, types[i % types.size()], 1000, cx - 300 + 6.0f * i, cy - 200 + (i % 7) * 40.0f, 0, 0.5f, 3.6f * i, 0,
               &spawned);
    if (!spawned) break;
  }
  for (int i = 0; i < kProjectileCount; ++i) {
    if (SpawnProjectile(s, i % 17, cx + 200 - 4.0f * i, cy - 150, 1.5f, 3.6f * i, 0, 0, 0) == 0) break;
  }
  for (int i = 0; i < kBeamCount; ++i) {
    if (SpawnBeam(s, cx + 100, cy - 100, 0, 80, 0, 8, 0, 0, 36.0f * i, 0, 1, 4, 38) == 0) break;
  }
  for (int i = 0; i < kParticleCount; ++i) {
    if (SpawnParticle(i % 5, s, cx - 100 + 2.0f * i, cy - 50, 16, 0.2f, 4, 0.3f, -0.5f, 60, kParticleWhite) == 0) break;
  }
  for (int i = 0; i < kPopupCount; ++i) {
    if (SpawnPopup(s, cx, cy - 40 - 10.0f * i, "+100", 0xFFFF00) < 0) break;
  }
  for (int i = 0; i < kAttackCount; ++i) {
    if (SpawnAttackArea(s, 1, cx - 16, cy - 16, cx + 16, cy + 16, 0) == nullptr) break;
  }
}

// The counter must see the game's own heap use, or a zero below proves nothing:
// listing the stage pictures builds vectors and strings, and opening a data
// file reads it into memory.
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

// Busy slots of the pools FillPools fills.
struct PoolUse {
  int enemies = 0, projectiles = 0, beams = 0, particles = 0, popups = 0, attacks = 0;
};
PoolUse CountPoolUse(const StageContext& s) {
  PoolUse use;
  for (const Enemy& e : s.enemies) use.enemies += e.active != 0;
  for (const Projectile& p : s.projectiles) use.projectiles += p.kind != 0;
  for (const Beam& b : s.beams) use.beams += b.active != 0;
  for (const Particle& p : s.particles) use.particles += p.active != 0;
  for (const Popup& p : s.popups) use.popups += p.active != 0;
  for (const AttackArea& a : s.attacks) use.attacks += a.active != 0;
  return use;
}

TEST(NoAllocation, PlayFramesOfTheBusiestStageWithFullPools) {
  if (!TOVELA_COUNTS_ALLOCATIONS) GTEST_SKIP() << "malloc belongs to the sanitizer in this build";
  GameSession session;
  ASSERT_TRUE(session.ok());
  const StageId busiest = session.BusiestStage();
  ASSERT_GT(busiest.world, 0);
  ASSERT_TRUE(EnterStageFromMap(busiest.world, busiest.stage));
  StageContext* s = session.stage();
  GameRecord* game = session.game();
  std::vector<int> types;
  for (int i = 0; i < s->placedObjectCount; ++i) {
    if (s->placedObjects[i].type > 0) types.push_back(s->placedObjects[i].type);
  }
  if (types.empty()) types.push_back(1);

  RandomPlayer player(7);
  unsigned char keys[256];
  int played = 0, frames = 0;
  long worst = 0, gameInPlay = 0, libraryInPlay = 0;
  int worstFrame = -1;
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
      if (played == 0) {
        // Every pool refuses more: the spawners hand out all but the slots
        // they keep back (the last enemy slot, the last popup slot).
        const PoolUse use = CountPoolUse(*s);
        EXPECT_GE(use.enemies, kEnemyCount - 1);
        EXPECT_EQ(use.projectiles, kProjectileCount);
        EXPECT_EQ(use.beams, kBeamCount);
        EXPECT_EQ(use.particles, kParticleCount);
        EXPECT_GE(use.popups, kPopupCount - 1);
        EXPECT_EQ(use.attacks, kAttackCount);
      }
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
  ASSERT_FALSE(g_sitesOverflowed);
  ASSERT_EQ(played, 600) << "stage " << busiest.world << "-" << busiest.stage << " left play too often";
  EXPECT_EQ(worst, 0) << "stage " << busiest.world << "-" << busiest.stage << ": " << worst
                      << " heap allocations by the game in play frame " << worstFrame;
  std::printf("no-allocation: stage %d-%d, %d play frames: %ld allocations by the game, %ld inside the libraries\n",
              busiest.world, busiest.stage, played, gameInPlay, libraryInPlay);
}

}  // namespace
