# The PostgreSQL tests run against a real server that a CTest fixture starts in a temporary folder
# (Unix socket only) before them and stops after them, also when they fail or crash.
string(MD5 QOR_PG_HASH "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${QOR_PG_HASH}" 0 10 QOR_PG_HASH)
set(QOR_PG_DIR /tmp/qor-pg-${QOR_PG_HASH})
add_test(NAME postgres_server_start COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tests/postgres/pg-server.sh start ${QOR_PG_DIR})
add_test(NAME postgres_server_stop COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tests/postgres/pg-server.sh stop ${QOR_PG_DIR})
set_tests_properties(postgres_server_start PROPERTIES FIXTURES_SETUP pgserver LABELS postgres)
set_tests_properties(postgres_server_stop PROPERTIES FIXTURES_CLEANUP pgserver LABELS postgres)
set_tests_properties(postgres PROPERTIES FIXTURES_REQUIRED pgserver ENVIRONMENT "QOR_PG_SOCKET_DIR=${QOR_PG_DIR}")
target_compile_definitions(test_postgres PRIVATE QOR_PG_SERVER_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/tests/postgres/pg-server.sh")
# The programs over PostgreSQL: qorstats reads a table the server holds, and both programs refuse
# a connection string with a password in it.
set(QOR_PG_INFO "host=${QOR_PG_DIR} user=qor dbname=qortest")
add_test(NAME qorstats_reads_postgres
  COMMAND sh -c "psql -X -q -h ${QOR_PG_DIR} -U qor -d qortest -c 'DROP TABLE IF EXISTS sales; CREATE TABLE sales (id int PRIMARY KEY, amount float8); INSERT INTO sales SELECT g, g FROM generate_series(1, 100) g' && ./qorstats desc --pg '${QOR_PG_INFO}' --table sales --field amount --format tsv > qorstats_pg.out && cat qorstats_pg.out && awk -F '\t' 'NR == 2 { ok = ($3 == 100 && $9 == 50.5) } END { exit !ok }' qorstats_pg.out")
add_test(NAME postgres_programs_refuse_a_password
  COMMAND sh -c "./qorstats desc --pg 'host=/tmp password=x' --table t --field f 2> refuse.err; s1=$?; ./qorform --pg 'password=x' ${CMAKE_CURRENT_SOURCE_DIR}/examples/hello.qfm 2>> refuse.err; s2=$?; cat refuse.err; test $s1 -eq 2 && test $s2 -eq 2 && grep -q pgpass refuse.err")
set_tests_properties(qorstats_reads_postgres PROPERTIES FIXTURES_REQUIRED pgserver LABELS postgres)
set_tests_properties(postgres_programs_refuse_a_password PROPERTIES LABELS postgres)
