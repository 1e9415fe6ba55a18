# qorform on the other controls' example: the contacts script fails on any expect mismatch, and
# what it typed, ticked and chose is checked through sqlite3.
set(QOROTHERS_EXAMPLES ${CMAKE_CURRENT_SOURCE_DIR}/examples)
add_test(NAME qorform_others_script_meets_its_expectations
  COMMAND sh -c "rm -f qorform_others.db && sqlite3 qorform_others.db < '${QOROTHERS_EXAMPLES}/demo.sql' && ./qorform --locale C '${QOROTHERS_EXAMPLES}/others.qfm' --db qorform_others.db --script '${QOROTHERS_EXAMPLES}/others.script' && test \"$(sqlite3 qorform_others.db \"SELECT group_concat(ifnull(phone, 'NULL') || '|' || ifnull(active, 'NULL') || '|' || channel, ' ') FROM contacts\")\" = '6465550100|1|post 2125550199|NULL|tel'")
set_tests_properties(qorform_others_script_meets_its_expectations PROPERTIES LABELS sqlite
  FAIL_REGULAR_EXPRESSION "MISMATCH")
