#!/usr/bin/env bash
# The phone-service lines of an automation script are taken by the platform (no
# "not available" notes), a bad argument stops the run naming its line, and a push
# file dropped in the data folder's inbox is read and filed away.
source "$(dirname "$0")/lib.bash"

out="$(run_script steer <<'S' 2>&1
ad complete
ad close
ad fail
purchase approve
purchase fail
signin ok
signin fail
push push-sender-0001 sam=100 wood=5
ntp 127.0.0.1:9,127.0.0.2:9
ntp off
frames 2
S
)" || fail "steering lines stopped the run: $out"
echo "$out" | grep -q "not available yet; ignored" && fail "a steering line was ignored: $out"

for bad in "ad maybe" "purchase" "signin later" "push" "push s novalue" "ntp host:99999"; do
  set +e
  msg="$(printf 'frames 1\n%s\n' "$bad" | run_script bad 2>&1)"
  rc=$?
  set -e
  [ $rc -eq 2 ] || fail "\"$bad\" exit status $rc"
  echo "$msg" | grep -q "bad.txt:2:" || fail "\"$bad\" message does not name line 2: $msg"
done

mkdir -p "$DATA/inbox"
printf '%s' '{"from": "push-sender-0001", "data": {"sam": "100"}}' > "$DATA/inbox/gift.json"
printf '%s' '{"from": ' > "$DATA/inbox/broken.json"
run_script inbox <<'S' 2>/dev/null
wait 3
S
[ -e "$DATA/inbox/done/gift.json" ] || fail "the push file was not read"
[ -e "$DATA/inbox/rejected/broken.json" ] || fail "the malformed push file was not set aside"
echo "platform steer: ok"
