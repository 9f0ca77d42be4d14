#!/usr/bin/env bash
# A new player's seven-day package: the first evening's start offers day 1 (50 helper
# birds), a restart the same evening offers nothing, the next morning offers day 2
# (20 BBong). The same day the player buys the thirty-day package through the store's
# confirmation and claims its 200 Sam; a second claim that day is covered. Screens in
# English, Russian and Japanese.
source "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8 LANG=en_US.UTF-8
SHOTS="${TR_E2E_SHOTS:-$WORK}"
play() {  # play NAME LANG <<script
  cat > "$WORK/$1.txt"
  "$BIN" --headless --seed 7 --lang "$2" --data-dir "$DATA" --scene GameScene --script "$WORK/$1.txt"
}
open_in() { jq -e --arg n "$2" '.[] | select(.name == $n and .active)' "$WORK/$1.json" >/dev/null; }

play day1 en <<S
clock 2026-12-24T20:00:00
ntp clock
frames 15
until shown Pack7Day1_BtnGet
shot $SHOTS/pack7-day1-en.png
press Pack7Day1_BtnGet
frames 10
shot $SHOTS/pack7-day1-claimed-en.png
dump ui $WORK/day1.json
quit
S
open_in day1 Pack7Day1_Claimed || fail "day 1 is not shown claimed"
expect_pref Complete_Pack7 '{"int":0}'
expect_pref iHelper '{"int":50}'
pref sysString_Pack7 >/dev/null || fail "the claim wrote no day mark"
if pref Pack7_pending >/dev/null 2>&1; then fail "a paid gift is still pending"; fi

play again ru <<S
clock 2026-12-24T23:30:00
ntp clock
frames 40
dump ui $WORK/again.json
press btn_Pack7
frames 10
shot $SHOTS/pack7-same-day-ru.png
dump ui $WORK/again-open.json
quit
S
open_in again Pack7_Panel && fail "the seven-day panel opened again the same day"
open_in again-open Pack7Day2_BtnGet && fail "day 2 is open on the day of day 1"
expect_pref Complete_Pack7 '{"int":0}'

play day2 ru <<S
clock 2026-12-25T09:00:00
ntp clock
frames 15
until shown Pack7Day2_BtnGet
shot $SHOTS/pack7-day2-ru.png
press Pack7Day2_BtnGet
frames 10
dump ui $WORK/day2.json
quit
S
expect_pref Complete_Pack7 '{"int":1}'
expect_pref iBBong '{"int":20}'
expect_pref iHelper '{"int":50}'

sam_before="$(pref iDiaPoint | jq .int)"
play pack30 ja <<S
clock 2026-12-25T12:00:00
ntp clock
frames 40
press btn_Pack30
frames 10
shot $SHOTS/pack30-offer-ja.png
press goBtn_Buy_Jp
until shown btn_Purchase_Accept
shot $SHOTS/pack30-confirm-ja.png
press btn_Purchase_Accept
until shown goBtn_Get_Jp
frames 10
shot $SHOTS/pack30-owned-ja.png
press goBtn_Get_Jp
frames 10
press btn_Pack30
frames 10
shot $SHOTS/pack30-claimed-ja.png
dump ui $WORK/pack30.json
quit
S
expect_pref Pack30Buy '{"int":1}'
expect_pref Pack30Once '{"int":1}'
pref Pack30Start >/dev/null || fail "the purchase stored no start day"
[ "$(pref iDiaPoint | jq .int)" = "$((sam_before + 200))" ] || fail "the claim did not pay 200 Sam once: $(pref iDiaPoint)"
open_in pack30 goBtnInactive || fail "today's claim is not covered"
jq -e '.[] | select(.name == "lbResidual" and .text == "D-30")' "$WORK/pack30.json" >/dev/null || fail "the days left are not D-30"
echo "packages on two days: ok"
