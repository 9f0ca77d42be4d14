#!/usr/bin/env bash
# Push gifts are never lost: two gift files add up (40 + 7 Sam pay 47, not 7); gifts
# that arrive on the title screen are kept in the save, so quitting there loses nothing;
# and a gift kept once is paid once, even when its file is still in the inbox at the
# next start (the game stopped between keeping it and moving the file).
source "$(dirname "$0")/lib.bash"

mkdir -p "$DATA/inbox"
printf '%s' '{"from": "push-sender-0001", "data": {"sam": "40"}}' > "$DATA/inbox/a.json"
printf '%s' '{"from": "push-sender-0001", "data": {"sam": "7", "bbong": "2"}}' > "$DATA/inbox/b.json"
START_SCENE=LobbyScene run_script title <<S 2>/dev/null
until file $DATA/inbox/done/b.json
frames 3
quit
S
expect_pref push_gift_sam '{"int":47}'
expect_pref push_gift_bbong '{"int":2}'
# Kept, then moved out of the inbox. As if the game had stopped before the files moved,
# put them back as they were: the next start must not pay them again.
for f in a b; do
  [ -e "$DATA/inbox/done/$f.json" ] || fail "$f.json did not move to done once kept"
  mv "$DATA/inbox/done/$f.json" "$DATA/inbox/$f.json"
done
run_script collect <<S 2>/dev/null
prefs set iDiaPoint int 0
until file $DATA/inbox/done/b.json
frames 3
press message_panel/btn_ok
frames 2
S
expect_pref iDiaPoint '{"int":47}'
expect_pref iBBong '{"int":2}'
pref push_gift_sam >/dev/null 2>&1 && fail "the gift still waits after OK"
[ -e "$DATA/inbox/done/a.json" ] && [ ! -e "$DATA/inbox/a.json" ] || fail "a file kept before did not move to done"
echo "push gifts kept: ok"
