#!/usr/bin/env bash
# The side modes entered by video, as a player meets them: a video that fails says so
# and lets the next pause open the pause menu; a watched video silences the music while
# it plays, counts once and enters the dungeon, then (in a second run) the tower.
source "$(dirname "$0")/lib.bash"

run_script dungeon <<S
prefs set Security_Data int 1
prefs set iWeaponLevel int 60
prefs set Ticket_Count int 2
ntp off
frames 5
ad fail
press btn_Dungeon
frames 5
press Btn_Enter_Dungeon_Ad0
frames 2
dump ui $WORK/failed.json
pause
frames 2
dump ui $WORK/paused.json
resume
press HomePanel/btn_Resume
frames 5
ad complete
press btn_Dungeon
frames 5
press Btn_Enter_Dungeon_Ad0
dump audio $WORK/dungeon_video.json
frames 90
dump ui $WORK/dungeon.json
dump prefs $WORK/dungeon_prefs.json
quit
S
grep -q 'No video is ready yet' "$WORK/failed.json" || fail "a failed dungeon video showed no toast"
jq -e '.[] | select(.path == "Scene/HomePanel") | .active' "$WORK/paused.json" > /dev/null ||
  fail "after the failed video a pause opened no pause menu"
grep -q '"music": false' "$WORK/dungeon_video.json" || fail "the music played during the dungeon video"
grep -q '"path": "Scene/Cs_Dungeon"' "$WORK/dungeon.json" || fail "the watched video did not enter the dungeon"
[ "$(jq -c '.ShowAd_count' "$WORK/dungeon_prefs.json")" = '{"int":1}' ] || fail "the dungeon video was not counted once"

run_script tower <<S
frames 5
ad complete
press btn_ToI
frames 20
press Stage49/Btn_Enter_Ad_Infinite
dump audio $WORK/tower_video.json
frames 2
dump prefs $WORK/tower_prefs.json
frames 90
dump ui $WORK/tower.json
quit
S
grep -q '"music": false' "$WORK/tower_video.json" || fail "the music played during the tower video"
[ "$(jq -c '.ShowAd_count' "$WORK/tower_prefs.json")" = '{"int":2}' ] || fail "the tower video was not counted"
grep -q '"path": "Scene/Cs_ToIScene"' "$WORK/tower.json" || fail "the watched video did not enter the tower"
echo "side mode videos: ok"
