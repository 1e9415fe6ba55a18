# The design package tests load the real packages from the build tree.
target_compile_definitions(test_design PRIVATE QOR_DESIGN_PACKAGE_DIR="${QOR_DESIGN_PACKAGE_DIR}")
add_dependencies(test_design qorlib_dt qorlib_db_dt)
# qordesign end to end: a property set through its editor is written, a refused one leaves the file.
add_test(NAME qordesign_sets_and_refuses
  COMMAND sh -c "printf 'object Form1: TForm\\n  object Edit1: TQORDbIntEdit\\n  end\\nend\\n' > qordesign_form.qfm && cp qordesign_form.qfm qordesign_before.qfm && XDG_CONFIG_HOME=$PWD/qordesign-config ./qordesign set qordesign_form.qfm Edit1 Left 12 && grep -q 'Left = 12' qordesign_form.qfm && cp qordesign_form.qfm qordesign_before.qfm && ! XDG_CONFIG_HOME=$PWD/qordesign-config ./qordesign set qordesign_form.qfm Edit1 Left twelve 2> qordesign_err.txt && cmp qordesign_form.qfm qordesign_before.qfm && grep -q '^qordesign: ' qordesign_err.txt")
set_tests_properties(qordesign_sets_and_refuses PROPERTIES LABELS design)
# qordesign on examples/design.qfm: one property of each editor kind set through its editor (the
# calculator answered, a verb's dialog closed with OK), and the written form still runs in qorform.
add_test(NAME qordesign_edits_each_editor_kind
  COMMAND sh -c "set -e; export XDG_CONFIG_HOME=$PWD/qordesign-kinds; cp '${CMAKE_CURRENT_SOURCE_DIR}/examples/design.qfm' kinds.qfm; \
./qordesign edit kinds.qfm Ratio BoundUpper --answer 250; \
./qordesign set kinds.qfm Amount Value 12.34; \
./qordesign set kinds.qfm Price Value 1234.5678; \
./qordesign props kinds.qfm Zone | grep -q 'KeyName = .*TTZKeyNameProperty.*Europe/Berlin'; \
./qordesign set kinds.qfm Zone KeyName Europe/Berlin; \
./qordesign props kinds.qfm Trend | grep -q 'DataFieldX = .*TQORDataFieldProperty.*{month, revenue}'; \
./qordesign set kinds.qfm Trend DataFieldX month; \
./qordesign set kinds.qfm Plain CharCase ecUpperCase; \
./qordesign set kinds.qfm Plain Color clInfoBk; \
./qordesign set kinds.qfm Plain PasswordChar '*'; \
./qordesign set kinds.qfm Plain OnChange PlainChange; \
./qordesign set kinds.qfm Ratio DataSource SalesSource; \
./qordesign verb kinds.qfm Plain 0 --answer ok; \
cat kinds.qfm; \
grep -q 'BoundUpper = 250' kinds.qfm; grep -q 'Value = 1234' kinds.qfm; grep -q 'Value = 1234.5678' kinds.qfm; \
grep -q \"KeyName = 'Europe/Berlin'\" kinds.qfm; grep -q \"DataFieldX = 'month'\" kinds.qfm; \
grep -q 'CharCase = ecUpperCase' kinds.qfm; grep -q 'Color = clInfoBk' kinds.qfm; \
grep -q 'OnChange = PlainChange' kinds.qfm; grep -q 'DataSource = SalesSource' kinds.qfm; \
./qorform --locale C kinds.qfm > /dev/null")
set_tests_properties(qordesign_edits_each_editor_kind PROPERTIES LABELS design)
