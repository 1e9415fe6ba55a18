#!/usr/bin/env bash
# End-to-end cases of the qorform command: the conventions of --help, --version and '-', the
# exit statuses (0 ran, 1 an expect failed, 2 bad input with one line on standard error), the
# dataset commands of the script language, where the database comes from, the property listing,
# the locale choice and the form-file text output.
#
#   tests/qorform/cli-test.sh QORFORM EXAMPLES_DIR
set -uo pipefail
[ -n "${QORFORM_TRACE:-}" ] && set -x
export LC_ALL=C
QORFORM=$(realpath "${1:?usage: cli-test.sh QORFORM EXAMPLES_DIR}")
EXAMPLES=${2:?usage: cli-test.sh QORFORM EXAMPLES_DIR}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/qorform-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
FAILURES=0
fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }

# run CMD...: runs qorform, leaving $out, $err and $rc.
run() {
  out=$("$QORFORM" "$@" 2>"$WORK/err"); rc=$?
  err=$(cat "$WORK/err")
}

# expect_error NAME PATTERN CMD...: exit 2, exactly one line on stderr starting "qorform: " and
# matching PATTERN.
expect_error() {
  local name=$1 pattern=$2; shift 2
  run "$@"
  [ "$rc" -eq 2 ] || fail "$name: exit $rc, want 2"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$name: not one line on stderr: $err"
  [[ $err == "qorform: "* ]] || fail "$name: stderr does not name the program: $err"
  grep -Eq -- "$pattern" <<<"$err" || fail "$name: stderr '$err' does not match '$pattern'"
}

fresh_db() { rm -f "$1"; sqlite3 "$1" < "$EXAMPLES/demo.sql"; }
fresh_db "$WORK/demo.db"
FORM=$EXAMPLES/products.qfm

# -- --help, --version
run --help
[ "$rc" -eq 0 ] || fail "--help exits $rc"
[ -z "$err" ] || fail "--help writes to stderr: $err"
for word in "usage: qorform" "--db FILE" "--properties CLASS" "--locale NAME" "--write" "Exit status" \
            "Script language" "focus NAME" "expect NAME TEXT" "insert, append, delete"; do
  grep -qF -- "$word" <<<"$out" || fail "--help does not mention '$word'"
done
run --version
[ "$rc" -eq 0 ] && [[ $out =~ ^qorform\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$out' (exit $rc)"

# -- bad input: one line, exit 2
expect_error "no form file" "no form file" --locale C
expect_error "unknown option" "unknown option '--colour'.*--help" --colour red "$FORM"
expect_error "option without its value" "--db needs a value" "$FORM" --db
expect_error "a directory as form file" "is a directory" --locale C "$WORK"
expect_error "a form that does not parse" "Class TNope not found" --locale C - <<<$'object X: TNope\nend'
expect_error "missing --db file" "no-such.db: database file not found" --locale C "$FORM" --db "$WORK/no-such.db"
expect_error "the form's own database missing names --db" "does not exist \\(give the database file with --db FILE\\)" \
  --locale C "$FORM"
expect_error "both from standard input" "cannot both" --locale C - --script - </dev/null
# a name too long for the file system makes the standard library raise; it is still one line
expect_error "a standard-library error" "." --locale C "$FORM" --db "$(printf 'a%.0s' $(seq 5000))"

# -- strict key names in scripts
for key in F1x F99999999999 F0 F13 F012; do
  printf 'focus NameEdit\nkey %s\n' "$key" > "$WORK/key.script"
  expect_error "key $key" "unknown key '$key'" --locale C "$FORM" --db "$WORK/demo.db" --script "$WORK/key.script"
done
# -- held buttons and the script's clock: bad arguments are bad input
for line in 'wait 12x' 'wait' 'wait 9999999999' 'release' 'press NameEdit 5' 'press NameEdit a b'; do
  printf '%s\n' "$line" > "$WORK/hold.script"
  expect_error "$line" "" --locale C "$FORM" --db "$WORK/demo.db" --script "$WORK/hold.script"
done
printf 'focus NameEdit\nkey F2 F12 Ctrl+F1\nexpect NameEdit Anvil\n' > "$WORK/fkeys.script"
run --locale C "$FORM" --db "$WORK/demo.db" --script "$WORK/fkeys.script"
[ "$rc" -eq 0 ] || fail "F2, F12 and Ctrl+F1 are keys: exit $rc ($err) $out"

# -- a form and a script from standard input
run --locale C - < "$EXAMPLES/hello.qfm"
[ "$rc" -eq 0 ] && grep -q "SayHello: TBasicAction" <<<"$out" || fail "form from standard input: exit $rc $err"
run --locale C "$FORM" --db "$WORK/demo.db" --script - <<<'expect NameEdit Anvil'
[ "$rc" -eq 0 ] || fail "script from standard input: exit $rc $err $out"
run --locale C "$FORM" --db "$WORK/demo.db" --script - <<<'expect NameEdit Hammer'
[ "$rc" -eq 1 ] && grep -q "MISMATCH <stdin>:1: NameEdit" <<<"$out" || fail "a mismatch from standard input: exit $rc $out"

# -- insert, append, delete
fresh_db "$WORK/rows.db"
cat > "$WORK/rows.script" <<'S'
delete
expect NameEdit Feather duster
append
focus NameEdit
type Kettle
key Tab
type 4
post
last
expect NameEdit Kettle
first
insert
focus NameEdit
type Ladle
post
S
run --locale C "$FORM" --db "$WORK/rows.db" --script "$WORK/rows.script"
[ "$rc" -eq 0 ] || fail "insert/append/delete script: exit $rc ($err) $out"
rows=$(sqlite3 "$WORK/rows.db" "SELECT group_concat(name || ':' || ifnull(stock, '-'), ',') FROM (SELECT * FROM products ORDER BY id)")
[ "$rows" == "Feather duster:140,Rocket skates:3,Kettle:4,Ladle:-" ] || fail "rows after insert/append/delete: $rows"
printf 'delete now\n' > "$WORK/arg.script"
expect_error "a dataset command with an argument" "'delete' takes no argument" --locale C "$FORM" --db "$WORK/rows.db" --script "$WORK/arg.script"

# -- DatabaseName relative to the form file's folder, whatever the working directory
mkdir -p "$WORK/app" "$WORK/elsewhere"
cp "$FORM" "$WORK/app/products.qfm"
fresh_db "$WORK/app/demo.db"
(cd "$WORK/elsewhere" && "$QORFORM" --locale C ../app/products.qfm --script - <<<'expect NameEdit Anvil' >"$WORK/out" 2>&1)
rc=$?
[ "$rc" -eq 0 ] || fail "a database next to the form: exit $rc $(cat "$WORK/out")"

# -- --properties
run --properties TQORDbIntEdit
[ "$rc" -eq 0 ] || fail "--properties exits $rc ($err)"
grep -q "^TQORDbIntEdit < " <<<"$out" || fail "--properties does not start with the class chain: $out"
grep -qP '^ReadOnly\tBoolean\tFalse$' <<<"$out" || fail "--properties lacks 'ReadOnly<TAB>Boolean<TAB>False'"
grep -qP '^DataSource\tTDataSource\t-$' <<<"$out" || fail "--properties lacks 'DataSource<TAB>TDataSource<TAB>-'"
grep -qP '^Cursor\tTCursor\tcrDefault$' <<<"$out" || fail "--properties lacks the cursor identifier default"
grep -qP "^PasswordChar\tChar\t#0$" <<<"$out" || fail "--properties shows a control character default as #0"
expect_error "--properties of an unknown class" "Class TNope not found" --properties TNope

# -- locale: C by choice, an unknown --locale is bad input, an unknown environment one a warning
expect_error "unknown --locale" "Unknown locale \"xx_YY\"" --locale xx_YY "$EXAMPLES/hello.qfm"
out=$(LC_ALL=xx_YY "$QORFORM" "$EXAMPLES/hello.qfm" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] || fail "an unknown environment locale: exit $rc"
[ "$(wc -l < "$WORK/err")" -eq 1 ] && grep -q "qorform: warning: Unknown locale \"xx_YY\" (from LC_ALL)" "$WORK/err" ||
  fail "an unknown environment locale: stderr $(cat "$WORK/err")"
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  # the price shows with the German decimal comma
  run --locale de_DE.UTF-8 "$FORM" --db "$WORK/demo.db" --script - <<<'show PriceEdit'
  grep -q "PriceEdit: 129,99" <<<"$out" || fail "de_DE price: $out $err"
fi

# -- --write: form-file text that reads back to the same listing
run --locale C --write "$FORM" --db "$WORK/demo.db"
[ "$rc" -eq 0 ] && [[ $out == "object ProductsForm: TForm"* ]] || fail "--write: exit $rc, $out"
printf '%s\n' "$out" > "$WORK/written.qfm"
a=$("$QORFORM" --locale C "$FORM" --db "$WORK/demo.db")
b=$("$QORFORM" --locale C "$WORK/written.qfm" --db "$WORK/demo.db")
[ "$a" == "$b" ] || fail "the written form lists differently"

# -- answers and snapshots: a bad operand names its line; a snapshot is a PNG of the form's size at
# the --scale, written where the path says; a folder that does not exist is bad input
for line in 'answer calc 1,5' 'answer calc nan' 'answer calendar 2026-02-30' 'answer calendar 1.2.2026' 'answer clock 3'; do
  printf 'focus NameEdit\n%s\n' "$line" > "$WORK/answer.script"
  expect_error "$line" "answer.script:2: 'answer" --locale C "$FORM" --db "$WORK/demo.db" --script "$WORK/answer.script"
done
printf 'answer calc 12.5\nanswer calendar 2026-12-24\nanswer calc cancel\n' > "$WORK/answers.script"
run --locale C "$FORM" --db "$WORK/demo.db" --script "$WORK/answers.script"
[ "$rc" -eq 0 ] || fail "answers that no pop-up takes are fine: exit $rc ($err)"
# png_size FILE: "WIDTHxHEIGHT" from the PNG header
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
(cd "$WORK" && "$QORFORM" --locale C "$FORM" --db "$WORK/demo.db" --png "$WORK/after.png" --script - >/dev/null 2>&1 <<<'snapshot shot.png')
[ -f "$WORK/shot.png" ] || fail "snapshot shot.png is not written relative to the current folder"
[ "$(png_size "$WORK/shot.png")" == "$(png_size "$WORK/after.png")" ] ||
  fail "a snapshot without a pop-up is the form: $(png_size "$WORK/shot.png"), the form renders $(png_size "$WORK/after.png")"
printf 'snapshot %s\n' "$WORK/big.png" > "$WORK/big.script"
run --locale C "$FORM" --db "$WORK/demo.db" --script "$WORK/big.script" --scale 2
[ "$rc" -eq 0 ] || fail "a snapshot at --scale 2 without --png: exit $rc ($err)"
w1=$(png_size "$WORK/shot.png" | cut -dx -f1); w2=$(png_size "$WORK/big.png" | cut -dx -f1)
[ "$w2" -eq $((w1 * 2)) ] || fail "snapshot at --scale 2 is $w2 wide, the form at 1 is $w1"
printf 'snapshot %s/no-such-folder/x.png\n' "$WORK" > "$WORK/snap.script"
expect_error "snapshot into a missing folder" "snap.script:1: cannot write the snapshot" \
  --locale C "$FORM" --db "$WORK/demo.db" --script "$WORK/snap.script"
run --locale C "$FORM" --db "$WORK/demo.db" --scale 2
[ "$rc" -eq 2 ] || fail "--scale without --png or snapshots: exit $rc"

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES failure(s)"
  exit 1
fi
echo "all qorform cases passed"
