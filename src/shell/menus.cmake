# The title menu, difficulty question and settings screens; the world map,
# its menu, the animal menu and the records view.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/title_scenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_scenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_map_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records_view.cpp)
