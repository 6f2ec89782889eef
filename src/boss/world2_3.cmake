# The bosses of worlds 2 and 3.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/boss_world2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/boss_world3.cpp
)
