# Projectiles, beams, companions, directions and particles.
target_sources(tovela_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/beam_ops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/companion_ops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/direction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_ops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/projectile_ops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/projectile_pass.cpp
)
