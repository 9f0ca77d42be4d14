#!/usr/bin/env bash
# A bad script line stops the run with status 2 and names the line; the save
# inspector refuses bad arguments with status 2 and writes nothing.
source "$(dirname "$0")/lib.bash"

set +e
out="$(run_script bad <<'S' 2>&1
frames 2
jump 3 4
S
)"
rc=$?
set -e
[ $rc -eq 2 ] || fail "unknown command exit status $rc"
echo "$out" | grep -q "bad.txt:2: unknown command" || fail "message does not name line 2: $out"

set +e
run_script press <<'S' 2>/dev/null
press no_such_button
S
rc=$?
set -e
[ $rc -eq 2 ] || fail "a failed press exit status $rc"

set +e
out="$(timeout 20 "$BIN" --headless --data-dir "$WORK/fresh" 2>&1)"
rc=$?
set -e
[ $rc -eq 2 ] || fail "--headless without a script exit status $rc (124 = it ran on)"
echo "$out" | grep -q -- "--headless needs --script" || fail "no clear message for --headless alone: $out"

set +e
"$BIN" prefs set Point int notanumber --data-dir "$WORK/fresh" 2>/dev/null
rc=$?
set -e
[ $rc -eq 2 ] || fail "prefs set with a bad number exit status $rc"
[ ! -e "$WORK/fresh/save.db" ] || fail "a refused prefs set wrote a save"

run_script seed <<'S'
prefs set Probe int 41
prefs set Name string two words
S
expect_pref Probe '{"int":41}'
expect_pref Name '{"string":"two words"}'

# Once the chopping screen runs, its autosave would overwrite a value set from the
# script: the line is refused by name instead of being lost.
set +e
out="$(run_script late <<'S' 2>&1
frames 3
prefs set Probe int 42
S
)"
rc=$?
set -e
[ $rc -eq 2 ] || fail "a prefs set in the running game exit status $rc"
echo "$out" | grep -q "late.txt:2: prefs set while \"GameScene\" runs" || fail "no clear message for a late prefs set: $out"
expect_pref Probe '{"int":41}'
echo "script errors: ok"
