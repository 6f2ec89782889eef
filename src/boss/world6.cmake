# World 6: the crow boss.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/boss_world6.cpp
)
