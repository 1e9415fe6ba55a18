# The window tests talk to SDL directly (they push events into its queue and read the clipboard).
# ./run test runs CTest under Xvfb when no display is set; without one the window tests skip.
if(TARGET test_window)
  target_link_libraries(test_window PRIVATE PkgConfig::QOR_SDL2)
endif()
# Without a display qorform --window says so in one line and exits with 2.
add_test(NAME qorform_window_without_a_display
  COMMAND sh -c "out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ./qorform '${CMAKE_CURRENT_SOURCE_DIR}/examples/products.qfm' --window 2>&1); s=$?; echo \"$out\"; test $s -eq 2 && test \"$out\" = 'no display; use --png or --script'")
set_tests_properties(qorform_window_without_a_display PROPERTIES LABELS unit)
