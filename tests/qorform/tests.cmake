# qorform on the example form: the listing, and exit status 2 for a file that is no form.
add_test(NAME qorform_lists_the_example COMMAND qorform ${CMAKE_CURRENT_SOURCE_DIR}/examples/hello.qfm)
set_tests_properties(qorform_lists_the_example PROPERTIES LABELS unit
  PASS_REGULAR_EXPRESSION "HelloForm: TComponent\n  Tag = 1\n  SayHello: TBasicAction\n    Tag = 42\n    OnExecute = SayHelloExecute\n")
add_test(NAME qorform_refuses_a_bad_file
  COMMAND sh -c "printf 'object X: TNope\\nend\\n' > qorform_bad.qfm; ./qorform qorform_bad.qfm; test $? -eq 2")
set_tests_properties(qorform_refuses_a_bad_file PROPERTIES LABELS unit)
