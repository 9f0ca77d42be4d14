#!/usr/bin/env bash
# The progress carried to another machine by hand: a player with half-done missions and
# a paid card box still shaking its lock (the game was killed) exports the save, imports
# it on a fresh data folder and plays on there with every key the same, the box granted
# once. Damaged, cut, edited, foreign and other-format texts are refused whole with the
# store left byte for byte as it was; a "no" at the question changes nothing.
source "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8

"$BIN" prefs set iDiaPoint int 1000 --data-dir "$DATA" >/dev/null
"$BIN" prefs set iAuto int 5 --data-dir "$DATA" >/dev/null
run_script missions <<'S' >/dev/null 2>&1
ntp off
frames 12
press btn_Auto
press Auto10
wait 15
quit
S
[ "$(pref daily_auto | jq -r .int)" -ge 1 ] || fail "no Auto use was counted for the day's missions"

# A box of ten cards paid for, the game killed while its lock shakes.
printf 'ntp off\nframes 5\npress btn_Inventory\nwait 0.5\npress Btn_Drawing_x10\nwait 900000\n' > "$WORK/draw.txt"
"$BIN" --headless --seed 7 --data-dir "$DATA" --scene GameScene --script "$WORK/draw.txt" >/dev/null 2>&1 &
game=$!
trap 'kill -9 "$game" 2>/dev/null || true; rm -rf "$WORK"' EXIT
for _ in $(seq 600); do
  pref Inventory_Box >/dev/null 2>&1 && break
  kill -0 "$game" 2>/dev/null || fail "the game ended before the box was drawn"
  sleep 0.1
done
kill -9 "$game"
wait "$game" 2>/dev/null || true
pref Inventory_Box >/dev/null || fail "no box was pending"

# Export: standard output and a dated file in exports/.
"$BIN" export - --data-dir "$DATA" > "$WORK/save.txt"
"$BIN" export --data-dir "$DATA" > "$WORK/export.log"
file="$(ls "$DATA"/exports/timberline-rush-*.trsave)"
[ "$(stat -c %a "$DATA/exports")" = 700 ] || fail "the exports folder is not the player's only"
grep -q "^TRSAVE1\." "$file" || fail "the export file is not an export: $(head -c 80 "$file")"
"$BIN" prefs dump --data-dir "$DATA" > "$WORK/before.json"

# On a fresh machine: the question answered "no" changes nothing, then --yes imports.
NEW="$WORK/new"
echo n | "$BIN" import "$WORK/save.txt" --data-dir "$NEW" > "$WORK/no.log" && fail "a 'no' imported"
grep -q "nothing was changed" "$WORK/no.log" || fail "the 'no' is not confirmed: $(cat "$WORK/no.log")"
"$BIN" import "$file" --yes --data-dir "$NEW" > "$WORK/import.log" || fail "the import failed: $(cat "$WORK/import.log")"
grep -q "axe level" "$WORK/import.log" || fail "the import does not show what it holds"
"$BIN" prefs dump --data-dir "$NEW" > "$WORK/after.json"
cmp -s "$WORK/before.json" "$WORK/after.json" || fail "the imported save differs: $(diff "$WORK/before.json" "$WORK/after.json" | head)"

# Playing on there: the box is granted once and the half-done missions stay.
box="$(pref Inventory_Box)"
ids="$(echo "$box" | sed -E 's/.*"string":"([^"]*)".*/\1/')"
missions="$(pref daily_auto)"
printf 'ntp off\nframes 10\nquit\n' > "$WORK/on.txt"
"$BIN" --headless --seed 7 --data-dir "$NEW" --scene GameScene --script "$WORK/on.txt" >/dev/null 2>&1
for id in ${ids//,/ }; do
  [ "$("$BIN" prefs get "InvItem$id" --data-dir "$NEW")" = '{"int":1}' ] || fail "card $id was not granted once after the import"
done
[ "$("$BIN" prefs get daily_auto --data-dir "$NEW")" = "$missions" ] || fail "the day's missions changed with the import"
[ "$("$BIN" prefs get iDiaPoint --data-dir "$NEW")" = '{"int":750}' ] || fail "the box's Sam came back"

# Refused whole: each bad text leaves the new folder's files byte for byte as they were.
sums() { (cd "$NEW" && sha256sum save.db* 2>/dev/null | sort); }
body="$(cut -d. -f2 "$WORK/save.txt")"
reseal() {  # reseal FORMAT JSON: a text with a correct check around JSON
  python3 - "$1" "$2" <<'P'
import base64, hashlib, sys
b = base64.b64encode(sys.argv[2].encode()).decode()
print("TRSAVE%s.%s.%s" % (sys.argv[1], b, hashlib.blake2b(b.encode(), digest_size=32).hexdigest()))
P
}
json="$(echo "$body" | base64 -d)"
head -c 300 "$WORK/save.txt" > "$WORK/cut.txt"
sed 's/^\(TRSAVE1\.....\)./\1Z/' "$WORK/save.txt" > "$WORK/letter.txt"
reseal 2 "$json" > "$WORK/format2.txt"
reseal 1 "$(echo "$json" | jq -c '.keys.iWeaponLevel = {"int": 99999}')" > "$WORK/edited.txt"
reseal 1 "$(echo "$json" | jq -c '.keys.iDiaPoint = {"string": "lots"}')" > "$WORK/kind.txt"
reseal 1 "$(echo "$json" | jq -c '.game = "another-game"')" > "$WORK/foreign.txt"
printf '30501:1:2:3\n' > "$WORK/cloud.txt"
before="$(sums)"
for bad in cut letter format2 edited kind foreign cloud; do
  if "$BIN" import "$WORK/$bad.txt" --yes --data-dir "$NEW" > "$WORK/$bad.log" 2>&1; then
    fail "the $bad text was imported"
  fi
  grep -q "refused.*nothing was changed" "$WORK/$bad.log" || fail "the $bad text is not refused by name: $(cat "$WORK/$bad.log")"
  [ "$(sums)" = "$before" ] || fail "the $bad text changed the store"
done
grep -q "iWeaponLevel" "$WORK/edited.log" || fail "the edited key is not named: $(cat "$WORK/edited.log")"
# The same from the lobby's settings: Export copies the text and writes a dated file,
# Import reads the clipboard, shows both and replaces the progress on Yes.
cat > "$WORK/lobby.txt" <<S
ntp off
until shown btn_Option
press btn_Option
frames 10
press btn_Save_Export
until shown Panel_Save_Info
frames 10
press btn_Save_Info_Ok
frames 10
press btn_Save_Import
until shown Panel_Save_Import
frames 10
dump ui $WORK/ask.json
press btn_Save_Import_Yes
until shown Panel_Save_Info
frames 10
dump ui $WORK/done.json
quit
S
LOBBY="$WORK/lobby"
"$BIN" --headless --seed 7 --data-dir "$LOBBY" --lang en --script "$WORK/lobby.txt" >/dev/null 2>&1 ||
  fail "the lobby's export and import did not run"
ls "$LOBBY"/exports/timberline-rush-*.trsave >/dev/null || fail "the lobby's export wrote no file"
jq -e '.. | objects | select(.name? == "lbSaveThis" and (.text | test("Axe level")))' "$WORK/ask.json" >/dev/null ||
  fail "the import question does not show the progress"
jq -e '.. | objects | select(.name? == "lbSaveInfo" and (.text | test("imported")))' "$WORK/done.json" >/dev/null ||
  fail "the lobby does not say the progress was imported"
echo "export and import: ok"
