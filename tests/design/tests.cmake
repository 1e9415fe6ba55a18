# The design package tests load the real packages from the build tree.
target_compile_definitions(test_design PRIVATE QOR_DESIGN_PACKAGE_DIR="${QOR_DESIGN_PACKAGE_DIR}")
add_dependencies(test_design qorlib_dt qorlib_db_dt)
# qordesign end to end: a property set through its editor is written, a refused one leaves the file.
add_test(NAME qordesign_sets_and_refuses
  COMMAND sh -c "printf 'object Form1: TForm\\n  object Edit1: TQORDbIntEdit\\n  end\\nend\\n' > qordesign_form.qfm && cp qordesign_form.qfm qordesign_before.qfm && XDG_CONFIG_HOME=$PWD/qordesign-config ./qordesign set qordesign_form.qfm Edit1 Left 12 && grep -q 'Left = 12' qordesign_form.qfm && cp qordesign_form.qfm qordesign_before.qfm && ! XDG_CONFIG_HOME=$PWD/qordesign-config ./qordesign set qordesign_form.qfm Edit1 Left twelve 2> qordesign_err.txt && cmp qordesign_form.qfm qordesign_before.qfm && grep -q '^qordesign: ' qordesign_err.txt")
set_tests_properties(qordesign_sets_and_refuses PROPERTIES LABELS design)
