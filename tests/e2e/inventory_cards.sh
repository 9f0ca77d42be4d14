#!/usr/bin/env bash
# Item cards as a new player meets them: open the card screen, draw ten cards for 250
# Sam and have the game killed (SIGKILL) while the box is still shaking its lock. The
# next start grants the ten cards once, the Sam stay spent; then a card is drawn and
# collected, its first reward taken and the card chosen by its name.
source "$(dirname "$0")/lib.bash"

"$BIN" prefs set iDiaPoint int 1000 --data-dir "$DATA" >/dev/null

cat > "$WORK/draw.txt" <<'S'
frames 5
press btn_Inventory
wait 0.5
press Btn_Drawing_x10
wait 900000
S
"$BIN" --headless --seed 7 --data-dir "$DATA" --scene GameScene --script "$WORK/draw.txt" >/dev/null 2>&1 &
game=$!
trap 'kill -9 "$game" 2>/dev/null || true; rm -rf "$WORK"' EXIT
box=""
for _ in $(seq 600); do  # until the paid box is on disk (a minute at most)
  box="$(pref Inventory_Box 2>/dev/null || true)"
  [ -n "$box" ] && break
  kill -0 "$game" 2>/dev/null || fail "the game ended before the box was drawn"
  sleep 0.1
done
[ -n "$box" ] || fail "no box was written within a minute"
kill -9 "$game"
wait "$game" 2>/dev/null || true

expect_pref iDiaPoint '{"int":750}'
ids="$(echo "$box" | sed -E 's/.*"string":"([^"]*)".*/\1/')"
[ "$(echo "$ids" | tr ',' '\n' | sort -u | wc -l)" -eq 10 ] || fail "the box does not hold ten distinct cards: $box"
for id in ${ids//,/ }; do
  if got="$(pref "InvItem$id" 2>/dev/null)"; then fail "card $id was owned before the box closed: $got"; fi
done

# Twice: the first start grants the box, the second finds nothing more to grant.
for round in 1 2; do
  run_script "restart$round" <<'S' >/dev/null 2>&1
frames 10
quit
S
  expect_pref iDiaPoint '{"int":750}'
  for id in ${ids//,/ }; do expect_pref "InvItem$id" '{"int":1}'; done
  if got="$(pref Inventory_Box 2>/dev/null)"; then fail "the granted box is still recorded after start $round: $got"; fi
done

# A box played to its end, a first reward and a chosen card.
run_script play <<S >/dev/null 2>&1
frames 5
press btn_Inventory
wait 0.5
press Btn_Drawing_x1
wait 2
press Btn_Close
wait 0.5
press Btn_Sort
wait 0.3
dump prefs $WORK/after_draw.json
quit
S
expect_pref iDiaPoint '{"int":720}'
owned="$(python3 -c 'import json, re, sys
d = json.load(open(sys.argv[1]))
print(sum(1 for k, v in d.items() if re.fullmatch(r"InvItem-?[0-9]+", k) and v.get("int", 0) >= 1))' "$WORK/after_draw.json")"
[ "$owned" -ge 10 ] || fail "after the single draw only $owned cards are owned"
first="$(echo "$ids" | cut -d, -f1)"
sed "s|__CARD__|InvCard$first|g; s|__WORK__|$WORK|g" > "$WORK/reward.txt" <<'S'
frames 5
press btn_Inventory
wait 0.5
press Btn_Sort
wait 0.3
press __CARD__
wait 0.5
press Btn_First_Reward
wait 0.5
press __CARD__
wait 0.3
dump ui __WORK__/ui.json
quit
S
"$BIN" --headless --seed 7 --data-dir "$DATA" --scene GameScene --script "$WORK/reward.txt" >/dev/null 2>&1 ||
  fail "the first-reward script failed"
expect_pref "InvItem${first}Reward" '{"int":0}'
expect_pref iDiaPoint '{"int":725}'
python3 -c 'import json, sys
nodes = json.load(open(sys.argv[1]))
sys.exit(0 if any(n["path"].endswith(sys.argv[2] + "/Sprite_State") and n["active"] and n["sprite"] == "Inventory_Select"
                  for n in nodes) else 1)' "$WORK/ui.json" "InvCard$first" || fail "the chosen card InvCard$first does not show as selected"
echo "ok"
