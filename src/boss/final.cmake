# The final boss: both forms and the tethered arrow their archers share.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/boss_final_shared.cpp
  ${CMAKE_CURRENT_LIST_DIR}/boss_final_first.cpp
  ${CMAKE_CURRENT_LIST_DIR}/boss_final_second.cpp
  ${CMAKE_CURRENT_LIST_DIR}/boss_final_second_parts.cpp
)
