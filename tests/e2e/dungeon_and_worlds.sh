#!/usr/bin/env bash
# A player with axe level 60 opens the dungeon, enters with a ticket, throws axes for
# the whole minute, sees the result and comes back to find the points paid; with axe
# level 100 the Water world opens and stays chosen. When chronyd can serve on loopback
# the day's free tickets come from that network time; otherwise one ticket is seeded.
source "$(dirname "$0")/lib.bash"
SHOTS="${TR_E2E_SHOTS:-$WORK}"
mkdir -p "$SHOTS"

ntp_line="ntp off"
tickets=1
if [ -x /usr/sbin/chronyd ]; then
  # Two servers on loopback: the game takes a time only when two of them agree.
  port=$(( 20000 + RANDOM % 20000 ))
  chrony_pids=()
  for p in "$port" "$((port + 1))"; do
    mkdir -p "$WORK/chrony$p"
    cat > "$WORK/chrony$p/chrony.conf" <<C
port $p
bindaddress 127.0.0.1
allow 127.0.0.1
local stratum 10
cmdport 0
pidfile $WORK/chrony$p/chronyd.pid
driftfile $WORK/chrony$p/drift
C
    /usr/sbin/chronyd -x -d -f "$WORK/chrony$p/chrony.conf" > "$WORK/chrony$p/chronyd.log" 2>&1 &
    chrony_pids+=($!)
  done
  trap 'kill "${chrony_pids[@]}" 2>/dev/null; wait "${chrony_pids[@]}" 2>/dev/null; rm -rf "$WORK"' EXIT
  sleep 1
  if kill -0 "${chrony_pids[0]}" 2>/dev/null && kill -0 "${chrony_pids[1]}" 2>/dev/null; then
    ntp_line="ntp 127.0.0.1:$port,127.0.0.1:$((port + 1))"
    tickets=0
  else
    echo "dungeon e2e: chronyd could not start; one ticket is seeded instead"
  fi
fi

{
  echo "prefs set Security_Data int 1"
  echo "prefs set iWeaponLevel int 60"
  echo "prefs set Show_Weapon int 60"
  echo "prefs set Ticket_Count int $tickets"
  echo "$ntp_line"
  echo "frames 12"
  # With a network time the day's seven-day gift and attendance gift greet the player first.
  if [ "$ntp_line" != "ntp off" ]; then
    echo "press Pack7_Panel/btn_Exit"
    echo "frames 12"
    echo "press Attendance_Panel/btn_Exit"
    echo "frames 12"
  fi
  echo "press btn_Dungeon"
  echo "frames 12"
  echo "shot $SHOTS/dungeon_panel.png"
  echo "press Btn_Enter_Dungeon0"
  echo "frames 90"
  echo "shot $SHOTS/dungeon_start.png"
  echo "tap 0 -250"
  # A minute and a bit of throwing: a tap every tenth of a second.
  for i in $(seq 1 650); do
    echo "tap $(( (i % 7) * 60 - 300 )) -250"
    echo "frames 1"
    [ "$i" = 300 ] && echo "shot $SHOTS/dungeon_run.png"
  done
  echo "frames 30"
  echo "shot $SHOTS/dungeon_result.png"
  echo "press btn_Go_GameScene"
  echo "frames 60"
  echo "shot $SHOTS/dungeon_back.png"
  echo "quit"
} > "$WORK/dungeon.txt"
"$BIN" --headless --scene GameScene --seed 7 --data-dir "$DATA" --script "$WORK/dungeon.txt" || fail "the dungeon script stopped"

points="$(pref Point)"
case "$points" in
  *'"string":"0"'*|'') fail "no points were paid: $points" ;;
esac
[ "$(pref Ticket_Count)" = '{"int":'$(( tickets == 0 ? 1 : 0 ))'}' ] || fail "a ticket was not spent: $(pref Ticket_Count)"
if pref dungeon_reward_points >/dev/null 2>&1; then fail "the paid result is still pending"; fi

run_script worlds <<S
prefs set iWeaponLevel int 100
frames 12
press btn_Planet
frames 12
press Btn_Move_Scene_Fire
frames 6
shot $SHOTS/worlds_refused.png
press Btn_Move_Scene_Water
frames 30
shot $SHOTS/worlds_water.png
quit
S
expect_pref PlanetState '{"int":1}'
echo "dungeon and worlds: ok ($points)"
