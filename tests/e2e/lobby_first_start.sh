#!/usr/bin/env bash
# A new player on an English desktop: the boot picture, then the lobby in English;
# Japanese is picked and every text of the lobby changes; music is switched off and
# stays off in the chopping screen; the choice and the switch survive a restart.
source "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8 LANG=en_US.UTF-8 LC_MESSAGES=en_US.UTF-8
START_SCENE=BootScene run_script first <<S
frames 2
shot $WORK/boot.png
dump ui $WORK/boot.json
frames 70
dump ui $WORK/lobby_en.json
press btn_Language
press btn_ Japanese
press btn_Language_Ok
frames 5
dump ui $WORK/lobby_ja.json
press btn_Option
dump ui $WORK/option_ja.json
press btn_BGSound_Off
frames 2
dump audio $WORK/lobby_audio.json
back
frames 12
press btn_Start
frames 60
dump audio $WORK/game_audio.json
dump ui $WORK/game.json
quit
S
grep -q '"sprite": "inh_int_en"' "$WORK/boot.json" || fail "the boot picture is not the English one"
grep -q '"text": "Play"' "$WORK/lobby_en.json" || fail "the lobby did not start in English"
grep -q '"sprite": "title_bg_en"' "$WORK/lobby_en.json" || fail "the English title background is missing"
grep -q '"text": "スタート"' "$WORK/lobby_ja.json" || fail "the start button did not change to Japanese"
grep -q '"sprite": "title_bg_jn"' "$WORK/lobby_ja.json" || fail "the background did not change with the language"
grep -q '"sprite": "Logo_elseVersion"' "$WORK/lobby_ja.json" || fail "the logo is not the one for Japanese"
# No English caption is left on what shows: the lobby and the open option panel.
shown="$(jq -r '.[] | select(.active and .text != "") | .text' "$WORK/option_ja.json")"
for t in Settings Help Language Music "Sign in" "Cloud Save" "More Games" "Rate us" Community; do
  echo "$shown" | grep -qx "$t" && fail "an English text stayed after the switch: $t"
done
grep -q '"text": "設定"' "$WORK/option_ja.json" || fail "the option panel title is not Japanese"
grep -q '"music": false' "$WORK/lobby_audio.json" || fail "music still plays in the lobby after switching it off"
grep -q '"music": false' "$WORK/game_audio.json" || fail "music plays in the chopping screen though it was switched off"
grep -q '"path": "Scene/UImanager"' "$WORK/game.json" || fail "the chopping screen did not open from the lobby"
expect_pref Lan_Code '{"int":3}'
expect_pref Load_BG_State '{"int":1}'

# The next start opens the lobby in Japanese with the music off.
START_SCENE=BootScene run_script second <<S
frames 75
dump ui $WORK/second.json
dump audio $WORK/second_audio.json
quit
S
grep -q '"text": "スタート"' "$WORK/second.json" || fail "the language was not kept"
grep -q '"music": false' "$WORK/second_audio.json" || fail "the music switch was not kept"
echo "lobby first start: ok"
