#!/usr/bin/env bash
# A new player starts the game from the lobby late in the evening: day 1 of the
# attendance calendar pays 100 Sam and its panel opens. A restart the same evening
# pays nothing; a start after midnight pays day 2, once. Without network time no day
# is paid.
source "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8 LANG=en_US.UTF-8
start_game() {  # start_game NAME CLOCK [ntp]
  START_SCENE=BootScene run_script "$1" <<S
clock $2
${3:-ntp clock}
frames 75
press btn_Start
frames 60
shot $WORK/$1.png
dump ui $WORK/$1.json
quit
S
}
panel_open() { jq -e '.[] | select(.name == "Attendance_Panel" and .active)' "$WORK/$1.json" >/dev/null; }

start_game offline 2026-12-24T20:00:00 "ntp off"
panel_open offline && fail "the panel opened without network time"
expect_pref iDiaPoint '{"int":3}'

start_game first 2026-12-24T23:58:00
panel_open first || fail "the attendance panel did not open on the first day"
expect_pref iDiaPoint '{"int":103}'
expect_pref attendance '{"int":1}'

start_game again 2026-12-24T23:59:00
panel_open again && fail "the panel opened again the same day"
expect_pref iDiaPoint '{"int":103}'

start_game next 2026-12-25T00:01:00
panel_open next || fail "the next day's panel did not open"
expect_pref iDiaPoint '{"int":203}'
expect_pref attendance '{"int":2}'
jq -e '.[] | select(.name == "Day2Stamp" and .active)' "$WORK/next.json" >/dev/null || fail "day 2 is not stamped"

start_game next_again 2026-12-25T09:00:00
expect_pref iDiaPoint '{"int":203}'
echo "attendance next day: ok"
