# Enemies, their behaviour routines and the placed objects that spawn them.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/enemy.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/enemy_move.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/enemy_combat.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/enemy_pass.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/placed_object.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/behaviour_default.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/behaviour_shooters.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/behaviour_movers.cpp
)
