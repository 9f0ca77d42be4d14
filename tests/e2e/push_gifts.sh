#!/usr/bin/env bash
# Push gifts from outside the game's loops: a push file from the game's sender dropped in
# the inbox is shown and collected once; one from another sender and a malformed one
# pay nothing; a gift left waiting when the game ends shows again at the next start.
source "$(dirname "$0")/lib.bash"

mkdir -p "$DATA/inbox"
printf '%s' '{"from": "push-sender-0001", "data": {"sam": "40", "wood": "6000000000", "auto": "-9"}}' > "$DATA/inbox/a.json"
printf '%s' '{"from": "someone-else", "data": {"sam": "999999"}}' > "$DATA/inbox/b.json"
printf '%s' '{"from": "push-sender-0001", "data": ' > "$DATA/inbox/c.json"
run_script collect <<'S' 2>/dev/null
prefs set iDiaPoint int 0
wait 3
press message_panel/btn_ok
frames 2
S
expect_pref iDiaPoint '{"int":40}'
expect_pref iAuto '{"int":0}'
wood="$(pref Point | tr -dc 0-9)"
[ "$wood" -ge 6000000000 ] && [ "$wood" -lt 6000001000 ] || fail "the 64-bit wood gift was not paid once: $wood"
[ -e "$DATA/inbox/rejected/c.json" ] || fail "the malformed push file was not set aside"

# Left waiting: the game ends before OK, the next start shows it again and pays it once.
run_script leave <<'S' 2>/dev/null
push push-sender-0001 sam=7
frames 2
quit
S
run_script again <<'S' 2>/dev/null
frames 3
press message_panel/btn_ok
frames 2
S
expect_pref iDiaPoint '{"int":47}'
run_script once_more <<'S' 2>/dev/null
frames 3
S
expect_pref iDiaPoint '{"int":47}'
echo "push gifts: ok"
