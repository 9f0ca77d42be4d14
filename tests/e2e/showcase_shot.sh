#!/usr/bin/env bash
# A headless run seeds the store, loads a scene, advances frames, writes a picture of
# it and dumps the store and the node tree as JSON.
source "$(dirname "$0")/lib.bash"
run_script shot <<S
prefs set Lan_Code int 3
scene Showcase
frames 2
shot $WORK/showcase.png
dump prefs $WORK/prefs.json
dump ui $WORK/ui.json
S
[ -s "$WORK/showcase.png" ] || fail "no screenshot written"
size=$(stat -c %s "$WORK/showcase.png")
[ "$size" -gt 100000 ] || fail "screenshot is suspiciously small ($size bytes)"
grep -q '"Lan_Code": {' "$WORK/prefs.json" || fail "the store dump lacks the seeded key: $(cat "$WORK/prefs.json")"
grep -q '"path": "Scene/Enemy"' "$WORK/ui.json" || fail "the node dump lacks the tree"
grep -q '"sprite": "p1_2"' "$WORK/ui.json" || fail "the node dump lacks the lumberjack's sprite"
echo "showcase shot: ok ($size bytes)"
