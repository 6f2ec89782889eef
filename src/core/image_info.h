// A loaded picture of the stage with the numbers the data tables give it.
#pragma once

struct ImageInfo {
  int id;     // enemy type number; boss images 100 x set + index; else 0
  int image;  // kit image handle, -1 when the file was missing
  int width;
  int height;
  int radius;   // hit radius
  int weight;   // enemy weight class; bullets 3
  int boxLeft;  // collision box relative to the object's position
  int boxTop;
  int boxRight;
  int boxBottom;
  int extra;  // bullets: second column of the bullet table
};
