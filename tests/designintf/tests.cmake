# Design packages the designer host tests load: a good one, one that needs it, one with a class named like the
# good one's, one built for
# another ABI and one without Register. They land in their own folder beside the test program.
set(QOR_TEST_PLUGIN_DIR ${CMAKE_CURRENT_BINARY_DIR}/test-plugins)
foreach(plugin good second dup bad_abi no_register)
  add_library(qor_test_${plugin} MODULE ${CMAKE_CURRENT_SOURCE_DIR}/tests/designintf/plugins/${plugin}.cc)
  target_link_libraries(qor_test_${plugin} PRIVATE qor_platform)
  set_target_properties(qor_test_${plugin} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${QOR_TEST_PLUGIN_DIR} PREFIX "")
  qor_target_options(qor_test_${plugin})
  add_dependencies(test_designintf qor_test_${plugin})
endforeach()
target_compile_definitions(test_designintf PRIVATE QOR_TEST_PLUGIN_DIR="${QOR_TEST_PLUGIN_DIR}")
