#!/usr/bin/env bash
# Currencies never wrap: a player with Sam within 100 of the top of its 32-bit range
# takes attendance's 100 Sam, then two push gifts that each reach the top: every
# balance stays at the top (Sam used to wrap negative, and the next start read it as 0).
source "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8 LANG=en_US.UTF-8
top=2147483647
mkdir -p "$DATA/inbox"
START_SCENE=BootScene run_script day <<S 2>/dev/null
prefs set iDiaPoint int $((top - 50))
clock 2026-12-24T20:00:00
ntp clock
frames 75
press btn_Start
frames 60
quit
S
expect_pref attendance '{"int":1}'
expect_pref iDiaPoint "{\"int\":$top}"

printf '%s' '{"from": "push-sender-0001", "data": {"sam": "2147483647", "bbong": "2147483647"}}' > "$DATA/inbox/a.json"
printf '%s' '{"from": "push-sender-0001", "data": {"sam": "5", "bbong": "5"}}' > "$DATA/inbox/b.json"
run_script gift <<S 2>/dev/null
prefs set iBBong int 10
until file $DATA/inbox/done/b.json
frames 3
press message_panel/btn_ok
frames 3
quit
S
expect_pref iDiaPoint "{\"int\":$top}"
expect_pref iBBong "{\"int\":$top}"
echo "currency limits: ok"
