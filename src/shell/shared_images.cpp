/*
 * Loads the shared pictures into GameRecord::images in eight numbered batches. Batch 1 has to come
 * first: it fills the whole SharedImages with -1 handles before loading, so running it after other
 * batches would wipe what they loaded. Each batch fills its own fields from files under the Image
 * folder. Batch 8 also loads the rank pictures and the animal and equipment pictures with their
 * sizes, and makes the screen-sized offscreen image.
 */
#include "shell/shared_images.h"

#include <cstdio>
#include <cstring>

#include "core/screen.h"
#include "platform/kit.h"
#include "shell/game_record.h"

namespace {

int Load(const char* name) {
  char path[128];
  // Every name is relative to the Image folder, and snprintf cuts off any path longer than 127
  // characters.
  std::snprintf(path, sizeof path, "Image/%s", name);
  return kit::LoadImage(path, 0);
}

// Loads "Image/<prefix><n><suffix>" for n = first..last into slots[n].
void LoadNumbered(int* slots, const char* prefix, int first, int last, const char* suffix) {
  // Slots are indexed by n itself, so menu fills menu[1..17] while index 0 keeps the -1 from batch
  // 1.
  for (int n = first; n <= last; ++n) {
    char name[96];
    std::snprintf(name, sizeof name, "%s%d%s", prefix, n, suffix);
    slots[n] = Load(name);
  }
}

// An animal or equipment picture with its size; the other numbers stay 0.
void LoadInfo(ImageInfo* info, const char* name) {
  *info = ImageInfo{};
  info->image = Load(name);
  // The size is read from the handle that was just stored.
  kit::GetImageSize(info->image, &info->width, &info->height);
}

void Batch1(SharedImages* im) {
  im->dummy = Load("dummy.png");
  im->title = Load("title.png");
  LoadNumbered(im->menu, "menu", 1, 17, ".png");
  im->makerLogo = Load("korvane-logo.png");
}

void Batch2(SharedImages* im) {
  im->fontReady = Load("font_ready.png");
  im->fontGo = Load("font_go.png");
  im->fontMiss = Load("font_miss.png");
  im->fontStageClear = Load("font_stageclear.png");
}

void Batch3(SharedImages* im) {
  LoadNumbered(im->messageBox, "messagebox_", 1, 5, ".png");
  LoadNumbered(im->messageBoxName, "messagebox_name_", 1, 4, ".png");
  im->messageBalloon = Load("messagebox_balloon.png");
}

void Batch4(SharedImages* im) { LoadNumbered(im->worldMapBg, "stageselect_bg_", 1, 8, ".PNG"); }

void Batch5(SharedImages* im) {
  im->stageRoute = Load("stage_route.png");
  im->stageRouteVertical = Load("stage_route_tate.png");
  im->stagePoint = Load("stage_point.png");
  im->stagePointLight = Load("stage_point_light.png");
  im->stagePointWhite = Load("stage_point_white.png");
  im->secretNotFound = Load("secret_bl.png");
  im->secretFound = Load("secret_gt.png");
  im->secretLabel = Load("secret_lbl.png");
  // secretItem gets its own handle for the same file that batch 6 loads as unit09.
  im->secretItem = Load("Unit09.PNG");
}

void Batch6(SharedImages* im) {
  im->playerMarker = Load("player_stand1.png");
  im->playerLarge = Load("player_large.png");
  im->unit01 = Load("Unit01.png");
  im->harry = Load("harry.png");
  im->nector = Load("nector.png");
  im->fueki = Load("fueki.png");
  im->sality = Load("sality.png");
  im->muses = Load("muses.png");
  im->rei = Load("rei.png");
  im->mother = Load("mother.png");
  im->unit09 = Load("Unit09.PNG");
  im->researcher = Load("researcher.png");
  im->boss6 = Load("boss6_0.png");
  im->lastBoss = Load("lastboss.png");
  im->gang = Load("gang.png");
  im->prologueBg = Load("bg_prolog.png");
  im->messageIcon = Load("message_icon.PNG");
  im->black = Load("Black.png");
  im->white = Load("white.png");
}

void Batch7(SharedImages* im) {
  // The digits fill number[0..9] starting at index 0, so DrawDigit can index directly by the digit
  // value.
  for (int n = 0; n < 10; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "Image/number_%d.png", n);
    im->number[n] = kit::LoadImage(path, 0);
  }
  im->scorePlate = Load("score_plate.png");
  im->scoreNext = Load("score_next.png");
  im->configBase = Load("menu_confing_base.png");
  im->animalChange = Load("menu_animalchange.png");
  im->playInfoPanel = Load("playinfo_panel.png");
  im->scoreViewPanel = Load("scoreview_panel.png");
  im->scoreViewContent = Load("scoreview_content.png");
  im->normalPanel = Load("normal_panel.png");
  im->askEasy = Load("askdif_easy.png");
  im->askNormal = Load("askdif_normal.png");
  im->askHard = Load("askdif_hard.png");
  im->askEasyNote = Load("askdif_easy_s.png");
  im->askNormalNote = Load("askdif_normal_s.png");
  im->askHardNote = Load("askdif_hard_s.png");
  im->askNotice = Load("askdif_notion.png");
  im->grade = Load("grade.png");
  LoadNumbered(im->configCursor, "menu_config_cursor", 1, 4, ".png");
  // Only entries 1 and 2 of the left and right arrows are loaded; the records header draws entry
  // 1.
  im->scoreViewLeft[1] = Load("scoreview_left1.png");
  im->scoreViewLeft[2] = Load("scoreview_left2.png");
  im->scoreViewRight[1] = Load("scoreview_right1.png");
  im->scoreViewRight[2] = Load("scoreview_right2.png");
  LoadNumbered(im->scoreViewStar, "scoreview_star", 1, 3, ".png");
  im->animalChangeCursor = Load("menu_animalchange_cursor.png");
}

void Batch8(GameRecord* game) {
  SharedImages* im = &game->images;
  im->rank[0] = Load("score_rank_s.png");
  im->rank[1] = Load("score_rank_a.png");
  im->rank[2] = Load("score_rank_b.png");
  im->rank[3] = Load("score_rank_c.png");
  for (int n = 1; n <= 3; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "equip%d.png", n);
    // The equipment pictures go to animalImages[11..13], separate from the animals in [1..7].
    LoadInfo(&im->animalImages[10 + n], name);
  }
  for (int n = 1; n <= 7; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "animal%02d.png", n);
    LoadInfo(&im->animalImages[n], name);
  }
  LoadNumbered(im->ending, "ending", 1, 6, ".png");
  im->seaBg = Load("bg_sea2-1.PNG");
  // The offscreen image exists only after batch 8 has run.
  game->offscreenImage = kit::MakeOffscreen(kScreenWidth, kScreenHeight, 0);
}

}  // namespace

void LoadSharedImageBatch(GameRecord* game, int batch) {
  SharedImages* im = &game->images;
  switch (batch) {
    case 1:
      // Every handle -1 (all bytes 0xFF) first, so the unnumbered entries of
      // the arrays are invalid handles rather than handle 0.
      std::memset(im, 0xFF, sizeof *im);
      Batch1(im);
      break;
    case 2: Batch2(im); break;
    case 3: Batch3(im); break;
    case 4: Batch4(im); break;
    case 5: Batch5(im); break;
    case 6: Batch6(im); break;
    case 7: Batch7(im); break;
    case 8: Batch8(game); break;
    // Numbers outside 1..8 load nothing.
    default: break;
  }
}
