# qorform on the example forms (always with --locale C, so the machine's locale does not matter):
# the listing, exit status 2 for a file that is no form, for a
# missing database and for a bad script line, and the demo script, which fails on any expect
# mismatch (exit status 1).
add_test(NAME qorform_lists_the_example COMMAND qorform --locale C ${CMAKE_CURRENT_SOURCE_DIR}/examples/hello.qfm)
set_tests_properties(qorform_lists_the_example PROPERTIES LABELS unit
  PASS_REGULAR_EXPRESSION "HelloForm: TComponent\n  Tag = 1\n  SayHello: TBasicAction\n    Tag = 42\n    OnExecute = SayHelloExecute\n")
add_test(NAME qorform_refuses_a_bad_file
  COMMAND sh -c "printf 'object X: TNope\\nend\\n' > qorform_bad.qfm; ./qorform --locale C qorform_bad.qfm; test $? -eq 2")
set_tests_properties(qorform_refuses_a_bad_file PROPERTIES LABELS unit)

set(QORFORM_EXAMPLES ${CMAKE_CURRENT_SOURCE_DIR}/examples)
add_test(NAME qorform_demo_script_meets_its_expectations
  COMMAND sh -c "rm -f qorform_demo.db && sqlite3 qorform_demo.db < '${QORFORM_EXAMPLES}/demo.sql' && ./qorform --locale C '${QORFORM_EXAMPLES}/products.qfm' --db qorform_demo.db --script '${QORFORM_EXAMPLES}/products.script' && test \"$(sqlite3 qorform_demo.db \"SELECT name || '|' || stock || '|' || ifnull(discount, 'NULL') FROM products WHERE id = 1\")\" = 'Iron anvil|15|NULL'")
set_tests_properties(qorform_demo_script_meets_its_expectations PROPERTIES LABELS sqlite
  FAIL_REGULAR_EXPRESSION "MISMATCH")
add_test(NAME qorform_refuses_a_missing_database
  COMMAND sh -c "./qorform --locale C '${QORFORM_EXAMPLES}/products.qfm' --db no-such.db --script /dev/null; test $? -eq 2")
set_tests_properties(qorform_refuses_a_missing_database PROPERTIES LABELS unit)
add_test(NAME qorform_refuses_a_bad_script_line
  COMMAND sh -c "rm -f qorform_bad_script.db && sqlite3 qorform_bad_script.db < '${QORFORM_EXAMPLES}/demo.sql' && printf 'focus NameEdit\\njump NameEdit\\n' > qorform_bad.script && ./qorform --locale C '${QORFORM_EXAMPLES}/products.qfm' --db qorform_bad_script.db --script qorform_bad.script; test $? -eq 2")
set_tests_properties(qorform_refuses_a_bad_script_line PROPERTIES LABELS unit)
add_test(NAME qorform_reports_an_expect_mismatch
  COMMAND sh -c "rm -f qorform_mismatch.db && sqlite3 qorform_mismatch.db < '${QORFORM_EXAMPLES}/demo.sql' && printf 'expect NameEdit Hammer\\nexpect StockEdit 12\\n' > qorform_mismatch.script && ./qorform --locale C '${QORFORM_EXAMPLES}/products.qfm' --db qorform_mismatch.db --script qorform_mismatch.script > qorform_mismatch.out; s=$?; cat qorform_mismatch.out; grep -q \"MISMATCH .*NameEdit: shows 'Anvil', expected 'Hammer'\" qorform_mismatch.out && ! grep -q StockEdit qorform_mismatch.out && test $s -eq 1")
set_tests_properties(qorform_reports_an_expect_mismatch PROPERTIES LABELS unit)
# The pop-ups demo: the real calculator and calendar forms driven by the script's keys and clicks,
# the calendar snapshot written (relative to the working folder) while it is open, and the amount
# and the due date in the database afterwards, the cancelled record untouched.
add_test(NAME qorform_popups_script_meets_its_expectations
  COMMAND sh -c "rm -rf qorform_popups && mkdir -p qorform_popups/build && cd qorform_popups && sqlite3 demo.db < '${QORFORM_EXAMPLES}/demo.sql' && ../qorform --locale C '${QORFORM_EXAMPLES}/popups.qfm' --db demo.db --script '${QORFORM_EXAMPLES}/popups.script' && test -s build/demo-calendar.png && test \"$(sqlite3 demo.db \"SELECT group_concat(id || '|' || ifnull(amount, 'NULL') || '|' || ifnull(due, 'NULL'), ',') FROM invoices\")\" = '1|140.0|2027-01-29,2|NULL|NULL'")
set_tests_properties(qorform_popups_script_meets_its_expectations PROPERTIES LABELS sqlite
  FAIL_REGULAR_EXPRESSION "MISMATCH")
# The command-line conventions, the dataset commands, the database and locale choices and the
# property listing (a shell script run against the built program).
add_test(NAME qorform_cli COMMAND ${CMAKE_CURRENT_LIST_DIR}/cli-test.sh $<TARGET_FILE:qorform> ${CMAKE_CURRENT_SOURCE_DIR}/examples)
set_tests_properties(qorform_cli PROPERTIES LABELS sqlite TIMEOUT 300)
# The combos family: a category, a month, a country and a supplier (a lookup into a second table)
# chosen through keys and the list reach the file; values the combos cannot show survive tabbing through until the user chooses.
add_test(NAME qorform_combos_script_meets_its_expectations
  COMMAND sh -c "rm -f qorform_combos.db && sqlite3 qorform_combos.db < '${QORFORM_EXAMPLES}/demo.sql' && ./qorform --locale C '${QORFORM_EXAMPLES}/combos.qfm' --db qorform_combos.db --script '${QORFORM_EXAMPLES}/combos.script' && test \"$(sqlite3 qorform_combos.db \"SELECT group_concat(v, ';') FROM (SELECT category || '|' || due || '|' || country || '|' || supplier AS v FROM orders ORDER BY id)\")\" = 'Books|6|DE|3;Garden|12|JP|3'")
set_tests_properties(qorform_combos_script_meets_its_expectations PROPERTIES LABELS sqlite
  FAIL_REGULAR_EXPRESSION "MISMATCH")

# The script runner itself (tests/qorform/*.cpp): pop-ups driven by the script, answers and
# snapshots, on forms built in the test. The runner's source is compiled into the test, and the
# snapshots are read back with Cairo.
if(TARGET test_qorform)
  target_sources(test_qorform PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/apps/qorform/ScriptRunner.cpp)
  target_link_libraries(test_qorform PRIVATE PkgConfig::QOR_CAIRO_PANGO)
endif()
