// The stage file and the start-up tables, on small fixture data directories.
#include "stage/stage_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/host.h"
#include "save/temp_dir.h"
#include "stage/stage_context.h"

namespace {

// Fixture data comes from the TOVELA_FIXTURES environment variable when it is set, and otherwise
// from the STAGE_FIXTURE_DATA macro.
std::string FixtureData() {
  const char* root = std::getenv("TOVELA_FIXTURES");
  return root != nullptr ? std::string(root) + "/stage/data" : std::string(STAGE_FIXTURE_DATA);
}

// A stage record of its own for each test; the tile grid is freed with it.
struct TestStage {
  std::unique_ptr<StageContext> stage = std::make_unique<StageContext>();
  // The test owns the record, so it frees the grid here. delete[] on a null grid, as when nothing
  // was loaded, does nothing.
  ~TestStage() { delete[] stage->map.grid; }

  // World, stage number and difficulty go on the record first because LoadStageFile picks its file
  // from them. The restart flag is passed through unchanged.
  bool Load(int world, int number, int difficulty, bool restart = false) {
    stage->world = world;
    stage->stage = number;
    stage->settings.difficulty = difficulty;
    return LoadStageFile(stage.get(), restart);
  }
  StageContext* operator->() { return stage.get(); }
};

// Writes text as the stage file of world 1 stage 1 in a data directory of its own.
std::string WriteStage11(const std::string& name, const std::string& text) {
  // One scratch directory serves the whole program and is made on the first call. Each name gets
  // its own subdirectory, so files from earlier cases never mix with later ones.
  static const TempDir scratch("stage-files");  // this program's, removed when it ends
  const std::string dir = scratch.File(name);
  std::filesystem::create_directories(dir + "/Stage");
  // Written in binary so the text's \n line ends reach the file unchanged.
  std::ofstream(dir + "/Stage/stage11.txt", std::ios::binary) << text;
  return dir;
}

TEST(StageFileTest, ReadsEverySection) {
  kit::SetDataDirectory(FixtureData());
  TestStage s;
  // Stale values from an earlier stage are planted here to show that the load resets them: slot
  // 0's state and the camera position.
  s->placedObjects[0].state = kPlacedEachSeen;  // left over from an earlier stage
  s->map.cameraX = 500;
  ASSERT_TRUE(s.Load(1, 1, 1));
  const StageMap& map = s->map;
  EXPECT_EQ(map.width, 6);
  EXPECT_EQ(map.height, 4);
  EXPECT_EQ(map.startTileX, 1);
  EXPECT_EQ(map.startTileY, 2);
  EXPECT_EQ(map.goalTileX, 4);
  EXPECT_EQ(map.goalTileY, 1);
  EXPECT_EQ(map.bgWidth, 640);
  EXPECT_EQ(map.bgHeight, 480);
  EXPECT_EQ(map.mapWorld, 1);
  EXPECT_EQ(map.mapStage, 1);
  EXPECT_FLOAT_EQ(map.cameraX, 0);
  EXPECT_EQ(map.grid[0], 0);
  // The grid is row-major, so index 3 * 6 + 2 is row 3, column 2 of the 6-wide map.
  EXPECT_EQ(map.grid[3 * 6 + 2], 2);
  EXPECT_EQ(map.grid[3 * 6 + 5], 1);

  // A comment takes its slot, which is left spent; the data lines fill slots 1 and 2.
  ASSERT_EQ(s->placedObjectCount, 3);
  EXPECT_EQ(s->placedObjects[0].state, kPlacedSpent);
  const PlacedObject& first = s->placedObjects[1];
  EXPECT_EQ(first.state, 1);
  EXPECT_EQ(first.cullMode, 0);
  EXPECT_EQ(first.hp, 30);
  EXPECT_FLOAT_EQ(first.x, 100);
  EXPECT_FLOAT_EQ(first.y, 96);
  // 1.5707964f and 0.7853982f are the float values of pi/2 and pi/4.
  EXPECT_FLOAT_EQ(first.angle, 1.5707964f);
  EXPECT_EQ(first.type, 5);
  EXPECT_EQ(first.mode, 0);
  EXPECT_EQ(first.param[1], 200);
  EXPECT_EQ(first.param[2], 90);
  EXPECT_FLOAT_EQ(first.spin, 0.7853982f);
  const PlacedObject& second = s->placedObjects[2];
  EXPECT_EQ(second.mode, 99);
  EXPECT_EQ(second.param[0], 7);
  EXPECT_EQ(second.shot[0], 1);
  EXPECT_EQ(second.shot[3], 666);
  EXPECT_EQ(second.shot[6], 0);
  EXPECT_FLOAT_EQ(second.spin, -1.5707964f);

  ASSERT_EQ(s->secretCount, 2);
  EXPECT_FLOAT_EQ(s->secrets[1].x, 128);
  EXPECT_EQ(s->secrets[1].active, 1);
  // The secret points at enemy type 9's entry inside the same record.
  EXPECT_EQ(s->secrets[1].info, &s->enemyTypes[9]);

  ASSERT_EQ(s->blockCount, 1);
  EXPECT_EQ(s->blocks[0].active, 1);
  EXPECT_EQ(s->blocks[0].type, &s->objectTypes[0]);
  EXPECT_FLOAT_EQ(s->blocks[0].x, 160);
  EXPECT_FLOAT_EQ(s->blocks[0].y, 80);

  // "4 // four flags" reads as 4.
  ASSERT_EQ(s->checkpointCount, 4);
  EXPECT_FLOAT_EQ(s->checkpoints[3].x, 160);
  EXPECT_EQ(s->checkpoints[3].state, 1);
  // Each flag of a checkpoint points into the record's flagImages table.
  EXPECT_EQ(s->checkpoints[3].flags[2], &s->flagImages[2]);
}

TEST(StageFileTest, SecretCountCountsCommentLines) {
  // Count 2 covers the comment and the first data line; the second data line
  // is read as the block count.
  kit::SetDataDirectory(FixtureData());
  TestStage s;
  ASSERT_TRUE(s.Load(1, 2, 1));
  EXPECT_EQ(s->secretCount, 1);
  EXPECT_FLOAT_EQ(s->secrets[0].x, 32);
  // Only one secret was read, so slot 1 stays inactive.
  EXPECT_EQ(s->secrets[1].active, 0);
  ASSERT_EQ(s->blockCount, 1);
  EXPECT_FLOAT_EQ(s->blocks[0].x, 48);
  EXPECT_EQ(s->checkpointCount, 1);
}

TEST(StageFileTest, EasyReadsTheEasyFile) {
  kit::SetDataDirectory(FixtureData());
  // Difficulty 0 reads the easy file, whose map is 7 wide. Difficulties 1 and 2 read the normal
  // 6-wide file.
  const struct { int difficulty, width; } cases[] = {{0, 7}, {1, 6}, {2, 6}};
  for (const auto& c : cases) {
    TestStage s;
    ASSERT_TRUE(s.Load(1, 1, c.difficulty)) << c.difficulty;
    EXPECT_EQ(s->map.width, c.width) << c.difficulty;
  }
}

TEST(StageFileTest, RestartKeepsCheckpoints) {
  kit::SetDataDirectory(FixtureData());
  TestStage s;
  ASSERT_TRUE(s.Load(1, 1, 1));
  // Change checkpoint 1 along with other loaded state, then reload as a restart. Only the
  // checkpoint changes should survive.
  s->checkpoints[1].state = 2;
  s->checkpoints[1].raiseFrames = 9;
  s->placedObjects[1].state = kPlacedSpent;
  s->blocks[0].x = 999;
  ASSERT_TRUE(s.Load(1, 1, 1, true));
  EXPECT_EQ(s->checkpointCount, 4);
  EXPECT_EQ(s->checkpoints[0].state, 1);
  EXPECT_EQ(s->checkpoints[1].state, 2);
  EXPECT_EQ(s->checkpoints[1].raiseFrames, 9);
  // Everything else is read again.
  EXPECT_EQ(s->placedObjects[1].state, 1);
  EXPECT_FLOAT_EQ(s->blocks[0].x, 160);
  EXPECT_EQ(s->secretCount, 2);
  // A fresh start replaces them.
  ASSERT_TRUE(s.Load(1, 1, 1));
  EXPECT_EQ(s->checkpoints[1].state, 1);
}

TEST(StageFileTest, MissingStageIsReported) {
  kit::SetDataDirectory(FixtureData());
  TestStage s;
  ASSERT_TRUE(s.Load(1, 1, 1));
  // A failed load after a good one must clear the earlier stage. Sizes and counts go to zero and
  // block 0 goes inactive.
  EXPECT_FALSE(s.Load(9, 9, 1));
  EXPECT_EQ(s->map.width, 0);
  EXPECT_EQ(s->map.height, 0);
  EXPECT_EQ(s->placedObjectCount, 0);
  EXPECT_EQ(s->blockCount, 0);
  EXPECT_EQ(s->blocks[0].active, 0);
}

std::string Header(int width, int height) {
  // A title line, then width and height followed by the rest of the header numbers, ending in 640
  // 480.
  return "T\n" + std::to_string(width) + " " + std::to_string(height) + " 0 0 0 0 0 640 480\n";
}

// A stage of width x height empty tiles.
std::string Grid(int width, int height) {
  std::string text = Header(width, height);
  for (int i = 0; i < height; ++i) {
    // Numbers are separated by single spaces with no leading space, so a row of 3 is "0 0 0".
    for (int j = 0; j < width; ++j) text += j == 0 ? "0" : " 0";
    text += "\n";
  }
  return text;
}

std::string Lines(int count, const std::string& line) {
  // A section is its count line followed by that many copies of the line.
  std::string text = std::to_string(count) + "\n";
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

// A placed-object line of 21 numbers. The out-of-table case below changes its seventh number to 70
// or -1.
const std::string kPlacedLine = "1 0 10 32 32 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

struct BadCase {
  const char* name;
  std::string text;
  bool loaded;
  int width, height, placed, secrets, blocks, checkpoints;
  // Optional extra checks, run on the loaded record after the common counts.
  std::function<void(StageContext&)> check;
};

TEST(StageFileTest, BadFilesNeverCrash) {
  // The over-long case shows the pool caps: 200 placed objects, 10 secrets, 70 blocks and 10
  // checkpoints. A count longer than the file stops at the lines present, here 2. A negative count
  // reads as zero, and the next line starts the next section, so "1" becomes the secret count.
  const BadCase cases[] = {
      {"empty file", "", false, 0, 0, 0, 0, 0, 0, nullptr},
      {"title only", "T\n", false, 0, 0, 0, 0, 0, 0, nullptr},
      {"header cut short", "T\n10 5 1\n", false, 0, 0, 0, 0, 0, 0, nullptr},
      {"zero by zero", Header(0, 0), false, 0, 0, 0, 0, 0, 0, nullptr},
      {"negative width", Header(-4, 3) + "0 0 0\n", false, 0, 0, 0, 0, 0, 0, nullptr},
      {"millions of tiles", Header(100000, 100000), false, 0, 0, 0, 0, 0, 0, nullptr},
      {"just over the tile bound", Header(2048, 1024), false, 0, 0, 0, 0, 0, 0, nullptr},
      {"grid cut short", Header(3, 2) + "1 1 1\n1 1\n", false, 0, 0, 0, 0, 0, 0, nullptr},
      {"grid not numbers", Header(2, 1) + "1 x\n", false, 0, 0, 0, 0, 0, 0, nullptr},
      {"no sections", Grid(3, 2), true, 3, 2, 0, 0, 0, 0, nullptr},
      {"counts beyond the pools",
       Grid(3, 2) + Lines(205, kPlacedLine) + Lines(12, "5 5") + Lines(72, "0 1 1") + Lines(12, "9 9"), true, 3, 2, 200,
       10, 70, 10, nullptr},
      {"counts beyond the end of the file", Grid(3, 2) + "5\n" + kPlacedLine + "\n" + kPlacedLine + "\n", true, 3, 2, 2,
       0, 0, 0, nullptr},
      {"negative count", Grid(3, 2) + "-3\n1\n10 10\n0\n0\n", true, 3, 2, 0, 1, 0, 0, nullptr},
      {"type numbers outside the tables",
       Grid(3, 2) +
           "2\n1 0 10 32 32 0 70 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n1 0 10 32 32 0 -1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n" +
           "0\n4\n50 1 1\n-1 1 1\n49 64 64\n0 32 32\n0\n",
       true, 3, 2, 2, 0, 2, 0,
       [](StageContext& s) {
         // Both placed lines with out-of-range seventh numbers are read but left spent.
         EXPECT_EQ(s.placedObjects[0].state, kPlacedSpent);
         EXPECT_EQ(s.placedObjects[1].state, kPlacedSpent);
         // Block types 50 and -1 are dropped. Of the four lines, only the blocks of type 49 and 0
         // are kept, so blockCount is 2.
         EXPECT_EQ(s.blocks[0].type, &s.objectTypes[49]);
         EXPECT_EQ(s.blocks[1].type, &s.objectTypes[0]);
       }},
      {"tile numbers without a kind", Header(4, 1) + "51 -2 50 7\n", true, 4, 1, 0, 0, 0, 0,
       [](StageContext& s) {
         // Tile numbers 51 and -2 have no kind and become 0, while 50 and 7 are kept as read.
         const int expected[] = {0, 0, 50, 7};
         for (int j = 0; j < 4; ++j) EXPECT_EQ(s.map.grid[j], expected[j]) << j;
       }},
      {"start tile outside the map", "T\n4 3 -5 99 0 0 0 0 0\n" + Grid(4, 3).substr(Header(4, 3).size()), true, 4, 3, 0,
       0, 0, 0,
       [](StageContext& s) {
         // Start x -5 is raised to 0, and start y 99 is lowered to 2, the last row of the 3-high
         // map.
         EXPECT_EQ(s.map.startTileX, 0);
         EXPECT_EQ(s.map.startTileY, 2);
       }},
  };
  int n = 0;
  for (const BadCase& c : cases) {
    // Each case writes to its own directory, so no case can read the file left by the one before.
    kit::SetDataDirectory(WriteStage11("bad" + std::to_string(n++), c.text));
    TestStage s;
    // Failed loads must still leave every count at zero, which the checks below compare against
    // the zeros given for those cases.
    EXPECT_EQ(s.Load(1, 1, 1), c.loaded) << c.name;
    EXPECT_EQ(s->map.width, c.width) << c.name;
    EXPECT_EQ(s->map.height, c.height) << c.name;
    EXPECT_EQ(s->placedObjectCount, c.placed) << c.name;
    EXPECT_EQ(s->secretCount, c.secrets) << c.name;
    EXPECT_EQ(s->blockCount, c.blocks) << c.name;
    EXPECT_EQ(s->checkpointCount, c.checkpoints) << c.name;
    if (c.check) c.check(*s.stage);
  }
}

// A 5 x 4 map loaded after a 30 x 20 one keeps the same grid buffer. A 40 x 20 map needs more than
// the 600 tiles that buffer holds, and all 800 still load.
TEST(StageFileTest, GridIsReusedWhenBigEnough) {
  TestStage s;
  kit::SetDataDirectory(WriteStage11("grid_big", Grid(30, 20)));
  ASSERT_TRUE(s.Load(1, 1, 1));
  const int* big = s->map.grid;
  kit::SetDataDirectory(WriteStage11("grid_small", Grid(5, 4)));
  ASSERT_TRUE(s.Load(1, 1, 1));
  EXPECT_EQ(s->map.grid, big);
  kit::SetDataDirectory(WriteStage11("grid_bigger", Grid(40, 20)));
  ASSERT_TRUE(s.Load(1, 1, 1));
  EXPECT_EQ(s->map.width * s->map.height, 800);
}

TEST(StageAssetsTest, TablesSkipCommentsAndRowsOutsideTheTables) {
  kit::SetDataDirectory(FixtureData());
  auto stage = std::make_unique<StageContext>();
  LoadStageAssets(stage.get());
  const StageContext& s = *stage;

  const ImageInfo& enemy9 = s.enemyTypes[9];
  EXPECT_EQ(enemy9.id, 9);
  EXPECT_EQ(enemy9.radius, 16);
  EXPECT_EQ(enemy9.boxTop, -20);
  EXPECT_EQ(enemy9.weight, 5);
  EXPECT_EQ(s.enemyTypeValue[0], 3);
  // A short row keeps the previous row's later columns.
  EXPECT_EQ(s.enemyTypes[12].radius, 20);
  EXPECT_EQ(s.enemyTypes[12].boxBottom, 20);
  EXPECT_EQ(s.enemyTypes[12].weight, 5);
  // Row 69 is outside the table, so enemy type 69 keeps id 0.
  EXPECT_EQ(s.enemyTypes[69].id, 0);

  EXPECT_EQ(s.objectTypes[49].boxRight, 8);
  EXPECT_EQ(s.objectTypes[0].boxLeft, -16);
  EXPECT_EQ(s.objectTypes[0].id, 0);

  // Tile kind 1 comes from the table with its own top and bottom values. Kind 49 has top 0.
  EXPECT_EQ(s.map.tileKinds[1].top, 3);
  EXPECT_EQ(s.map.tileKinds[1].bottom, 0);
  EXPECT_EQ(s.map.tileKinds[49].top, 0);

  // Boss sets: set 1 empty, set 3 longer than its room, and set 4 still found after it.
  EXPECT_EQ(s.bossImages[1][0].boxTop, -20);
  EXPECT_EQ(s.bossImages[1][0].id, 200);
  EXPECT_EQ(s.bossImages[1][1].id, 201);
  EXPECT_EQ(s.bossImages[2][9].boxLeft, 9);
  EXPECT_EQ(s.bossImages[2][9].id, 309);
  EXPECT_EQ(s.bossImages[3][0].boxRight, 7);
  EXPECT_EQ(s.bossImages[3][0].id, 400);

  // Bullets carry their table values whether or not the picture exists.
  EXPECT_EQ(s.bulletImages[26].radius, 128);
  EXPECT_EQ(s.bulletImages[73].extra, 5);
  EXPECT_EQ(s.bulletImages[0].weight, 3);
  EXPECT_EQ(s.bulletImages[25].weight, 0);
  EXPECT_EQ(s.playerImages[0].radius, 10);
}

TEST(StageAssetsTest, ListsEveryPictureTheTablesName) {
  kit::SetDataDirectory(FixtureData());
  // The list holds the picture files named by the tables' rows. Pictures for rows outside the
  // tables, or beyond a boss set's room, must not appear.
  const std::vector<std::string> names = StageAssetImagePaths();
  auto has = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
  for (const char* name :
       {"Image/Unit00.PNG", "Image/Unit12.PNG", "Image/boss2_1.PNG", "Image/boss3_9.PNG", "Image/boss4_0.PNG",
        "Image/Object49.png", "Image/map02.png", "Image/Bullet86.png", "Image/ef22.png", "Image/flag_4.png",
        "Image/commandgage1-10.png", "Image/animal07.png", "Image/player_action_fox3.png", "Image/number_9.png",
        "Image/bg_prolog.PNG", "Image/cleargate.png", "Image/font_stageclear.png"}) {
    EXPECT_TRUE(has(name)) << name;
  }
  for (const char* name : {"Image/Unit70.PNG", "Image/boss3_10.PNG", "Image/boss1_0.PNG", "Image/Object50.png",
                           "Image/map51.png", "Image/Bullet25.png", "Image/ef18.png"}) {
    EXPECT_FALSE(has(name)) << name;
  }
  // Four table files are listed.
  EXPECT_EQ(StageTablePaths().size(), 4u);
}

}  // namespace
