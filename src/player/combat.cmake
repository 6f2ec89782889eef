# The combat pass: the heroine's side and the pick-ups, and the boss's side.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/combat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combat_boss.cpp)
