# The dates demo: qorform replays examples/dates.script on examples/dates.qfm against a fresh demo
# database; any expect mismatch fails, and the first diary row must hold what was typed, read back
# through sqlite3.
add_test(NAME qorform_dates_script_meets_its_expectations
  COMMAND sh -c "rm -f qorform_dates.db && sqlite3 qorform_dates.db < '${CMAKE_CURRENT_SOURCE_DIR}/examples/demo.sql' && ./qorform --locale C '${CMAKE_CURRENT_SOURCE_DIR}/examples/dates.qfm' --db qorform_dates.db --script '${CMAKE_CURRENT_SOURCE_DIR}/examples/dates.script' && test \"$(sqlite3 qorform_dates.db \"SELECT day || '|' || yr || '|' || opens || '|' || mon || '|' || dow || '|' || length || '|' || share || '|' || stamp FROM diary WHERE id = 1\")\" = '2024-02-29|2049|07:45:00|9|7|1.75|2/5|2024-03-01 06:05:00'")
set_tests_properties(qorform_dates_script_meets_its_expectations PROPERTIES LABELS sqlite
  FAIL_REGULAR_EXPRESSION "MISMATCH")
