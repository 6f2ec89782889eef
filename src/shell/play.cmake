# The scenes around a stage being played: READY, play, pause, animal menu.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/play_scenes.cpp)
