#!/usr/bin/env bash
# End-to-end cases of the qorstats command: reports, routine results, and the one-line errors
# with exit status 2, over CSV files and (when sqlite3 is installed) an SQLite table.
#
#   tests/qorstats/cli-test.sh QORSTATS
set -uo pipefail
# The shells started below must not print locale warnings of the caller's environment into the
# captured output; the command itself does not read the C library's locale.
export LC_ALL=C
QORSTATS=${1:?usage: cli-test.sh QORSTATS}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/qorstats-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
FAILURES=0
TAB=$'\t'

fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }

# expect NAME EXPECTED_STDOUT CMD...: status 0, nothing on stderr, stdout exactly as given.
expect() {
  local name=$1 want=$2; shift 2
  local out err rc
  out=$("$QORSTATS" "$@" 2>"$WORK/err"); rc=$?
  err=$(cat "$WORK/err")
  [ "$rc" -eq 0 ] || { fail "$name: exit $rc ($err)"; return; }
  [ -z "$err" ] || fail "$name: unexpected stderr: $err"
  [ "$out" == "$want" ] || fail "$name: got"$'\n'"$out"$'\n'"want"$'\n'"$want"
}

# expect_line NAME LINE_NUMBER EXPECTED_LINE CMD...: status 0 and that line of stdout.
expect_line() {
  local name=$1 n=$2 want=$3; shift 3
  local out rc
  out=$("$QORSTATS" "$@" 2>/dev/null); rc=$?
  [ "$rc" -eq 0 ] || { fail "$name: exit $rc"; return; }
  local line
  line=$(printf '%s\n' "$out" | sed -n "${n}p")
  [ "$line" == "$want" ] || fail "$name: line $n is '$line', want '$want'"
}

# expect_error NAME PATTERN CMD...: status 2, stdout empty, exactly one stderr line matching PATTERN.
expect_error() {
  local name=$1 pattern=$2; shift 2
  local out rc lines
  out=$("$QORSTATS" "$@" 2>"$WORK/err"); rc=$?
  [ "$rc" -eq 2 ] || fail "$name: exit $rc, want 2"
  [ -z "$out" ] || fail "$name: unexpected stdout: $out"
  lines=$(wc -l < "$WORK/err")
  [ "$lines" -eq 1 ] || fail "$name: $lines lines on stderr: $(cat "$WORK/err")"
  grep -Eq -- "$pattern" "$WORK/err" || fail "$name: stderr '$(cat "$WORK/err")' does not match '$pattern'"
}

printf 'id,x,name,y\n1,1,"one, first",2\n2,2,two,4\n3,4,three,8.5\n4,,four,\n' > "$WORK/a.csv"
printf 'x\n1\n2\nabc\n' > "$WORK/bad.csv"
printf 'x\n5\n' > "$WORK/one.csv"

# -- reports
expect_line "desc counts nulls as zero" 1 "Number of values${TAB}4" desc --csv "$WORK/a.csv" --field x --null-as-zero
expect_line "desc skips nulls by default" 1 "Number of values${TAB}3" desc --csv "$WORK/a.csv" --field x
expect_line "desc skips nulls" 1 "Number of values${TAB}3" desc --csv "$WORK/a.csv" --field x --skip-nulls
expect_line "desc decimals" 7 "Mean${TAB}2.33" desc --csv "$WORK/a.csv" --field x --skip-nulls --decimals 2
expect_line "desc population" 10 "Variance${TAB}1.5556" desc --csv "$WORK/a.csv" --field x --skip-nulls --population
expect_line "linreg line" 7 "Regression line${TAB}Y = -0.1000 + 2.1286 * X" linreg --csv "$WORK/a.csv" --x x --y y --null-as-zero
expect_line "linreg line without the null record" 7 "Regression line${TAB}Y = -0.2500 + 2.1786 * X" linreg --csv "$WORK/a.csv" --x x --y y
expect_line "tmean region" 11 "Rejection region${TAB}t > 2.3534" tmean --csv "$WORK/a.csv" --field x --mean-pop 0 --alt greater --null-as-zero
expect_line "tmean region without the null record" 11 "Rejection region${TAB}t > 2.9200" tmean --csv "$WORK/a.csv" --field x --mean-pop 0 --alt greater
expect_line "chivar region" 10 "Rejection region${TAB}Chi^2 > 9.3484 and Chi^2 < 0.2158" chivar --csv "$WORK/a.csv" --field x --var-pop 1 --null-as-zero
desc_lines=$("$QORSTATS" desc --csv "$WORK/a.csv" --field x | wc -l)
[ "$desc_lines" -eq 17 ] || fail "desc prints $desc_lines lines, want 16 and the null count"

# -- routines, 17 significant digits
expect "QORMean over 1 2 4" "2.3333333333333335" routine QORMean --csv "$WORK/a.csv" --field x
expect "QORMean with nulls as zero" "1.75" routine QORMean --csv "$WORK/a.csv" --field x --null-as-zero
expect "SampleVarianceAndMean prints both" $'2.3333333333333335\n2.3333333333333335' \
  routine SampleVarianceAndMean --csv "$WORK/a.csv" --field x
expect "RootMeanSquare" "2.6457513110645907" routine RootMeanSquare --csv "$WORK/a.csv" --field x
expect "MeanDeviation" "1.1111111111111112" routine MeanDeviation --csv "$WORK/a.csv" --field x --mean 2.3333333333333335

# -- errors: one line on stderr, exit 2
expect_error "missing file" "cannot open CSV file" desc --csv "$WORK/none.csv" --field x
expect_error "missing field lists the columns" "no column 'nope' in '.*a.csv' \\(the columns are: id, x, name, y\\)" desc --csv "$WORK/a.csv" --field nope
expect_error "non-numeric cell names its row" "row 4, column 'x'" desc --csv "$WORK/bad.csv" --field x
expect_error "text column as a number" "row 2, column 'name'" routine QORMean --csv "$WORK/a.csv" --field name
expect_error "too few values" "two values" routine SampleVariance --csv "$WORK/one.csv" --field x
expect_error "kurtosis without its arguments" "needs --mean" routine GetSampleKurtosis --csv "$WORK/a.csv" --field x
expect_error "unknown routine" "unknown routine" routine Median --csv "$WORK/a.csv" --field x
expect_error "unknown command" "unknown command" summary --csv "$WORK/a.csv" --field x
expect_error "no source" "no source" desc --field x
expect_error "bad alternative" "--alt takes" tmean --csv "$WORK/a.csv" --field x --mean-pop 1 --alt sideways
expect_error "bad number" "--mean-pop takes a finite number" tmean --csv "$WORK/a.csv" --field x --mean-pop nan


# -- nulls: skipped by default and counted, --null-as-zero counts them as 0; "" and NA are null
expect_line "the report counts the skipped records" 17 "Nulls skipped${TAB}1" desc --csv "$WORK/a.csv" --field x
expect_line "the report counts the nulls taken as zero" 17 "Nulls counted as zero${TAB}1" desc --csv "$WORK/a.csv" --field x --null-as-zero
printf 'x,y\n1,2\nNA,4\n"",6\n 4 ,8\n5,\n' > "$WORK/holes.csv"
expect_line "NA and \"\" are null in a numeric column" 1 "Number of values${TAB}3" desc --csv "$WORK/holes.csv" --field x
expect_line "... and counted" 17 "Nulls skipped${TAB}2" desc --csv "$WORK/holes.csv" --field x
expect "a routine skips them too" "3.3333333333333335" routine QORMean --csv "$WORK/holes.csv" --field x
expect "a routine with nulls as zero" "2" routine QORMean --csv "$WORK/holes.csv" --field x --null-as-zero
expect_line "linreg skips a record with a null in either field" 1 "Number of values${TAB}2" linreg --csv "$WORK/holes.csv" --x x --y y

# -- delimiters: -t, --delimiter, a .tsv file by its extension, standard input
printf 'x\ty\n1\t2\n3\t4\n' > "$WORK/t.tsv"
expect "a .tsv file is tab-separated" "2" routine QORMean --csv "$WORK/t.tsv" --field x
printf 'x;y\n1;2\n3;4\n' > "$WORK/semi.txt"
expect "-t ;" "3" routine QORMean --csv "$WORK/semi.txt" --field y -t ';'
expect "--delimiter tab" "3" routine QORMean --csv "$WORK/t.tsv" --field y --delimiter tab
out=$(printf 'x\n1\n2\n6\n' | "$QORSTATS" routine QORMean --csv - --field x 2>&1)
[ "$out" == "3" ] || fail "--csv - reads standard input: $out"
expect_error "a bad delimiter" "--delimiter takes one" routine QORMean --csv "$WORK/t.tsv" --field x -t ab
expect_error "empty standard input" "standard input is empty" routine QORMean --csv - --field x </dev/null

# -- formats: stable keys, 17 significant digits
expect "json" '{"command": "routine", "field": "x", "routine": "QORMean", "result": 2.3333333333333335, "nulls_skipped": 1, "nulls_as_zero": 0}' \
  routine QORMean --csv "$WORK/a.csv" --field x --format json
expect "csv" $'command,field,routine,result,mean,nulls_skipped,nulls_as_zero\nroutine,x,SampleVarianceAndMean,2.3333333333333335,2.3333333333333335,1,0' \
  routine SampleVarianceAndMean --csv "$WORK/a.csv" --field x --format csv
desc_keys=$("$QORSTATS" desc --csv "$WORK/a.csv" --field x --format tsv | head -1)
[ "$desc_keys" == "command${TAB}field${TAB}count${TAB}max${TAB}min${TAB}range${TAB}sum${TAB}sum_of_squares${TAB}mean${TAB}mode${TAB}median${TAB}variance${TAB}stddev${TAB}kurtosis${TAB}skewness${TAB}q1${TAB}q3${TAB}iqr${TAB}nulls_skipped${TAB}nulls_as_zero" ] ||
  fail "desc tsv keys: $desc_keys"
desc_json=$("$QORSTATS" desc --csv "$WORK/a.csv" --field x --format json)
grep -qF '"mode": null' <<<"$desc_json" && grep -qF '"kurtosis": null' <<<"$desc_json" &&
  grep -qF '"stddev": 1.5275252316519468' <<<"$desc_json" || fail "desc json: $desc_json"
expect_error "a bad format" "--format takes text, tsv, csv or json" desc --csv "$WORK/a.csv" --field x --format xml

# -- every text report line is label, tab, value
for cmd in "desc --field x" "desc --field x --null-as-zero" "linreg --x x --y y" "tmean --field x --mean-pop 1" \
           "chivar --field x --var-pop 1" "desc --field x --decimals 0"; do
  # shellcheck disable=SC2086
  bad=$("$QORSTATS" $cmd --csv "$WORK/a.csv" | awk -F'\t' 'NF != 2 || $1 == "" || $2 == ""')
  [ -z "$bad" ] || fail "$cmd: lines that are not label<TAB>value: $bad"
done
bad=$("$QORSTATS" desc --csv "$WORK/one.csv" --field x | awk -F'\t' 'NF != 2')
[ -z "$bad" ] || fail "desc of one value: lines that are not label<TAB>value: $bad"

# -- errors name no internal class; a directory or an unreadable file has its own message
for args in "desc --csv $WORK/bad.csv --field x" "desc --csv $WORK/a.csv --field nope" \
            "routine QORMean --csv $WORK/a.csv --field name"; do
  # shellcheck disable=SC2086
  "$QORSTATS" $args 2>"$WORK/err" >/dev/null
  ! grep -Eq '\bT[A-Z][A-Za-z]+' "$WORK/err" || fail "$args: the error names an internal class: $(cat "$WORK/err")"
done
expect_error "a directory as CSV file" "'$WORK' is a directory, not a CSV file" desc --csv "$WORK" --field x
expect_error "a directory as database" "is a directory, not an SQLite database" desc --db "$WORK" --table m --field x
if [ "$(id -u)" -ne 0 ]; then
  printf 'x\n1\n' > "$WORK/locked.csv"; chmod 000 "$WORK/locked.csv"
  expect_error "an unreadable file" "cannot read CSV file .*Permission denied" desc --csv "$WORK/locked.csv" --field x
fi

# -- --help and --version
out=$("$QORSTATS" --help 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] && [ ! -s "$WORK/err" ] || fail "--help: exit $rc, stderr $(cat "$WORK/err")"
for word in desc linreg tmean chivar routine QORMean GetPopulationSkew PopulationStdDevAndMean --null-as-zero --delimiter --format "Exit status"; do
  grep -qF -- "$word" <<<"$out" || fail "--help does not mention $word"
done
out=$("$QORSTATS" desc --help); [ $? -eq 0 ] && grep -q "^usage:" <<<"$out" || fail "desc --help"
out=$("$QORSTATS" --version); [[ $out =~ ^qorstats\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version: $out"

# -- SQLite
if command -v sqlite3 >/dev/null; then
  sqlite3 "$WORK/a.db" "CREATE TABLE m (id INTEGER PRIMARY KEY, x REAL, name VARCHAR(20), y REAL);
    INSERT INTO m VALUES (1, 1, 'one', 2), (2, 2, 'two', 4), (3, 4, 'three', 8.5), (4, NULL, 'four', NULL);
    CREATE TABLE \"odd \"\"name\" (x REAL); INSERT INTO \"odd \"\"name\" VALUES (3), (4);"
  csv=$("$QORSTATS" desc --csv "$WORK/a.csv" --field x)
  db=$("$QORSTATS" desc --db "$WORK/a.db" --table m --field x)
  [ "$csv" == "$db" ] || fail "desc over SQLite differs from CSV:"$'\n'"$db"
  expect "routine over SQLite" "2.3333333333333335" routine QORMean --db "$WORK/a.db" --table m --field x
  expect "a table name that needs quoting" "3.5355339059327378" routine RootMeanSquare --db "$WORK/a.db" --table 'odd "name' --field x
  sqlite3 "$WORK/a.db" "CREATE TABLE \"n\"\"q\" (\"we\"\"ird\" REAL); INSERT INTO \"n\"\"q\" VALUES (1), (NULL), (3), (NULL);"
  expect_line "nulls counted in a table and column that need quoting" 1 "Number of values${TAB}2" desc --db "$WORK/a.db" --table 'n"q' --field 'we"ird'
  expect_error "missing database file" "." desc --db "$WORK/none.db" --table m --field x
  [ ! -e "$WORK/none.db" ] || fail "a missing database file was created"
  expect_error "missing table" "." desc --db "$WORK/a.db" --table nope --field x
  expect_error "table name with SQL in it" "." desc --db "$WORK/a.db" --table 'm; DROP TABLE m' --field x
  sqlite3 "$WORK/a.db" "SELECT count(*) FROM m" | grep -qx 4 || fail "table m was changed"
  sqlite3 "$WORK/a.db" "CREATE TABLE t (x REAL); INSERT INTO t VALUES (1), (2), ('abc');"
  expect_error "a stored text that is not a number names its record" "record 3, field 'x'" desc --db "$WORK/a.db" --table t --field x
fi

# -- progress: only on a terminal, only above a million rows (script(1) provides the terminal)
if command -v script >/dev/null; then
  awk 'BEGIN { print "x"; for (i = 0; i < 1000100; i++) print i % 977 }' > "$WORK/big.csv"
  tty_out=$(script -qfec "\"$QORSTATS\" desc --csv \"$WORK/big.csv\" --field x > /dev/null" /dev/null | tr '\r' '\n')
  printf '%s\n' "$tty_out" | grep -q "loading .*100%" || fail "no progress on a terminal for a large CSV: $tty_out"
  # the percentages only climb (they follow the parse), and the last one is 100
  printf '%s\n' "$tty_out" | grep -o '[0-9]*%' | tr -d '%' | awk 'NR > 1 && $1 < last { bad = 1 } { last = $1 }
    END { exit (bad || last != 100) }' || fail "progress does not climb to 100%: $tty_out"
  # exactly a million records (a million and one lines with the header) is not above a million
  awk 'BEGIN { print "x"; for (i = 0; i < 1000000; i++) print i % 977 }' > "$WORK/million.csv"
  tty_million=$(script -qfec "\"$QORSTATS\" desc --csv \"$WORK/million.csv\" --field x > /dev/null" /dev/null)
  [ -z "$tty_million" ] || fail "progress shown for exactly a million rows: $tty_million"
  tty_small=$(script -qfec "\"$QORSTATS\" desc --csv \"$WORK/a.csv\" --field x > /dev/null" /dev/null)
  [ -z "$tty_small" ] || fail "progress shown for a small CSV: $tty_small"
  "$QORSTATS" desc --csv "$WORK/big.csv" --field x 2>"$WORK/err" >/dev/null
  [ ! -s "$WORK/err" ] || fail "progress written to a standard error that is not a terminal"
fi

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES failure(s)"
  exit 1
fi
echo "all qorstats cases passed"
