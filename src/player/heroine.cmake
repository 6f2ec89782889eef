# The heroine: movement, actions, solid-body push-out and drawing.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/heroine_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heroine_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heroine_move.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heroine_push.cpp)
