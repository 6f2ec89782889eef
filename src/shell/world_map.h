// The world map (scene 5): one picture per world with its stages as points
// joined by routes, the heroine's marker on the chosen point and a panel with
// the play mode and difficulty. Routes appear as stages are cleared; the
// secret routes to worlds 7 and 8 appear once they are open.
#pragma once

struct GameRecord;
struct SaveData;

// A route strip between two map positions: a horizontal band 8 pixels high
// (from y - 15 to y - 7) when the route is at most 45 degrees steep, else a
// vertical band 8 pixels wide (from x - 4 to x + 4), drawn 11 pixels higher.
void DrawRoute(float x1, float y1, float x2, float y2);
// The loaded world's map with point `selected` (0-based) chosen.
void DrawWorldMap(int selected);
int SceneWorldMap(GameRecord* game);

// The cursor move of one arrow key on the map: moves `cursor` within the
// loaded world or loads the neighbouring world (LoadWorld) as the routes
// allow. Returns true when the key counts (the cursor sound plays), even
// when nothing moved.
bool MoveOnWorldMap(int key, int* cursor, const SaveData* save);
