// The second form of the final boss: the hand-off from the first form, the
// entrance, the cycle of swoop, arrow, fans and wave, the overdrive, and the
// last fall.
#include <cmath>
#include <filesystem>
#include <string>

#include "actors/direction.h"
#include "boss/boss_final.h"
#include "boss/boss_framework.h"
#include "final_fixture.h"
#include "save/temp_dir.h"
#include "save/work_dir.h"
#include "shell/scene_machine.h"
#include "stage/player_record.h"
#include "stage/projectile_record.h"
#include "support/stage_fixture.h"

namespace {

constexpr double kRad = 3.141592653589793 / 180;

class SecondFormTest : public FinalBossTest {
 protected:
  // The arena loaded, then the second form created as the hand-off does.
  void StartSecondForm() {
    StartFinal();
    SpawnFinalBossSecondForm(stage);
  }
  // Boss frames until the body is in `state`; the number run, or -1.
  int BossFramesUntilState(int state, int limit) {
    for (int n = 1; n <= limit; ++n) {
      BossFrames(1);
      if (Body()->state == state) return n;
    }
    return -1;
  }
  // Boss frames until the body reads counter c.
  void BossFramesTo(int c) {
    for (int n = 0; n < 1000 && Body()->counter != c; ++n) BossFrames(1);
    ASSERT_EQ(Body()->counter, c);
  }
  // The body put to rest on one side of the arena in state s.
  void RestIn(int s, float x) {
    Body()->x = x;
    Body()->y = 139;
    SetBossState(Body(), s);
  }
  // A brush stroke over the body that takes its last hit points.
  void StrikeDown() {
    Body()->hp = 1;
    float x = Body()->x, y = Body()->y;
    // Areas age once in her update before the combat pass reads them.
    stage->attacks[0] = AttackArea{kAttackBrush, y - 3, x - 3, x + 3, y + 3, 2, 100};
  }
};

}  // namespace

TEST_F(SecondFormTest, FirstFormFallHandsOverToTheSecondForm) {
  StartFinal();
  PutHeroine(100, kFloorStandY);
  PlayFrames(5);
  // Held by the first form's great hand as it falls: she must not stay stuck.
  stage->player.grabbedBy = &stage->bossParts[2];
  StrikeDown();
  PlayFrames(1);
  ASSERT_EQ(Body()->active, 0);
  ASSERT_EQ(stage->clearTimer, 2);

  PlayFrames(58);
  EXPECT_EQ(Body()->active, 0);
  PlayFrames(1);  // frame 60 of the fall
  EXPECT_EQ(game->SceneId, kScenePlay);
  EXPECT_EQ(stage->clearTimer, 0);
  EXPECT_EQ(stage->finalBossPhase, 1);
  EXPECT_EQ(stage->shakeScreen, 1);
  EXPECT_EQ(stage->player.grabbedBy, nullptr);

  const Boss* body = Body();
  EXPECT_EQ(body->active, 1);
  EXPECT_EQ(body->hp, 7000);
  EXPECT_EQ(body->maxHp, 7000);
  EXPECT_FLOAT_EQ(body->x, 504);
  EXPECT_FLOAT_EQ(body->y, 288);
  EXPECT_EQ(body->image, &stage->bossImages[6][1]);
  EXPECT_EQ(body->hurtsOnContact, 0);
  EXPECT_EQ(body->state, 0);
  const int images[3] = {13, 7, 3};
  const int layers[3] = {1, 0, 2};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const BossPart& part = stage->bossParts[n];
    EXPECT_EQ(part.body.active, 1);
    EXPECT_EQ(part.parent, &stage->boss);
    EXPECT_EQ(part.body.image, &stage->bossImages[6][images[n]]);
    EXPECT_EQ(part.layer, layers[n]);
    EXPECT_FLOAT_EQ(part.damageFactor, 0);
    EXPECT_EQ(part.body.hurtsOnContact, 0);
  }
  EXPECT_EQ(stage->bossParts[3].body.active, 0);
}

TEST_F(SecondFormTest, EntranceRisesBreaksTheFloorAndStartsTheSwoop) {
  StartSecondForm();
  stage->shakeScreen = 1;
  BossFrames(120);
  EXPECT_EQ(CountShotsOfImage(stage, 29), 4);  // the falling rocks
  BossFrames(30);
  const Boss* body = Body();
  EXPECT_FLOAT_EQ(body->y, 139);
  EXPECT_FLOAT_EQ(body->x, 504);
  EXPECT_FLOAT_EQ(body->vy, 0);
  EXPECT_EQ(body->hurtsOnContact, 1);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(Part(n)->hurtsOnContact, 1) << n;
  EXPECT_EQ(stage->shakeScreen, 0);

  BossFrames(50);
  EXPECT_EQ(body->state, 1);
  const StageMap& map = stage->map;
  for (int row = 13; row <= 14; ++row) {
    for (int column = 0; column < map.width; ++column) {
      bool hole = column == 3 || column == 4 || column == 7 || column == 8 || column == 11 || column == 12 ||
                  column == 15 || column == 16;
      EXPECT_EQ(map.grid[row * map.width + column], hole ? 0 : 1) << row << "," << column;
    }
  }
}

// An arena too short for the holes keeps every cell it has, and nothing
// beyond its grid is written.
TEST_F(SecondFormTest, FloorBreakingStaysInsideASmallerMap) {
  StartSecondForm();
  stage->map.height = 14;  // row 14 no longer exists
  BossFrames(200);
  EXPECT_EQ(stage->map.grid[13 * 20 + 3], 0);
  EXPECT_EQ(stage->map.grid[14 * 20 + 3], 1);
  EXPECT_EQ(stage->map.grid[14 * 20 + 15], 1);
}

// Nobody seized: swoop left, the archer's shot, the core's fans and wave 0,
// then the swoop to the right.
TEST_F(SecondFormTest, MissedSwoopRunsArcherFansAndWave) {
  StartSecondForm();
  PutHeroine(320, kFloorStandY);
  ASSERT_EQ(BossFramesUntilState(1, 300), 200);

  // Frames 60..110 of the swoop: the body and archer are harmless to touch.
  BossFramesTo(80);
  EXPECT_EQ(Body()->hurtsOnContact, 0);
  EXPECT_EQ(Part(1)->hurtsOnContact, 0);
  EXPECT_EQ(Part(0)->hurtsOnContact, 1);
  EXPECT_EQ(Part(2)->hurtsOnContact, 1);
  EXPECT_EQ(Part(2)->grabMode, 1);
  // The core's volleys while the body dives left go down and to the right.
  int volley = 0;
  for (const Projectile& p : stage->projectiles) {
    if (p.kind == kProjectileFree || p.image != &stage->bulletImages[23]) continue;
    ++volley;
    EXPECT_GT(p.vx, 0);
    EXPECT_GT(p.vy, 0);
  }
  EXPECT_EQ(volley, 6);

  struct Step {
    int next;
    int frames;
  };
  const Step first = {2, 173};  // the hand reports the miss at 171; the body moves on at 172
  ASSERT_EQ(BossFramesUntilState(first.next, 400), first.frames - 81);
  EXPECT_NEAR(Body()->x, 136, 1e-3);
  EXPECT_NEAR(Body()->y, 139, 1e-3);
  EXPECT_EQ(Body()->hurtsOnContact, 1);

  // The archer stands right of the resting body while it shoots.
  Boss* archer = Part(1);
  for (int n = 0; n < 150 && archer->imageIndex != 17; ++n) BossFrames(1);
  ASSERT_EQ(archer->imageIndex, 17);
  EXPECT_NEAR(archer->x, 156, 1e-3);
  EXPECT_NEAR(archer->y, 178, 1e-3);
  float aim = DirectionDegrees(320 - archer->x, kFloorStandY - archer->y);
  EXPECT_NEAR(archer->angle, (aim - 270) * kRad, 1e-4);
  EXPECT_EQ(stage->bossParts[1].parent, nullptr);

  ASSERT_EQ(Body()->state, 2);
  int shot = 0;
  while (Body()->state == 2 && shot < 400) {
    BossFrames(1);
    ++shot;
  }
  EXPECT_EQ(Body()->state, 3);
  EXPECT_EQ(stage->bossParts[1].parent, &stage->boss);

  const Step rest[] = {{4, 303}, {10, 301}};
  for (const Step& step : rest) {
    SCOPED_TRACE(step.next);
    EXPECT_EQ(BossFramesUntilState(step.next, 400), step.frames);
    if (step.next == 4) {
      EXPECT_EQ(CountShotsOfImage(stage, 40), 4);  // four fans, one centre shot each
    }
  }
  EXPECT_EQ(Body()->work[0].i, 1);
  EXPECT_EQ(ActiveEnemies(), 9);  // wave 0: three walkers at 100, 160 and 220
}

// A heroine seized during a swoop is carried to the hand's other side at the
// turn and dropped at the release; the body skips the part of its cycle the
// catch replaces.
TEST_F(SecondFormTest, CaughtHeroineIsCarriedAndDropped) {
  struct Case {
    int swoop;
    float restX;
    int armed;
    float offsetBefore, offsetAfter;
    int drop;
    int next;
  };
  const Case cases[] = {
      {1, 504, 1, -100, 100, 4, 10},
      {10, 136, 11, 100, -100, 14, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swoop);
    StartSecondForm();
    PutHeroine(320, kFloorStandY);
    RestIn(c.swoop, c.restX);
    Boss* hand = Part(2);
    BossPart* handPart = &stage->bossParts[2];
    BossFramesTo(70);
    ASSERT_EQ(hand->grabMode, c.armed);
    // What the combat pass does on contact with an armed hand.
    hand->grabMode = c.armed + 1;
    stage->player.grabbedBy = handPart;
    stage->player.grabOffsetX = c.offsetBefore;
    stage->player.grabOffsetY = 45;

    BossFramesTo(100);
    EXPECT_EQ(hand->grabMode, c.armed + 3);
    EXPECT_FLOAT_EQ(stage->player.grabOffsetX, c.offsetAfter);
    EXPECT_EQ(hand->hurtsOnContact, 0);
    EXPECT_EQ(hand->imageIndex, 5);

    BossFramesTo(172);  // the release came at 171: the drop's first frame
    EXPECT_EQ(hand->state, c.drop);
    EXPECT_EQ(stage->player.grabbedBy, handPart);
    BossFrames(1);  // its second frame: she falls straight down
    EXPECT_EQ(stage->player.grabbedBy, nullptr);
    EXPECT_EQ(stage->player.state, kStateKnockback);
    EXPECT_EQ(stage->player.stateFrames, 24);
    EXPECT_FLOAT_EQ(stage->player.knockbackSpeed, 0);
    EXPECT_EQ(stage->player.invulnerable, 40);

    EXPECT_EQ(BossFramesUntilState(c.next, 100), 47);  // on the swoop's frame 220
  }
}

TEST_F(SecondFormTest, WavesSpawnTheirEnemiesAndAdvance) {
  struct Case {
    int wave;
    int frame;  // checked after this frame of the wave
    int count;
    int type;
  };
  const Case cases[] = {
      {0, 100, 3, 39},
      {1, 60, 5, -1},  // random kinds
      {2, 40, 1, 19},
      {3, 160, 10, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    StartSecondForm();
    PutHeroine(320, kFloorStandY);
    RestIn(4, 136);
    Body()->work[0].i = c.wave;
    BossFramesTo(c.frame);
    EXPECT_EQ(ActiveEnemies(), c.count);
    for (const Enemy& e : stage->enemies) {
      if (e.active == 0) continue;
      if (c.type >= 0) {
        EXPECT_EQ(e.type, &stage->enemyTypes[c.type]);
      } else {
        bool crowd = e.type == &stage->enemyTypes[21] || e.type == &stage->enemyTypes[22] ||
                     e.type == &stage->enemyTypes[33] || e.type == &stage->enemyTypes[35];
        EXPECT_TRUE(crowd);
      }
    }
    EXPECT_EQ(BossFramesUntilState(10, 400), 300 - c.frame);
    EXPECT_EQ(Body()->work[0].i, (c.wave + 1) % 4);
  }
}

TEST_F(SecondFormTest, JumpersAreArmedAfterTheyLand) {
  StartSecondForm();
  PutHeroine(320, kFloorStandY);
  RestIn(14, 504);
  Body()->work[0].i = 2;
  BossFramesTo(110);
  const Enemy* first = nullptr;
  for (const Enemy& e : stage->enemies) {
    if (e.active != 0 && first == nullptr) first = &e;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->hp, 500);
  EXPECT_FLOAT_EQ(first->x, 208);
  EXPECT_EQ(first->mode, 99);
  EXPECT_EQ(first->param[0], 7);
  EXPECT_EQ(first->param[1], 1);
  EXPECT_EQ(first->param[2], 90);
  EXPECT_EQ(first->param[3], 192);
  EXPECT_EQ(BossFramesUntilState(1, 400), 190);  // state 14 goes on to the swoop left
}

// After a wave with the rage at the hit points: five dashes along warning
// beams, then the swoop from the side the overdrive leaves it on.
TEST_F(SecondFormTest, OverdriveDashesAlongWarningBeams) {
  struct Case {
    int wave, overdrive;
    float restX;
    float pulseX;
    int next;
    float endX;
    int endFacing;
  };
  const Case cases[] = {
      {4, kBossOverdrive, 136, 226, 10, 136, 0},
      {14, kBossOverdriveMirrored, 504, 414, 1, 504, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overdrive);
    StartSecondForm();
    PutHeroine(320, kFloorStandY);
    RestIn(c.wave, c.restX);
    BossFramesTo(299);
    Body()->rage = static_cast<float>(Body()->hp);
    BossFrames(1);
    ASSERT_EQ(Body()->state, c.overdrive);
    BossFrames(1);
    EXPECT_EQ(Part(2)->imageIndex, 6);

    BossFramesTo(60);
    EXPECT_EQ(stage->mirrorScreen, 1);
    BossFramesTo(120);
    const Beam* beam = FirstBeam(stage, kAnyImage);
    ASSERT_NE(beam, nullptr);
    float aim = DirectionDegrees(320 - c.restX, kFloorStandY - 139);
    EXPECT_NEAR(beam->angle, aim * kRad, 1e-4);
    EXPECT_FLOAT_EQ(beam->x, c.restX);
    EXPECT_FLOAT_EQ(beam->length, 1600);
    EXPECT_FLOAT_EQ(beam->pivot, 0.5f);
    EXPECT_FLOAT_EQ(beam->hitHalfWidth, 0);
    BossFramesTo(140);
    EXPECT_FLOAT_EQ(beam->hitHalfWidth, 30);
    BossFramesTo(160);
    EXPECT_NEAR(Body()->vx, -32 * std::sin(aim * kRad), 1e-3);
    EXPECT_NEAR(Body()->vy, -32 * std::cos(aim * kRad), 1e-3);
    BossFramesTo(170);
    EXPECT_EQ(ActiveBeams(), 0);

    struct Entry {
      int frame;
      float x;
      int facing;
    };
    const Entry entries[] = {{180, 740, 1}, {240, -100, 0}, {300, 740, 1}, {360, -100, 0}};
    for (const Entry& e : entries) {
      SCOPED_TRACE(e.frame);
      BossFramesTo(e.frame);
      EXPECT_FLOAT_EQ(Body()->x, e.x);
      EXPECT_FLOAT_EQ(Body()->y, 100);
      EXPECT_EQ(Body()->facing, e.facing);
      for (int n = 0; n < 3; ++n) EXPECT_EQ(Part(n)->facing, e.facing) << n;
      EXPECT_EQ(ActiveBeams(), 1);
    }
    BossFramesTo(419);
    EXPECT_EQ(stage->mirrorScreen, 1);
    EXPECT_FLOAT_EQ(Body()->rage, 0);
    BossFrames(1);
    EXPECT_EQ(Body()->state, c.next);
    EXPECT_FLOAT_EQ(Body()->x, c.endX);
    EXPECT_FLOAT_EQ(Body()->y, 139);
    EXPECT_FLOAT_EQ(Body()->vx, 0);
    EXPECT_EQ(stage->mirrorScreen, 0);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(Part(n)->facing, c.endFacing) << n;
  }
}

TEST_F(SecondFormTest, SecondFormFallClearsTheStage) {
  TempDir dir("final-clear");
  SetWorkDirectory(dir.path().c_str());
  StartFinal();
  PutHeroine(100, kFloorStandY);
  PlayFrames(5);
  StrikeDown();
  PlayFrames(60);
  ASSERT_EQ(stage->finalBossPhase, 1);
  ASSERT_EQ(Body()->active, 1);
  PlayFrames(10);

  StrikeDown();
  PlayFrames(1);
  EXPECT_EQ(Body()->active, 0);
  int frames = 1;
  while (game->SceneId == kScenePlay && frames < 200) {
    PlayFrames(1);
    ++frames;
  }
  SetWorkDirectory(nullptr);
  EXPECT_EQ(frames, 119);  // the fall's frame, then the sequence up to its 119th frame
  EXPECT_NE(game->SceneId, kScenePlay);
  EXPECT_EQ(Body()->active, 0);
  EXPECT_EQ(stage->finalBossPhase, 1);
}

// Missing pictures (an empty boss image set): both forms run on, and every
// image they pick stays inside set 7.
TEST_F(SecondFormTest, EmptyImageSetRunsBothFormsSafely) {
  for (ImageInfo& info : stage->bossImages[6]) info = ImageInfo{};
  StartFinal();
  PutHeroine(460, kFloorStandY);
  const ImageInfo* first = &stage->bossImages[6][0];
  const ImageInfo* end = first + kBossSetMaxRoom;
  auto inSet = [&](const Boss* b) { return b->image >= first && b->image < end; };
  for (int n = 0; n < 1500; ++n) {
    PlayFrames(1);
    ASSERT_TRUE(inSet(Body()));
  }
  StrikeDown();
  PlayFrames(61);
  ASSERT_EQ(stage->finalBossPhase, 1);
  for (int n = 0; n < 2500; ++n) {
    PlayFrames(1);
    ASSERT_TRUE(Body()->active == 0 || inSet(Body()));
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(Part(k)->active == 0 || inSet(Part(k)));
  }
}
