# qorform's PNG output: the products form rendered at scale 2 after its script (a PNG twice the
# form's size), and a refused scale factor (exit status 2).
set(QORFORM_EXAMPLES ${CMAKE_CURRENT_SOURCE_DIR}/examples)
add_test(NAME qorform_renders_a_form_to_png_after_its_script
  COMMAND sh -c "rm -f qorform_png.db qorform_png.png && sqlite3 qorform_png.db < '${QORFORM_EXAMPLES}/demo.sql' && ./qorform '${QORFORM_EXAMPLES}/products.qfm' --db qorform_png.db --script '${QORFORM_EXAMPLES}/products.script' --png qorform_png.png --scale 2 > /dev/null && test \"$(head -c 8 qorform_png.png | od -An -tx1 | tr -d ' ')\" = 89504e470d0a1a0a && test \"$(od -An -tu1 -j16 -N8 qorform_png.png | tr -s ' ')\" = ' 0 0 2 144 0 0 2 224'")
set_tests_properties(qorform_renders_a_form_to_png_after_its_script PROPERTIES LABELS render FAIL_REGULAR_EXPRESSION "MISMATCH")
add_test(NAME qorform_refuses_a_bad_scale
  COMMAND sh -c "./qorform '${QORFORM_EXAMPLES}/standard.qfm' --png x.png --scale 9; test $? -eq 2")
set_tests_properties(qorform_refuses_a_bad_scale PROPERTIES LABELS render)

# The leak suppressions cover system libraries only: a leak in our own code still fails a test
# run (sanitizer builds only, where the leak checker runs).
if(QOR_SANITIZE)
  add_test(NAME render_leak_in_our_code_still_fails
    COMMAND test_render --gtest_filter=LeakCanary.LeaksOnlyWhenAsked)
  set_tests_properties(render_leak_in_our_code_still_fails PROPERTIES LABELS render WILL_FAIL TRUE
    ENVIRONMENT "QOR_LEAK_CANARY=1;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0")
endif()
