#!/usr/bin/env bash
# A new player taps the tree to level 3, collects both tree rewards, quits, starts
# again and finds points, Sam, level and gauge as they were.
source "$(dirname "$0")/lib.bash"

taps() { for ((i = 0; i < $1; i++)); do echo "tap 110 0"; done; }
{
  echo "frames 2"
  taps 1000
  echo "press enemy_reward_panel/btn_Collect"
  taps 2000
  echo "press enemy_reward_panel/btn_Collect"
  echo "dump prefs $WORK/first.json"
  echo "quit"
} > "$WORK/first.txt"
"$BIN" --headless --seed 7 --data-dir "$DATA" --scene GameScene --script "$WORK/first.txt"

expect_pref iEnemyLevel '{"float":3.0}'
expect_pref iDiaPoint '{"int":9}'   # 3 at the start + 3 for level 2 + 3 for level 3
points="$(pref Point)"
gauge="$(pref iHitCount)"
[ "$points" != '{"string":"0"}' ] || fail "no wood points were saved"

run_script second <<'S'
frames 1
quit
S
expect_pref iEnemyLevel '{"float":3.0}'
expect_pref iDiaPoint '{"int":9}'
expect_pref Point "$points"
expect_pref iHitCount "$gauge"
echo "chop and restart: ok (points $points, gauge $gauge)"
