# The composites demo: qorform replays examples/composites.script on examples/composites.qfm
# against a fresh demo database; any expect mismatch fails, and the first parts row must hold
# what the keys stepped and typed, read back through sqlite3.
add_test(NAME qorform_composites_script_meets_its_expectations
  COMMAND sh -c "rm -f qorform_composites.db && sqlite3 qorform_composites.db < '${CMAKE_CURRENT_SOURCE_DIR}/examples/demo.sql' && ./qorform --locale C '${CMAKE_CURRENT_SOURCE_DIR}/examples/composites.qfm' --db qorform_composites.db --script '${CMAKE_CURRENT_SOURCE_DIR}/examples/composites.script' && test \"$(sqlite3 qorform_composites.db \"SELECT qty || '|' || weight || '|' || city || '|' || re || '|' || im || '|' || yr || '|' || mon FROM parts WHERE id = 1\")\" = '500|2.5|Bergen|3.0|5.0|2049|1'")
set_tests_properties(qorform_composites_script_meets_its_expectations PROPERTIES LABELS sqlite
  FAIL_REGULAR_EXPRESSION "MISMATCH")
