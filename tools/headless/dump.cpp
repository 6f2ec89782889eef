/*
 * Builds one JSON text from the game record and the stage context for the headless runner's state
 * dumps. A small writer struct keeps the indent depth and a flag saying whether the next member is
 * the first in its container; each key call adds a comma only after a sibling, and opening or
 * closing a bracket saves or restores that state. DumpState writes the root brace itself and then
 * calls each Dump helper in a fixed order, so the keys always come out in the same order. The
 * helpers only read their records; CountActive counts the pool slots that a per-pool test accepts.
 */
#include "dump.h"

#include <cstdio>

#include "event/event_script.h"
#include "save/world_table.h"
#include "shell/game_record.h"
#include "shell/version.h"
#include "stage/stage_context.h"

namespace {

// A minimal JSON writer: objects and arrays of numbers, two-space indents.
struct Json {
  std::string out;
  // Indent level, in steps of two spaces.
  int depth = 0;
  // True right after an opening bracket, so the first member gets no leading comma. Close sets it
  // false because the closed container is itself a sibling of whatever follows.
  bool first = true;

  // At depth 2 this writes a newline and then four spaces.
  void NewLine() {
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
  }
  void Separator() {
    if (!first) out += ',';
    NewLine();
    first = false;
  }
  // A null key writes only the separator. Array elements use this, for example the slot objects
  // under "slots". The key is copied as it is, with no escaping.
  void Key(const char* key) {
    Separator();
    if (key != nullptr) {
      out += '"';
      out += key;
      out += "\": ";
    }
  }
  void Open(const char* key, char bracket) {
    Key(key);
    out += bracket;
    ++depth;
    first = true;
  }
  // Depth drops before the newline, so the closing bracket lines up with the line that opened it.
  // An empty container still spans two lines: "[" on one line and "]" on the next.
  void Close(char bracket) {
    --depth;
    NewLine();
    out += bracket;
    first = false;
  }
  void BeginObject(const char* key = nullptr) { Open(key, '{'); }
  void EndObject() { Close('}'); }
  void BeginArray(const char* key) { Open(key, '['); }
  void EndArray() { Close(']'); }
  void Int(const char* key, long long v) {
    Key(key);
    out += std::to_string(v);
  }
  // A text of plain characters (nothing JSON would escape).
  void Text(const char* key, const char* v) {
    Key(key);
    out += '"';
    out += v;
    out += '"';
  }
  // Shortest text that reads back as the same float.
  void Float(const char* key, float v) {
    Key(key);
    char text[32];
    // Nine significant digits are enough for any float to read back to the same value.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    out += text;
  }
  template <typename T>
  void Ints(const char* key, const T* values, int n) {
    Key(key);
    out += '[';
    for (int i = 0; i < n; ++i) {
      if (i > 0) out += ", ";
      out += std::to_string(static_cast<long long>(values[i]));
    }
    out += ']';
  }
};

void DumpScene(Json& j, const GameRecord& g) {
  j.BeginObject("scene");
  j.Int("id", g.SceneId);
  j.Int("timer", g.sceneTimer);
  j.Int("subTimer", g.subTimer);
  j.Int("cursor", g.cursor);
  j.Int("cursor2", g.cursor2);
  j.Int("column", g.column);
  j.Int("column2", g.column2);
  j.Int("lineIndex", g.lineIndex);
  j.Int("eventPart", g.eventPart);
  j.Int("mapStage", g.mapStage);
  j.Int("cancelChosen", g.cancelChosen);
  j.EndObject();
}

void DumpSettings(Json& j, const Settings& s) {
  j.BeginObject("settings");
  j.Ints("keyCode", s.keyCode, 4);
  j.Int("reserved", s.reserved);
  j.Int("seVolume", s.seVolume);
  j.Int("bgmVolume", s.bgmVolume);
  j.Int("difficulty", s.difficulty);
  j.Int("replayEvents", s.replayEvents);
  j.Int("playMode", s.playMode);
  j.EndObject();
}

void DumpSave(Json& j, const SaveData& s) {
  j.BeginObject("save");
  j.Int("lastSlot", s.lastSlot);
  j.Int("secretEventSeen", s.secretEventSeen);
  j.Int("endingsSeen", s.endingsSeen);
  j.Int("finalRouteOpen", s.finalRouteOpen);
  j.Ints("animalSlots", s.animalSlots, kAnimalSlotCount);
  j.BeginArray("slots");
  // One object for each stored slot. Its index goes into "slot", and the rank and time arrays hold
  // one entry per difficulty.
  for (int slot = 0; slot < kStoredSlotCount; ++slot) {
    j.BeginObject();
    j.Int("slot", slot);
    j.Int("cleared", s.cleared[slot]);
    j.Int("secrets", s.secrets[slot]);
    j.Int("achievements", s.achievements[slot]);
    j.Ints("bestRank", s.bestRank[slot], kDifficultyCount);
    j.Ints("bestTime", s.bestTime[slot], kDifficultyCount);
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
}

void DumpAttempt(Json& j, const GameRecord& g) {
  j.BeginObject("attempt");
  j.Int("clearFrames", g.clearFrames);
  j.Int("lastStageFrame", g.lastStageFrame);
  j.Int("missCount", g.missCount);
  j.Int("clearTimeMs", g.clearTimeMs);
  j.Int("stageRank", g.stageRank);
  j.Int("finalAchievementFlag", g.finalAchievementFlag);
  j.EndObject();
}

void DumpStage(Json& j, const StageContext& s) {
  j.BeginObject("stage");
  j.Int("world", s.world);
  j.Int("stage", s.stage);
  j.Int("stageFrames", s.stageFrames);
  j.Int("life", s.life);
  j.Int("maxLife", s.maxLife);
  j.Int("missTimer", s.missTimer);
  j.Int("clearTimer", s.clearTimer);
  j.Int("checkpointIndex", s.checkpointIndex);
  j.Float("cameraX", s.map.cameraX);
  j.Float("cameraY", s.map.cameraY);
  j.Int("secretCount", s.secretCount);
  j.Ints("secretTaken", s.secretTaken, kSecretCount);
  j.Ints("challengeFlags", s.challengeFlags, 8);
  j.Ints("actionCounters", s.actionCounters, 10);
  j.Int("menuAllowed", s.menuAllowed);
  j.Int("shakeScreen", s.shakeScreen);
  j.Int("mirrorScreen", s.mirrorScreen);
  j.Int("bgmSlot", s.bgmSlot);
  j.EndObject();
}

// The loaded world table, the slots' secret counts and the stage's scripts.
void DumpProgress(Json& j) {
  const ProgressTables& p = TheProgress();
  j.BeginObject("world");
  j.Int("currentWorld", p.currentWorld);
  j.Int("worldStageCount", p.world.worldStageCount);
  j.BeginArray("stages");
  // Bounded by both the table's own count and kWorldStageRoom, so a count larger than the array
  // never indexes past it.
  for (int i = 0; i < p.world.worldStageCount && i < kWorldStageRoom; ++i) {
    const WorldStage& s = p.world.stages[i];
    j.BeginObject();
    j.Int("x", s.x);
    j.Int("y", s.y);
    j.Int("secretCount", s.secretCount);
    j.Ints("targetTime", s.targetTime, 3);
    j.EndObject();
  }
  j.EndArray();
  j.Ints("slotSecretCount", p.slotSecretCount, kStoredSlotCount);
  j.EndObject();
  const StageScripts& scripts = TheScripts();
  j.BeginObject("scripts");
  j.Int("beforeLoaded", scripts.beforeLoaded);
  j.Int("afterLoaded", scripts.afterLoaded);
  // The last pages sit inside each script record, not side by side, so they are first copied into
  // a contiguous array that Ints can write.
  int lastPages[kScriptKindCount];
  for (int k = 0; k < kScriptKindCount; ++k) lastPages[k] = scripts.scripts[k].lastPage;
  j.Ints("lastPage", lastPages, kScriptKindCount);
  j.EndObject();
}

void DumpPlayer(Json& j, const Player& p) {
  j.BeginObject("player");
  j.Float("x", p.x);
  j.Float("y", p.y);
  j.Int("state", p.state);
  j.Int("stateFrames", p.stateFrames);
  j.Int("facing", p.facing);
  j.Int("commandGauge", p.commandGauge);
  j.Int("ringTimer", p.ringTimer);
  j.Int("invulnerable", p.invulnerable);
  j.Int("airborne", p.airborne);
  j.Int("jumpUsed", p.jumpUsed);
  j.Int("active", p.active);
  j.Ints("equip", p.equip, kEquipCount);
  j.EndObject();
}

// Pools do not agree on what "active" means: projectiles use a nonzero kind, and boss parts use
// their body's flag. Each caller passes its own test.
template <typename T, typename IsActive>
int CountActive(const T* pool, int n, IsActive isActive) {
  int count = 0;
  for (int i = 0; i < n; ++i) count += isActive(pool[i]) ? 1 : 0;
  return count;
}

void DumpPools(Json& j, const StageContext& s) {
  j.BeginObject("pools");
  j.Int("projectiles", CountActive(s.projectiles, kProjectileCount, [](const Projectile& p) { return p.kind != 0; }));
  j.Int("beams", CountActive(s.beams, kBeamCount, [](const Beam& b) { return b.active != 0; }));
  j.Int("enemies", CountActive(s.enemies, kEnemyCount, [](const Enemy& e) { return e.active != 0; }));
  j.Int("bossParts", CountActive(s.bossParts, kBossPartCount, [](const BossPart& b) { return b.body.active != 0; }));
  j.Int("particles", CountActive(s.particles, kParticleCount, [](const Particle& p) { return p.active != 0; }));
  j.Int("popups", CountActive(s.popups, kPopupCount, [](const Popup& p) { return p.active != 0; }));
  j.Int("attacks", CountActive(s.attacks, kAttackCount, [](const AttackArea& a) { return a.active != 0; }));
  j.Int("blocks", CountActive(s.blocks, kBlockCount, [](const Block& b) { return b.active != 0; }));
  // This one is the stored count, not a tally of slots.
  j.Int("placedObjects", s.placedObjectCount);
  j.EndObject();
}

void DumpEnemies(Json& j, const StageContext& s) {
  j.BeginArray("enemies");
  // Only active slots are written, each with its index, so gaps in the pool stay visible. "type"
  // is -1 when the slot has no type.
  for (int i = 0; i < kEnemyCount; ++i) {
    const Enemy& e = s.enemies[i];
    if (e.active == 0) continue;
    j.BeginObject();
    j.Int("slot", i);
    j.Float("x", e.x);
    j.Float("y", e.y);
    j.Int("hp", e.hp);
    j.Int("type", e.type != nullptr ? e.type->id : -1);
    j.EndObject();
  }
  j.EndArray();
}

void DumpBoss(Json& j, const Boss& b) {
  j.BeginObject("boss");
  j.Int("active", b.active);
  j.Int("hp", b.hp);
  j.Int("maxHp", b.maxHp);
  j.Float("rage", b.rage);
  j.Int("state", b.state);
  j.Float("x", b.x);
  j.Float("y", b.y);
  j.EndObject();
}

}  // namespace

// Reserving up front avoids repeated growth while the text is appended. The root brace is written
// by hand with depth 1 because BeginObject would start with a newline.
std::string DumpState(const GameRecord& game, const StageContext& stage) {
  Json j;
  j.out.reserve(16384);
  j.out += '{';
  j.depth = 1;
  j.Text("version", kGameVersion);
  DumpScene(j, game);
  DumpSettings(j, game.settings);
  DumpSave(j, game.saveData);
  DumpAttempt(j, game);
  DumpStage(j, stage);
  DumpProgress(j);
  DumpPlayer(j, stage.player);
  DumpPools(j, stage);
  DumpEnemies(j, stage);
  DumpBoss(j, stage.boss);
  // Closes the root by hand and ends the text with a newline.
  j.out += "\n}\n";
  return j.out;
}
