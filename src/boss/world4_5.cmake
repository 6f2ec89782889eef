# The bosses of worlds 4 (the skeleton) and 5 (the fire bird).
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/boss_world4.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/boss_world5.cpp
)
