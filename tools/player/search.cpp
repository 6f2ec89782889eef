#include "search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <utility>

#include "shell/game_record.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"

namespace {

constexpr int kSegment = 10;  // frames of one key pattern

// Key patterns tried from every state: the keys held on frame f of a segment.
// Buttons and Up are pressed on the first frame only, so that the next
// segment can press them again.
struct Pattern {
  Pad held;    // all segment long
  Pad tapped;  // on frame 0 only
  Pad late;    // on frame lateFrame only (a swing or an animal at the top of a jump)
  int lateFrame = 5;
};
constexpr Pattern kPatterns[] = {
    {kPadRight, 0, 0},
    {kPadRight, kPadUp, 0},
    {kPadRight, 0, kPadUp, 3},
    {kPadRight, 0, kPadUp, 6},
    {kPadRight, 0, kPadUp, 8},
    {kPadRight, kPadButton3, 0},
    {kPadRight, kPadUp, kPadButton3},
    {kPadRight, kPadButton1, 0},
    {kPadRight, kPadButton2, 0},
    {kPadRight, kPadButton4, 0},
    {kPadRight, kPadButton5, 0},
    {kPadRight, kPadUp, kPadButton2},
    {kPadRight, kPadUp, kPadButton4},
    {kPadRight, kPadUp, kPadButton5},
    {kPadRight, kPadUp, kPadButton1},
    {0, 0, 0},
    {0, kPadUp, 0},
    {0, kPadButton3, 0},
    {0, kPadUp, kPadButton3},
    {kPadLeft, 0, 0},
    {kPadLeft, kPadUp, 0},
    {kPadLeft, kPadButton3, 0},
    {kPadLeft, kPadUp, kPadButton3},
    {kPadLeft, kPadButton1, 0},
    {kPadLeft, kPadButton2, 0},
    {kPadLeft, kPadButton4, 0},
    {kPadLeft, kPadUp, kPadButton4},
    {kPadUp, kPadUp, kPadButton2},
    {kPadUp, kPadUp, kPadButton4},
    {kPadUp, kPadUp, kPadButton5},
};
constexpr int kPatternCount = static_cast<int>(sizeof kPatterns / sizeof kPatterns[0]);

Pad PatternKeys(const Pattern& p, int f) {
  Pad k = p.held;
  if (f == 0) k |= p.tapped;
  if (f == p.lateFrame) k |= p.late;
  // A held Up pattern (dash up) lets go in the segment's last frames.
  if (p.held == kPadUp && f >= 8) k = 0;
  return k;
}

// Patterns that press a button with no animal on it do nothing a plainer
// pattern does not: they are left out.
bool PatternUsable(const Pattern& p, const StageContext& s) {
  constexpr Pad kButtons[5] = {kPadButton1, kPadButton2, kPadButton3, kPadButton4, kPadButton5};
  for (int b = 0; b < 5; ++b) {
    if (((p.tapped | p.late) & kButtons[b]) != 0 && s.player.equip[b] < 0) return false;
  }
  return true;
}

struct Node {
  int parent;  // -1 for the root
  int pattern;
};

struct Entry {
  Snapshot snap;
  int node;
  double score;
  int lostLife;  // life points lost so far, misses counted as a full bar
  int misses;
};

bool BossStage(const StageContext& s) { return s.boss.maxHp > 0; }

double Score(const StageContext& s, const GameRecord& g, int lostLife, int frame) {
  if (StageCleared()) return 1e12 - frame;
  double score = -1e6 * g.missCount - 2e4 * lostLife;
  if (BossStage(s) || s.boss.active) {
    double hp = std::max(0, s.boss.hp);
    double max = std::max(1, s.boss.maxHp);
    score += 2e5 * (1.0 - hp / max);
    if (!s.boss.active || s.boss.hp <= 0) score += 1e6;
    // Keep near the boss without touching it.
    double dx = std::fabs(s.player.x - s.boss.x);
    score -= std::fabs(dx - 120.0) * 2.0;
  } else {
    double gx = s.map.goalTileX * 32.0 + 32.0, gy = s.map.goalTileY * 32.0 + 32.0;
    score -= 10.0 * (std::fabs(s.player.x - gx) + 0.5 * std::fabs(s.player.y - gy));
  }
  return score;
}

}  // namespace

bool StageCleared() {
  int id = Game().SceneId;
  return id == kSceneResults || id == kSceneEventAfter;
}

bool SearchClear(const SearchLimits& limits, std::vector<Pad>* keys) {
  std::vector<Node> nodes;
  Snapshot root;
  // The READY banner: nothing to decide there.
  std::vector<Pad> prefix;
  while (Game().SceneId == kSceneReady) {
    RunFrame(0);
    prefix.push_back(0);
  }
  Save(&root);
  std::vector<Entry> beam;
  beam.push_back(Entry{root, -1, 0.0, 0, 0});
  // The beams of the last steps, to go back to when every way on ends in a
  // miss: the search then tries again from further back, its choices shaken
  // by a little noise that grows with each try.
  std::deque<std::vector<Entry>> history;
  constexpr std::size_t kHistory = 60;
  constexpr int kMaxTries = 14;
  int tries = 0, calm = 0;
  int best = -1;
  for (int step = 0; step * kSegment < limits.maxFrames; ++step) {
    std::vector<Entry> next;
    int found = -1;
    for (const Entry& e : beam) {
      const StageContext* at = reinterpret_cast<const StageContext*>(e.snap.stage.data());
      for (int p = 0; p < kPatternCount && found < 0; ++p) {
        if (!PatternUsable(kPatterns[p], *at)) continue;
        Restore(e.snap);
        int lifeBefore = Stage().life, missesBefore = Game().missCount;
        int lost = e.lostLife;
        for (int f = 0; f < kSegment; ++f) {
          RunFrame(PatternKeys(kPatterns[p], f));
          if (StageCleared()) break;
          if (Game().missCount != missesBefore) {
            lost += Stage().maxLife;
            missesBefore = Game().missCount;
          } else if (Stage().life < lifeBefore) {
            lost += lifeBefore - Stage().life;
          }
          lifeBefore = Stage().life;
        }
        nodes.push_back(Node{e.node, p});
        Entry n{Snapshot{}, static_cast<int>(nodes.size()) - 1, 0.0, lost, Game().missCount};
        n.score = Score(Stage(), Game(), lost, FrameNumber());
        if (tries > 0) {
          std::uint32_t h =
              static_cast<std::uint32_t>(n.node) * 2654435761u ^ static_cast<std::uint32_t>(tries) * 40503u;
          h ^= h >> 15;
          h *= 2246822519u;
          h ^= h >> 13;
          n.score += (static_cast<double>(h % 2001) / 1000.0 - 1.0) * 150.0 * tries;
        }
        if (StageCleared()) found = n.node;
        Save(&n.snap);
        next.push_back(std::move(n));
      }
      if (found >= 0) break;
    }
    if (found >= 0) {
      best = found;
      break;
    }
    // One state per place (and per life lost), the best first.
    std::sort(next.begin(), next.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    std::map<std::pair<int, int>, int> seen;
    std::vector<Entry> kept;
    for (Entry& e : next) {
      const StageContext* s = reinterpret_cast<const StageContext*>(e.snap.stage.data());
      auto place = std::make_pair(static_cast<int>(s->player.x) / 32 * 1000 + static_cast<int>(s->player.y) / 32,
                                  e.lostLife * 16 + s->player.commandGauge);
      if (seen[place]++ > 0) continue;
      kept.push_back(std::move(e));
      if (static_cast<int>(kept.size()) >= limits.beamWidth) break;
    }
    int fewestMisses = 1 << 30;
    for (const Entry& e : beam) fewestMisses = std::min(fewestMisses, e.misses);
    bool missed = kept.front().misses > fewestMisses;
    if (missed && tries < kMaxTries && !history.empty()) {
      ++tries;
      calm = 0;
      std::size_t back = std::min(history.size(), static_cast<std::size_t>(4 * tries));
      beam = history[history.size() - back];
      history.resize(history.size() - back);
      step -= static_cast<int>(back) + 1;
      if (limits.verbose) std::fprintf(stderr, "a miss ahead: try %d from %zu steps back\n", tries, back);
      continue;
    }
    history.push_back(std::move(beam));
    if (history.size() > kHistory) history.pop_front();
    beam = std::move(kept);
    if (++calm > 40) tries = 0;
    if (limits.verbose && step % 50 == 0) {
      const StageContext* s = reinterpret_cast<const StageContext*>(beam.front().snap.stage.data());
      std::fprintf(stderr, "step %d frame %d x %.0f y %.0f life %d boss %d score %.0f\n", step, beam.front().snap.frame,
                   s->player.x, s->player.y, s->life, s->boss.hp, beam.front().score);
    }
  }
  if (best < 0) return false;
  std::vector<int> patterns;
  for (int n = best; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent) {
    patterns.push_back(nodes[static_cast<std::size_t>(n)].pattern);
  }
  std::reverse(patterns.begin(), patterns.end());
  // Play the found keys again from the banner's end, up to the clear.
  Restore(root);
  keys->assign(prefix.begin(), prefix.end());
  for (int p : patterns) {
    for (int f = 0; f < kSegment && !StageCleared(); ++f) {
      Pad k = PatternKeys(kPatterns[p], f);
      RunFrame(k);
      keys->push_back(k);
    }
  }
  return StageCleared();
}
