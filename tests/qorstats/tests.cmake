# End-to-end cases of the qorstats command (a shell script run against the built program).
if(TARGET qorstats)
  add_test(NAME qorstats_cli COMMAND ${CMAKE_CURRENT_LIST_DIR}/cli-test.sh $<TARGET_FILE:qorstats>)
  set_tests_properties(qorstats_cli PROPERTIES LABELS "unit" TIMEOUT 300)
endif()
