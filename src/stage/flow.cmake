# Stage start and the stage frame.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/stage_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stage_start.cpp)
