# The prologue, the two staff rolls, the two epilogues and the final results.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/prologue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/staff_roll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/staff_roll_credits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/staff_roll_demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ending_scenes.cpp)
