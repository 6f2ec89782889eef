# The boss framework, the boss table and the world-1 boss.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/boss_framework.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/boss_framework_pass.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/boss_framework_table.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/boss_framework_hazard.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/boss_world1.cpp
)
