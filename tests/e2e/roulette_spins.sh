#!/usr/bin/env bash
# A new player opens the roulette from the chopping screen, spins with a ticket and
# collects the prize, spins again by watching a video and doubles that prize with a
# second video. A restart five minutes later shows two tickets, the next ticket's
# countdown and the video spin still resting, as they were. The panel is shot in
# English, Russian and Japanese.
source "$(dirname "$0")/lib.bash"
SHOTS="${ROULETTE_SHOTS:-$WORK}"
units() {  # units FILE: BBong + Auto + Helper in a prefs dump
  jq '[.iBBong.int // 0, .iAuto.int // 0, .iHelper.int // 0] | add' "$1"
}
count_of() {  # count_of FILE: the amount the result panel showed ("x10" -> 10)
  jq -r '.[] | select(.name == "lbRsult_Count") | .text' "$1" | tr -d 'x'
}

run_script first <<S
clock 2026-12-22T10:00:00
prefs set Lan_Code int 2
frames 30
shot $SHOTS/screen_en.png
dump prefs $WORK/before.json
press btn_Roulette
frames 12
shot $SHOTS/roulette_en.png
press Btn_Roll_Ticket
frames 45
shot $SHOTS/roulette_spinning_en.png
until shown goPnResult
frames 10
shot $SHOTS/roulette_result_en.png
dump ui $WORK/ticket_result.json
press btn_Roulette_Collect
frames 5
dump prefs $WORK/after_ticket.json
ad complete
press Btn_Roll_Roulette_Ad
frames 5
until shown goPnResult
frames 10
dump ui $WORK/ad_result.json
ad complete
press Btn_Roulette_Get_Ad
until hidden goPnResult
frames 10
shot $SHOTS/roulette_resting_en.png
dump prefs $WORK/after_ad.json
quit
S
first=$(count_of "$WORK/ticket_result.json")
second=$(count_of "$WORK/ad_result.json")
[ -n "$first" ] && [ -n "$second" ] || fail "the result panel showed no amount"
[ $(( $(units "$WORK/after_ticket.json") - $(units "$WORK/before.json") )) -eq "$first" ] ||
  fail "the ticket spin did not pay its $first units"
[ $(( $(units "$WORK/after_ad.json") - $(units "$WORK/after_ticket.json") )) -eq $(( 2 * second )) ] ||
  fail "the doubled video spin did not pay twice its $second units"
expect_pref Roulette_Ticket '{"int":2}'
pref Roulette_Pending_Type >/dev/null 2>&1 && fail "a paid prize is still written down"
pref Roulette_Ad_Delay >/dev/null || fail "the video spin's rest was not stored"
pref Roulette_Ticket_Delay >/dev/null || fail "the ticket period was not stored"

# Five minutes later: the same tickets, the next one in about 1:55, the video spin resting.
run_script restart <<S
clock 2026-12-22T10:05:00
frames 30
press btn_Roulette
frames 12
until text lbTicket_Count (2/3)
until shown lbTimer_Ad
dump ui $WORK/restart.json
shot $SHOTS/roulette_restart_en.png
quit
S
ticket_timer=$(jq -r '.[] | select(.name == "lbTimer_Ticket" and .active) | .text' "$WORK/restart.json")
ad_timer=$(jq -r '.[] | select(.name == "lbTimer_Ad" and .active) | .text' "$WORK/restart.json")
case "$ticket_timer" in 01:54:*|01:55:00) ;; *) fail "the next ticket shows \"$ticket_timer\", expected about 01:55:00" ;; esac
case "$ad_timer" in 04:*|05:*) ;; *) fail "the video spin's rest shows \"$ad_timer\", expected about 05:00" ;; esac
expect_pref Roulette_Ticket '{"int":2}'

for lang in 9:ru 3:ja; do
  code=${lang%%:*}; name=${lang##*:}
  run_script "lang_$name" <<S
prefs set Lan_Code int $code
quit
S
  run_script "shot_$name" <<S
clock 2026-12-22T10:06:00
frames 30
press btn_Roulette
frames 12
shot $SHOTS/roulette_$name.png
quit
S
done
echo "roulette spins: ok"
