# qorform on the notes form: a memo over a TEXT column and a rich edit over a BLOB, replayed by the
# memo script; the script fails on any expect mismatch, and the stored values are checked through
# a fresh connection (the CR LF of the first note kept, the typed Enter using it, the bold run kept).
set(QORMEMO_EXAMPLES ${CMAKE_CURRENT_SOURCE_DIR}/examples)
add_test(NAME qorform_memo_script_meets_its_expectations
  COMMAND sh -c "rm -f qorform_memo.db && sqlite3 qorform_memo.db < '${QORMEMO_EXAMPLES}/demo.sql' && ./qorform '${QORMEMO_EXAMPLES}/memo.qfm' --db qorform_memo.db --script '${QORMEMO_EXAMPLES}/memo.script' && test \"$(sqlite3 qorform_memo.db \"SELECT hex(body) FROM notes WHERE id = 1\")\" = \"$(printf 'Order more anvils.\\r\\nCheck the rocket skates.\\r\\nSharpen the chisels.' | od -An -tx1 | tr -d ' \\n' | tr a-f A-F)\" && sqlite3 qorform_memo.db \"SELECT CAST(rich AS TEXT) FROM notes WHERE id = 1\" | grep -q '\\\\b forge'")
set_tests_properties(qorform_memo_script_meets_its_expectations PROPERTIES LABELS sqlite
  FAIL_REGULAR_EXPRESSION "MISMATCH")
