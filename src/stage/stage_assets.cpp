// Start-up loading of the stage images and the type tables.
#include <cstdio>
#include <memory>

#include "platform/kit.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"

namespace {

// Every table file is read through a line buffer of this size, passed to kit::ReadDataLine.
constexpr int kTableLineSize = 256;

// StageTablePaths returns these four paths as well, so a table read here is also one that list
// names.
constexpr const char* kEnemyTablePath = "Stage/enemy.txt";
constexpr const char* kBossTablePath = "Stage/boss.txt";
constexpr const char* kObjectTablePath = "Stage/object.txt";
constexpr const char* kMapTablePath = "Stage/map.txt";

// Radius and extra value of each bullet picture; (0, 0) entries have no picture.
struct BulletSpec {
  int radius, extra;
};
// Indexed by bullet picture number. Only {0, 0} entries are skipped, so an entry such as 19, {0,
// -1}, still loads Image/Bullet19.png, while 25, {0, 0}, loads nothing.
constexpr BulletSpec kBulletSpecs[kBulletImageCount] = {
    {14, 1}, {30, 2}, {64, 5}, {40, 1}, {32, 1}, {64, 1}, {32, 1},  {10, 1}, {10, 1}, {10, 1},  // 0..9
    {10, 1}, {10, 1}, {32, 1}, {32, 1}, {16, 1}, {12, 1}, {16, 1},  {1, 1},  {1, 1},  {0, -1},  // 10..19
    {0, -1}, {0, -1}, {0, -1}, {16, 0}, {32, 0}, {0, 0},  {128, 0}, {32, 0}, {32, 0}, {0, -1},  // 20..29
    {16, 0}, {7, 0},  {7, 0},  {7, 0},  {7, 0},  {7, 0},  {7, 0},   {7, 0},  {1, 0},  {4, 1},   // 30..39
    {35, 0}, {32, 0}, {32, 0}, {32, 0}, {8, 0},  {0, 0},  {8, 0},   {0, 0},  {0, 0},  {0, 0},   // 40..49
    {0, 0},  {0, 0},  {0, 0},  {10, 0}, {0, 0},  {12, 0}, {0, 0},   {0, 0},  {0, 0},  {0, 0},   // 50..59
    {2, 0},  {2, 0},  {2, 0},  {2, 0},  {0, 0},  {0, 0},  {2, 0},   {0, 0},  {0, 0},  {0, 0},   // 60..69
    {4, 0},  {0, -1}, {0, -1}, {5, 5},  {10, 0}, {10, 0}, {0, 0},   {0, 0},  {0, 0},  {0, 0},   // 70..79
    {8, 0},  {8, 0},  {8, 0},  {8, 0},  {0, 0},  {0, 0},  {2, 0},   {0, 0},  {0, 0},  {0, 0},   // 80..89
    {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},   {0, 0},  {0, 0},  {0, 0},   // 90..99
};

// Each number is both the file number and the effectImages index, so the missing numbers leave
// their slots unloaded. The largest, 38, fits in kEffectImageCount (40).
constexpr int kEffectNumbers[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                  14, 15, 16, 17, 22, 30, 31, 32, 33, 34, 35, 36, 37, 38};

// Entry i goes into playerImages[i]. Player::poses and Player::info rely on this order, and index
// 0 later gets the hit radius.
constexpr const char* kPlayerImagePaths[kPlayerImageCount] = {
    "Image/player_stand1.png",      "Image/player_stand2.png",      "Image/player_stand3.png",
    "Image/player_stand4.png",      "Image/player_attack2.png",     "Image/player_jump1.png",
    "Image/player_run1.png",        "Image/player_knocback.png",    "Image/player_attack1.png",
    "Image/player_attack3.png",     "Image/player_attack4.png",     "Image/player_attack5.png",
    "Image/player_run2.png",        "Image/brush_effect1.png",      "Image/player_run3.png",
    "Image/player_run4.png",        "Image/player_action_bird.png", "Image/player_throw1.png",
    "Image/player_throw2.png",      "Image/player_throw3.png",      "Image/brush_effect2.png",
    "Image/brush_effect3.png",      "Image/brush_effect4.png",      "Image/brush_effect5.png",
    "Image/player_jump2.png",       "Image/player_dash.png",        "Image/player_action_fox1.png",
    "Image/player_action_fox2.png", "Image/player_action_fox3.png",
};

constexpr const char* kSpecialBackgroundPaths[kSpecialBackgroundCount] = {
    "Image/bg_sea2-1.PNG", "Image/bg_sea4-1.PNG", "Image/Black.png",     "Image/bg_shosai.PNG",
    "Image/BG04.PNG",      "Image/BG09.PNG",      "Image/bg_prolog.PNG",
};

// Loads pictures, or (when names is set) only lists the paths it would load.
struct Loader {
  // Null means load into the stage record. Non-null means listing mode: each path is appended in
  // call order and no kit call is made.
  std::vector<std::string>* names;

  bool Listing() const { return names != nullptr; }

  // The size is zeroed before GetImageSize, so a query that writes nothing leaves 0 rather than an
  // older size.
  void Load(ImageInfo* info, const char* path) const {
    if (Listing()) {
      names->push_back(path);
      return;
    }
    info->image = kit::LoadImage(path, 0);
    info->width = info->height = 0;
    kit::GetImageSize(info->image, &info->width, &info->height);
  }

  // Same as the ImageInfo overload, for the special background pictures of the map.
  void Load(MapImage* picture, const char* path) const {
    if (Listing()) {
      names->push_back(path);
      return;
    }
    picture->image = kit::LoadImage(path, 0);
    picture->width = picture->height = 0;
    kit::GetImageSize(picture->image, &picture->width, &picture->height);
  }

  // Only the handle is kept; these pictures are stored without a size.
  void LoadHandle(int* handle, const char* path) const {
    if (Listing()) {
      names->push_back(path);
      return;
    }
    *handle = kit::LoadImage(path, 0);
  }
};

// Table lines that carry no row: empty, starting with a line feed, or "//".
bool IsTableRow(const char* line) { return line[0] != '\0' && line[0] != '\n' && !(line[0] == '/' && line[1] == '/'); }

// Calls onRow for every row line of a table file; a missing file does nothing.
template <typename OnRow>
void ForEachTableRow(const char* path, OnRow&& onRow) {
  // A handle of 0 counts as a failed open.
  const int file = kit::OpenDataFile(path, 0);
  if (file == 0) return;
  char line[kTableLineSize];
  // A return of -1 ends the file.
  while (kit::ReadDataLine(line, kTableLineSize, file) != -1) {
    if (IsTableRow(line)) onRow(line);
  }
  kit::CloseDataFile(file);
}

// Columns a row cannot supply keep the previous row's values, hence the
// column arrays live across the rows of a file. Rows whose index lies outside
// the table are skipped.
void ReadEnemyTable(StageContext* stage, const Loader& loader) {
  // sscanf stops at the first column it cannot read, and the unread columns keep the previous
  // row's values. For example, a row "12,8" after a full row gives type 12 radius 8 and the
  // earlier box, value and weight.
  int c[8] = {};
  ForEachTableRow(kEnemyTablePath, [&](const char* line) {
    std::sscanf(line, "%d,%d,%d,%d,%d,%d,%d,%d\n", &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
    const int type = c[0];
    // The row is still parsed first, so even a skipped row updates the carried-over columns.
    if (type < 0 || type >= kEnemyTypeCount) return;
    ImageInfo& info = stage->enemyTypes[type];
    info.id = type;
    info.radius = c[1];
    info.boxLeft = c[2];
    info.boxTop = c[3];
    info.boxRight = c[4];
    info.boxBottom = c[5];
    stage->enemyTypeValue[type] = c[6];
    info.weight = c[7];
    char path[kTextBufferSize];
    // For example, type 5 loads Image/Unit05.PNG.
    FormatText(path, "Image/Unit%02d.PNG", type);
    loader.Load(&info, path);
  });
}

void ReadObjectTable(StageContext* stage, const Loader& loader) {
  int c[5] = {};
  ForEachTableRow(kObjectTablePath, [&](const char* line) {
    std::sscanf(line, "%d,%d,%d,%d,%d\n", &c[0], &c[1], &c[2], &c[3], &c[4]);
    const int type = c[0];
    if (type < 0 || type >= kObjectTypeCount) return;
    ImageInfo& info = stage->objectTypes[type];
    info.boxLeft = c[1];
    info.boxTop = c[2];
    info.boxRight = c[3];
    info.boxBottom = c[4];
    char path[kTextBufferSize];
    FormatText(path, "Image/Object%02d.png", type);
    loader.Load(&info, path);
  });
}

// Seven blocks, one per boss image set: a header row "file number, count",
// then one box line per image, read without skipping. After set 7 a further
// header starts set 1 again. Lines of images beyond a set's room are read and
// ignored, so the next header is still found.
void ReadBossTable(StageContext* stage, const Loader& loader) {
  // ForEachTableRow is not used here because the box lines that follow a header must be read raw,
  // one per image.
  const int file = kit::OpenDataFile(kBossTablePath, 0);
  if (file == 0) return;
  char line[kTableLineSize];
  int fileNumber = 0, count = 0;
  int box[4] = {};
  int set = 0;
  while (kit::ReadDataLine(line, kTableLineSize, file) != -1) {
    // Only header lines skip blanks and comments. A comment among a set's box lines is taken as a
    // box line.
    if (!IsTableRow(line)) continue;
    // If the header cannot be parsed, fileNumber and count keep the previous header's values.
    std::sscanf(line, "%d,%d\n", &fileNumber, &count);
    for (int i = 0; i < count; ++i) {
      // Images past the set's room get no slot. For example, in set index 2 (room 10) a count of
      // 12 loads images 0 to 9, and the lines of 10 and 11 are only consumed.
      ImageInfo* info = i < kBossSetRoom[set] ? &stage->bossImages[set][i] : nullptr;
      if (info != nullptr) {
        char path[kTextBufferSize];
        FormatText(path, "Image/boss%d_%d.PNG", fileNumber, i);
        loader.Load(info, path);
      }
      // If the file ends inside a block, the image just loaded keeps whatever box and id it had
      // before.
      if (kit::ReadDataLine(line, kTableLineSize, file) == -1) {
        kit::CloseDataFile(file);
        return;
      }
      std::sscanf(line, "%d,%d,%d,%d\n", &box[0], &box[1], &box[2], &box[3]);
      if (info != nullptr) {
        info->boxLeft = box[0];
        info->boxTop = box[1];
        info->boxRight = box[2];
        info->boxBottom = box[3];
        // For example, set index 2 and image 4 give id 304.
        info->id = 100 * (set + 1) + i;
      }
    }
    // After the seventh set the next header fills set index 0 again and overwrites it.
    set = (set + 1) % kBossSetCount;
  }
  kit::CloseDataFile(file);
}

// The special backgrounds go first, so in listing mode their paths come before the tile pictures.
void ReadTileKinds(StageMap* map, const Loader& loader) {
  for (int i = 0; i < kSpecialBackgroundCount; ++i)
    loader.Load(&map->specialBackgrounds[i], kSpecialBackgroundPaths[i]);
  int c[5] = {};
  ForEachTableRow(kMapTablePath, [&](const char* line) {
    std::sscanf(line, "%d,%d,%d,%d,%d\n", &c[0], &c[1], &c[2], &c[3], &c[4]);
    const int number = c[0];
    // Tile numbers are 1-based, matching the grid in ReadMap, where 0 is an empty tile. Number 1
    // fills tileKinds[0] from Image/map01.png.
    if (number < 1 || number > kTileKindCount) return;
    TileKind& kind = map->tileKinds[number - 1];
    kind.top = c[1];
    kind.left = c[2];
    kind.right = c[3];
    kind.bottom = c[4];
    char path[kTextBufferSize];
    FormatText(path, "Image/map%02d.png", number);
    loader.LoadHandle(&kind.image, path);
  });
  loader.LoadHandle(&map->clearGateImage, "Image/cleargate.png");
}

// In listing mode the loads run in the same order, so the list follows load order exactly.
void LoadAssets(StageContext* stage, const Loader& loader) {
  // Background handles kept by the stage loader belong to the kit session
  // these pictures are loaded into.
  if (!loader.Listing()) {
    for (int& handle : stage->map.bgHandles) handle = 0;
  }
  ReadEnemyTable(stage, loader);
  ReadBossTable(stage, loader);
  ReadObjectTable(stage, loader);

  char path[kTextBufferSize];
  for (int n = 0; n < kBulletImageCount; ++n) {
    const BulletSpec& bullet = kBulletSpecs[n];
    if (bullet.radius == 0 && bullet.extra == 0) continue;
    ImageInfo& info = stage->bulletImages[n];
    FormatText(path, "Image/Bullet%d.png", n);
    loader.Load(&info, path);
    info.radius = bullet.radius;
    info.extra = bullet.extra;
    // Every bullet picture gets weight 3, whatever its table entry.
    info.weight = 3;
  }
  for (int n : kEffectNumbers) {
    FormatText(path, "Image/ef%02d.png", n);
    // Stored at its own number, so effectImages[22] comes from Image/ef22.png.
    loader.Load(&stage->effectImages[n], path);
  }

  HudImages& hud = stage->hudImages;
  loader.Load(&hud.secretNotFound, "Image/secret_bl.png");
  loader.Load(&hud.secretFound, "Image/secret_gt.png");
  for (int i = 0; i < 4; ++i) {
    FormatText(path, "Image/flag_%d.png", i + 1);
    loader.Load(&stage->flagImages[i], path);
  }
  loader.Load(&hud.chainRing, "Image/chainring.png");
  // commandGauge[i] holds the fill for level i + 1, from Image/commandgage1-(i+1).png.
  for (int i = 0; i < 10; ++i) {
    FormatText(path, "Image/commandgage1-%d.png", i + 1);
    loader.Load(&hud.commandGauge[i], path);
  }
  for (int i = 0; i < 3; ++i) {
    FormatText(path, "Image/chainring_shine_%d.png", i + 1);
    loader.Load(&hud.ringShine[i], path);
  }
  loader.Load(&hud.lifeFrame, "Image/lifegage_frame.png");
  loader.Load(&hud.lifeBar, "Image/lifegage_bar.png");
  loader.Load(&hud.bossFrame, "Image/lifegage_boss_frame.png");
  loader.Load(&hud.bossLife, "Image/lifegage_boss_life.png");
  loader.Load(&hud.bossRage, "Image/lifegage_boss_rage.png");
  loader.Load(&hud.bossTemperCap, "Image/lifegage_boss_tempercap.png");
  loader.Load(&hud.overdrive, "Image/lifegage_overdrive.png");
  loader.Load(&hud.timePanel, "Image/time_panel.png");
  loader.Load(&hud.crossWide, "Image/cross_wide.png");
  for (int i = 0; i < 3; ++i) {
    FormatText(path, "Image/equip%d.png", i + 1);
    loader.Load(&hud.equip[i], path);
  }
  for (int i = 0; i < 7; ++i) {
    FormatText(path, "Image/animal%02d.png", i + 1);
    loader.Load(&hud.animal[i], path);
  }
  for (int i = 0; i < kPlayerImageCount; ++i) loader.Load(&stage->playerImages[i], kPlayerImagePaths[i]);
  // Only the first player picture has a radius, and it is used as the heroine's hit radius.
  stage->playerImages[0].radius = 10;
  loader.LoadHandle(&stage->goImage, "Image/font_go.png");
  loader.LoadHandle(&stage->missImage, "Image/font_miss.png");
  loader.LoadHandle(&stage->clearImage, "Image/font_stageclear.png");
  loader.Load(&stage->blackImage, "Image/Black.png");
  for (int i = 0; i < 10; ++i) {
    FormatText(path, "Image/number_%d.png", i);
    loader.LoadHandle(&stage->numberImages[i], path);
  }
  // Listing mode never creates the font, so a listing run leaves popupFont untouched.
  if (!loader.Listing()) stage->popupFont = kit::CreateFont("Arial", 24, 4, 1, -1, 2, 0, -1);
  // The map pictures load last, after every stage picture.
  ReadTileKinds(&stage->map, loader);
}

}  // namespace

// A null name list makes every Load call load into the game's own stage record.
void LoadStageAssets(StageContext* stage) { LoadAssets(stage, Loader{nullptr}); }

std::vector<std::string> StageTablePaths() {
  // These are only the table files; the image paths come from StageAssetImagePaths.
  return {kEnemyTablePath, kBossTablePath, kObjectTablePath, kMapTablePath};
}

std::vector<std::string> StageAssetImagePaths() {
  std::vector<std::string> names;
  // The tables are read into a scratch record: listing loads nothing and
  // leaves the game's own record alone.
  auto scratch = std::make_unique<StageContext>();
  // The tables are still read from disk, so the list depends on their rows: every valid enemy,
  // object, boss and tile row adds its picture path. A path can appear twice; Image/Black.png is
  // listed both as a special background and as blackImage.
  LoadAssets(scratch.get(), Loader{&names});
  return names;
}
