# Story events before and after stages, the secret event and the stage results.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/results.cpp
  ${CMAKE_CURRENT_LIST_DIR}/story_scenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/story_scenes_backdrop.cpp)
