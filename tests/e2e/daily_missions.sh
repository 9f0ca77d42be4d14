#!/usr/bin/env bash
# A new player's first evening: the login mission is done by starting, the Auto and
# Helper boosts are used three times each (their AUTO switches restart them), and the
# three rewards are collected from the mission panel, each once. A locked reward
# cannot be pressed; a restart the same evening keeps them collected. After midnight
# (by the network time) the missions start over. Screens in English, Russian and
# Japanese.
source "$(dirname "$0")/lib.bash"
SHOTS="${TR_E2E_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
export LC_ALL=C.UTF-8 LANG=en_US.UTF-8
# run_in LANG NAME: a script from stdin, in the language LANG.
run_in() {
  cat > "$WORK/$2.txt"
  "$BIN" --headless --seed 7 --data-dir "$DATA" --lang "$1" --scene GameScene --script "$WORK/$2.txt"
}
sam() { pref iDiaPoint | jq -r .int; }
active() { jq -e --arg n "$2" '.[] | select(.name == $n and .active)' "$WORK/$1.json" >/dev/null; }

run_in en play <<S
clock 2026-12-24T20:00:00
ntp clock
prefs set iAuto int 20
prefs set iHelper int 20
frames 12
press Pack7_Panel/btn_Exit
frames 12
press Attendance_Panel/btn_Exit
frames 6
press btn_Auto
press Auto10
press btn_Auto
press btn_Helper
press Helper1
press btn_Helper
wait 100
shot $SHOTS/daily_missions_play.png
quit
S
expect_pref daily_auto '{"int":3}'
expect_pref daily_helper '{"int":3}'
# More uses than the goals (the switches kept restarting them): the counters stop at 3.
[ "$(pref iAuto | jq -r .int)" -lt 17 ] || fail "Auto was used fewer than four times"
before="$(sam)"

# A locked reward lies under its blocker: the press does not reach it.
if run_in en locked > "$WORK/locked.out" 2>&1 <<S
clock 2026-12-24T20:05:00
ntp clock
frames 6
press btn_DailyMission
frames 12
press Btn_Reward_BBong
quit
S
then fail "the locked BBong reward could be pressed"; fi
grep -q "covered by" "$WORK/locked.out" || fail "the locked reward failed for another reason: $(cat "$WORK/locked.out")"

run_in en collect <<S
clock 2026-12-24T20:10:00
ntp clock
frames 6
press Pack7_Panel/btn_Exit  # the unclaimed seven-day gift greets every start
frames 6
press btn_DailyMission
frames 12
shot $SHOTS/daily_missions_en.png
press Btn_Reward_Login
frames 12
shot $SHOTS/daily_missions_reward_en.png
press DailyMission_Reward/btn_Reward_Ok
frames 6
press Btn_Reward_Auto
frames 6
press DailyMission_Reward/btn_Reward_Ok
frames 6
press Btn_Reward_Helper
frames 6
press DailyMission_Reward/btn_Reward_Ok
frames 6
dump ui $WORK/collect.json
quit
S
[ "$(sam)" = "$((before + 130))" ] || fail "Sam went from $before to $(sam), expected +130"
for m in login auto helper; do expect_pref "complete_daily_$m" '{"string":"True"}'; done
active collect goNew && fail "the new mark shows with nothing left to collect"

run_in ru again <<S
clock 2026-12-24T23:50:00
ntp clock
frames 6
press Pack7_Panel/btn_Exit  # the unclaimed seven-day gift greets every start
frames 6
press btn_DailyMission
frames 12
shot $SHOTS/daily_missions_ru.png
dump ui $WORK/again.json
quit
S
[ "$(sam)" = "$((before + 130))" ] || fail "a restart the same day changed Sam"
for i in 0 3 4; do active again "goComlpeteLabel$i" || fail "mission $i is not marked done after a restart"; done
active again Btn_Reward_Login && fail "the collected login reward shows its button again"

run_in ja next_day <<S
clock 2026-12-25T00:05:00
ntp clock
frames 12
press Pack7_Panel/btn_Exit
frames 12
press Attendance_Panel/btn_Exit
frames 6
press btn_DailyMission
frames 12
shot $SHOTS/daily_missions_ja.png
dump ui $WORK/next_day.json
quit
S
expect_pref daily_auto '{"int":0}'
expect_pref daily_helper '{"int":0}'
pref complete_daily_login >/dev/null 2>&1 && fail "yesterday's login reward is still marked collected"
active next_day goComlpeteLabel0 && fail "the login is marked done on a new day"
active next_day goNew || fail "the new day's login reward does not show the new mark"
echo "daily missions: ok"
