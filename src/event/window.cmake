# The message window and its speakers.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/message_window.cpp)
