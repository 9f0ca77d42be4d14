#!/usr/bin/env bash
# A player with progress signs in from the lobby and saves to the cloud slot; the data
# folder is wiped except the slot's folder; the next start signs in, loads from the
# slot, enters the chopping screen and finds the progress back. A damaged slot is
# reported and loads nothing.
source "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8 LANG=en_US.UTF-8
run_script play <<'S'
prefs set iDiaPoint int 777
prefs set iWeaponLevel int 12
prefs set Point string 123456789
prefs set iEnemyLevel float 7
frames 30
quit
S
expect_pref iDiaPoint '{"int":777}'

START_SCENE=BootScene run_script save <<S
frames 75
press btn_Option
signin ok
press btn_Login
until text btn_Login/Label Sign out
back
frames 12
press btn_Save
press btn_Cloud_Save
frames 8
shot $WORK/confirm.png
press btn_Save_Ok
frames 4
shot $WORK/saving.png
until hidden Saving_Panel
dump ui $WORK/after_save.json
quit
S
slot="$DATA/saved_games/save_data.slot"
[ -s "$slot" ] || fail "no saved game in the slot folder"
head -c 7 "$slot" | grep -q TRSLOT1 || fail "the slot is not a saved game"
grep -a -q '"played_ms"' "$slot" || fail "the slot lacks its play time"
grep -a -q 'Saved Game at ' "$slot" || fail "the slot lacks its description"
grep -a -q 'PNG' "$slot" || fail "the slot lacks its cover picture"
[ "$(jq '[.[] | select(.name == "Saving_Panel" and .active)] | length' "$WORK/after_save.json")" = 0 ] ||
  fail "the saving panel stayed open"

# A new desktop: only the slot's folder is carried over.
find "$DATA" -mindepth 1 -maxdepth 1 ! -name saved_games -exec rm -rf {} +
[ -e "$DATA/save.db" ] && fail "the local save was not wiped"

START_SCENE=BootScene run_script load <<S
frames 75
press btn_Option
signin ok
press btn_Login
until text btn_Login/Label Sign out
back
frames 12
press btn_Save
press btn_Cloud_Load
frames 4
shot $WORK/loading.png
until hidden loading_Panel
back
frames 12
press btn_Start
frames 60
dump ui $WORK/game.json
quit
S
expect_pref iDiaPoint '{"int":777}'
expect_pref iWeaponLevel '{"int":12}'
expect_pref Point '{"string":"123456789"}'
expect_pref iEnemyLevel '{"float":7.0}'
jq -e '.[] | select(.name == "UiDiaPontLabelObj") | select(.text == "777")' "$WORK/game.json" >/dev/null ||
  fail "the chopping screen does not show the loaded Sam"

# A damaged slot: the load is refused and the store stays as it is.
before="$("$BIN" prefs dump --data-dir "$DATA")"
printf 'TRSLOT1\n{"description":"x"}\nbroken' > "$slot"
START_SCENE=BootScene run_script damaged <<S
frames 75
press btn_Option
signin ok
press btn_Login
until text btn_Login/Label Sign out
back
frames 12
press btn_Save
press btn_Cloud_Load
until hidden loading_Panel
dump ui $WORK/damaged.json
quit
S
jq -e '.[] | select(.name == "loading_Panel_reason") | select(.text | test("damaged"))' "$WORK/damaged.json" >/dev/null ||
  fail "the damaged slot was not reported"
after="$("$BIN" prefs dump --data-dir "$DATA")"
[ "$(echo "$before" | grep -v -E '"(Lan_Code|active_notice)"')" = "$(echo "$after" | grep -v -E '"(Lan_Code|active_notice)"')" ] ||
  fail "a damaged slot changed the store"
echo "cloud save and load: ok"
