#!/usr/bin/env bash
# An hour of game time at the top tree with the fever, Auto and the bird running,
# stat and axe purchases every minute and the panels opened and closed: the run must
# end cleanly (sanitizers watch it in CI) and the save must hold what was bought.
source "$(dirname "$0")/lib.bash"
{
  echo "prefs set iEnemyLevel float 30"
  echo "prefs set iBBong int 2000"
  echo "prefs set iAuto int 2000"
  echo "prefs set iHelper int 2000"
  echo "prefs set Point string 1000000000"
  echo "frames 12"
  for pair in "btn_BBong BBong300" "btn_Auto Auto300" "btn_Helper Helper3"; do
    set -- $pair
    echo "press $1"
    echo "press $2"
  done
  for ((minute = 0; minute < 60; minute++)); do
    echo "wait 60"
    echo "press btn_Item"
    [ $minute -lt 20 ] && echo "press btn_CreticalUp"
    [ $minute -lt 15 ] && echo "press btn_attack_speed_up"
    echo "press btn_MusCleUp"
    echo "press btn_HelperTimeUp"
    echo "press ItemPanel/btn_Exit"
    if ((minute % 10 == 0)); then
      echo "press btn_Store"
      echo "press btn_ax_Upgrade"
      echo "press ax_reward_panel/btn_Collect"
      echo "frames 12"
    fi
  done
  echo "quit"
} > "$WORK/hour.txt"
"$BIN" --headless --seed 11 --data-dir "$DATA" --scene GameScene --script "$WORK/hour.txt"

expect_pref critical_level '{"int":20}'
expect_pref asulevel '{"int":15}'
expect_pref muscleLevel '{"int":60}'
expect_pref htulevel '{"int":60}'
expect_pref iWeaponLevel '{"int":7}'
expect_pref iBBong '{"int":1985}'    # the 900 s fever costs 15 units
expect_pref BBong_count '{"int":1}'  # auto-use was off: the one run started by hand
expect_pref iAuto '{"int":1980}'     # one 300 s Auto run costs 20 units
echo "hour of play: ok"
