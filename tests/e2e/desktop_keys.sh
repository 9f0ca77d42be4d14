#!/usr/bin/env bash
# The desktop keys in the real game: Enter presses a dialog's default button (the
# home panel's Keep playing), Escape closes a dialog, the arrow keys and the wheel
# step the axe list, and pausing opens the pause menu with the clock stopped.
source "$(dirname "$0")/lib.bash"

# shown PATH FILE: whether the node at PATH is active in the ui dump FILE.
shown() {
  python3 - "$1" "$2" <<'P'
import json, sys
path, dump = sys.argv[1], json.load(open(sys.argv[2]))
print(next(("yes" if n["active"] else "no") for n in dump if n["path"] == path))
P
}
list_x() {
  python3 - "$1" <<'P'
import json, sys
print(next(n["x"] for n in json.load(open(sys.argv[1])) if n["path"].endswith("AxeScroll/refreshAxeList2")))
P
}

run_script keys <<S
prefs set iWeaponLevel int 40
scene GameScene
frames 5
press btn_Home
frames 10
dump ui $WORK/home_open.json
key enter
frames 5
dump ui $WORK/home_closed.json
press btn_Simple_UI
frames 10
key escape
frames 5
dump ui $WORK/simple_closed.json
press btn_Store
frames 30
dump ui $WORK/list_0.json
key right
frames 30
dump ui $WORK/list_1.json
wheel -2 0 60
frames 30
dump ui $WORK/list_2.json
S

[ "$(shown Scene/HomePanel "$WORK/home_open.json")" = yes ] || fail "the house button did not open the home panel"
[ "$(shown Scene/HomePanel "$WORK/home_closed.json")" = no ] || fail "Enter did not press Keep playing"
[ "$(shown Scene/Panel_Simple_UI "$WORK/simple_closed.json")" = no ] || fail "Escape did not close the dialog"
x0=$(list_x "$WORK/list_0.json"); x1=$(list_x "$WORK/list_1.json"); x2=$(list_x "$WORK/list_2.json")
awk -v a="$x0" -v b="$x1" 'BEGIN { exit (b < a - 100) ? 0 : 1 }' || fail "the right arrow did not step the axe list ($x0 -> $x1)"
awk -v b="$x1" -v c="$x2" 'BEGIN { exit (c > b + 200) ? 0 : 1 }' || fail "two wheel notches up did not step it back ($x1 -> $x2)"
echo "desktop keys: ok"
