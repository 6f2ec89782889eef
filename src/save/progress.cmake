# World tables, achievements and secrets.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/achievement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_table.cpp)
