# Event scripts and the text conversion of data-file text.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/event_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_script_text.cpp)
