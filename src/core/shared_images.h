// Handles of the pictures every scene shares, loaded once at start-up in
// eight batches (shell/shared_images.h). Arrays numbered like the files keep
// index 0 unused, so menu[11] is "Image/menu11.png".
#pragma once

#include "core/image_info.h"

struct SharedImages {
  // Batch 1: placeholder, title, menu plates and labels, maker's logo.
  int dummy;
  int title;
  int menu[18];  // menu1 normal plate, menu2 highlighted plate, the rest labels
  int makerLogo;
  // Batch 2: banners, 512 x 128 each (two 512 x 64 halves).
  int fontReady, fontGo, fontMiss, fontStageClear;
  // Batch 3: message window parts.
  int messageBox[6];      // 1..5
  int messageBoxName[5];  // 1..4
  int messageBalloon;
  // Batch 4: world-map backgrounds, one per world 1..8.
  int worldMapBg[9];
  // Batch 5: world-map routes, points and secret marks.
  int stageRoute, stageRouteVertical;
  int stagePoint, stagePointLight, stagePointWhite;
  int secretNotFound, secretFound;  // world-map icons
  int secretLabel;                  // records view: secret not found
  int secretItem;                   // records view: secret found
  // Batch 6: map marker, speaker portraits, prologue, fades.
  int playerMarker;
  int playerLarge, unit01, harry, nector, fueki, sality, muses, rei, mother, unit09, researcher, boss6, lastBoss, gang;
  int prologueBg;
  int messageIcon;
  int black, white;
  // Batch 7: digits, results, settings, animal menu, panels, difficulty
  // question, records view.
  int number[10];
  int scorePlate, scoreNext;
  int configBase;
  int animalChange, animalChangeCursor;
  int playInfoPanel;
  int scoreViewPanel, scoreViewContent;
  int normalPanel;
  int askEasy, askNormal, askHard;
  int askEasyNote, askNormalNote, askHardNote;
  int askNotice;
  int grade;
  int configCursor[5];                      // 1..4
  int scoreViewLeft[3], scoreViewRight[3];  // 1..2
  int scoreViewStar[4];                     // 1 not got, 2 got before, 3 got in this run
  // Batch 8: ranks, animal and equipment pictures, staff-roll pictures.
  int rank[4];                 // 0 S .. 3 C
  ImageInfo animalImages[14];  // by animal kind: 1..7 animals, 11..13 equipment
  int ending[7];               // 1..6
  int seaBg;
};

// The shared pictures, for the subsystems below the shell: the record the shell
// installed (the game record's, when the program starts), else one of invalid
// handles that draw nothing.
const SharedImages& TheSharedImages();
void InstallSharedImages(const SharedImages* images);
