#!/usr/bin/env bash
# Typing and the keyboard's focus ring in the real game: `type` commits text to the
# focused field as the keyboard does (a coupon redeemed end to end), Tab puts the ring
# on the top dialog's buttons and Space presses the one it is on, and `type` with no
# field focused stops the script.
source "$(dirname "$0")/lib.bash"

active() {
  python3 - "$1" "$2" <<'P'
import json, sys
name, dump = sys.argv[1], json.load(open(sys.argv[2]))
print("yes" if any(n["active"] for n in dump if n["path"].endswith(name)) else "no")
P
}

run_script typing <<S
scene GameScene
frames 5
press btn_coupon
frames 10
press coupon_input
type 나무꾼만만세
press btn_Coupon_OK
frames 10
dump prefs $WORK/after_coupon.json
press btn_Coupon_Info_OK
frames 10
press btn_Home
frames 10
key tab
dump ui $WORK/ring.json
key space
frames 10
dump ui $WORK/after_space.json
S

python3 - "$WORK/after_coupon.json" <<'P' || fail "the typed coupon was not redeemed"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["coupon_switch"]["string"].startswith("1"), d.get("coupon_switch")
P
[ "$(active FocusRing/Ring "$WORK/ring.json")" = yes ] || fail "Tab showed no focus ring"
[ "$(active Scene/HomePanel "$WORK/ring.json")" = yes ] || fail "the home panel did not open"
# The ring starts on the panel's top row (its close button): Space presses it.
[ "$(active Scene/HomePanel "$WORK/after_space.json")" = no ] || fail "Space did not press the focused close button"

set +e
run_script nothing_focused > "$WORK/err.txt" 2>&1 <<S
scene GameScene
frames 2
type 123
S
status=$?
set -e
[ "$status" = 2 ] || fail "type with no field focused ended with status $status, not 2"
grep -q "no input field" "$WORK/err.txt" || fail "the error does not say why: $(cat "$WORK/err.txt")"
echo "typing and focus: ok"
