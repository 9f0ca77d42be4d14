#!/usr/bin/env bash
# The crash table: every reward flow of the game, played by the real binary headless,
# is stopped by SIGKILL just before each of its file-changing calls in turn (the
# preloaded kill_shim counts them: write, pwrite, writev, fsync, fdatasync, ftruncate,
# rename on the data folder); the game is then started again and must hold every
# reward exactly once, or not at all with nothing spent.
#
#   crash_table.sh GAME SHIM [--sample | --all] [FLOW ...]
#
# --sample (the test suite) stops each flow at a few of its commits; --all (the
# default, scripts/crash-table) at every counted call. Each flow is a row below:
#   setup    script run once on a new data folder: the state before the flow
#            (default: a few frames, so the save holds every key)
#   action   script of the flow; counting starts at its line ARM (or at the start
#            when it has none: rewards paid by the start itself)
#   recover  script run after the stop (default: a second of play, then quit)
#   keys     the saved values of the reward, its cost and its done-marks
#   files    files of the data folder whose presence is part of the state (a push
#            gift's file in the inbox: not yet taken in)
#   expect   a jq test of the play without a stop ($b, $a: the keys before and after),
#            for a row whose reward the reference play could lose the same way each time
#   lost     keys that may alone show their value of after the flow, the rest showing
#            their value of before: a play the rules let a quit lose (the ticket of a
#            battle that was running)
# After each stop and restart, the keys must read as before the flow, as after it
# (played without a stop, then restarted), or as the lost mix. A flow in WAITING is
# known to fail until a fix made elsewhere lands: its failures are reported, not
# counted, and a pass is pointed out.
set -euo pipefail
GAME="$(realpath "$1")"
SHIM="$(realpath "$2")"
shift 2
MODE=all
ONLY=()
for a in "$@"; do
  case "$a" in
    --sample) MODE=sample ;;
    --all) MODE=all ;;
    *) ONLY+=("$a") ;;
  esac
done
JOBS="${CRASH_JOBS:-4}"
SAMPLE="${CRASH_SAMPLE:-4}"   # kill points a flow gets in --sample
# Flows known to fail until a fix made elsewhere lands (none now: the push gift, the
# attendance and the dungeon's free tickets commit their marks with what they gate).
WAITING=" "

SCRIPT="$(realpath "$0")"
if [ -z "${CRASH_ONE:-}${CRASH_PREPARE:-}" ]; then  # a row's or kill point's own run uses the table's folder
  WORK="$(mktemp -d)"
  trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"' EXIT
fi
export ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8
export XDG_CACHE_HOME="$WORK/cache" XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME/timberline-rush"
# No time server is asked: the rows steer the network time with the script's clock.
echo '{"time_server": "off"}' > "$XDG_CONFIG_HOME/timberline-rush/settings.json"

DAY1=2026-12-24T20:00:00
DAY2=2026-12-25T09:00:00

taps() { for ((i = 0; i < $1; i++)); do echo "tap $2 $3"; done; }

# --- The rows ---------------------------------------------------------------------------

row_purchase() {
  setup=""
  action="frames 12
ARM
press btn_Ad
frames 10
press shop_sam_3300/btn_buy
frames 3
press btn_Purchase_Accept
until text UiDiaPontLabelObj 503
frames 10
quit"
  keys="iDiaPoint total_purchase"
}

row_card_box() {
  setup="prefs set iDiaPoint int 1000
frames 3"
  action="frames 5
press btn_Inventory
wait 0.5
ARM
press Btn_Drawing_x10
wait 2
press Btn_Close
wait 0.5
quit"
  keys="iDiaPoint Inventory_Box $(seq -f 'InvItem%g' 1 166 | tr '\n' ' ')"
}

row_scratch_card() {
  setup="prefs set iDiaPoint int 1000
frames 3"
  action="frames 30
press btn_Scratch_Board
frames 10
press Card6/Btn_Scratch
wait 1
ARM
$(for y in 130 90 50 10 -30 -70 -110; do echo "drag -370 $y 90 $y 8"; done)
frames 3
$(for y in 130 90 50 10 -30 -70 -110; do echo "drag 180 $y 400 $y 6"; done)
frames 5
press goPnRewardBonus/btn_Collect
frames 3
press goPnScratch/btnExit
frames 3
quit"
  keys="iDiaPoint Scratch_Prize_Jackpot Scratch_Prize_Bonus"
}

row_scratch_card_closed() {
  # Closed with the back key halfway through the rub: the card pays what it decided.
  setup="prefs set iDiaPoint int 1000
frames 3"
  action="frames 30
press btn_Scratch_Board
frames 10
press Card4/Btn_Scratch
wait 1
ARM
drag -370 130 90 130 8
drag -370 90 90 90 8
frames 3
back
frames 10
quit"
  keys="iDiaPoint Scratch_Prize_Jackpot Scratch_Prize_Bonus"
  expect='$a[0].int > $b[0].int - 50'  # the price of 50 taken, and at least the bonus paid
}

row_roulette() {
  setup=""
  action="frames 30
press btn_Roulette
frames 12
ARM
press Btn_Roll_Ticket
until shown goPnResult
frames 10
press btn_Roulette_Collect
frames 5
quit"
  keys="iBBong iAuto iHelper Roulette_Ticket Roulette_Pending_Type Roulette_Pending_Count"
}

row_tower_clear() {
  setup=""
  action="clock $DAY1
frames 3
press btn_ToI
frames 20
ARM
press Stage49/Btn_Enter_Ticket
frames 60
$(taps 40 120 -100)
frames 5
press goPnClear/Btn_Return
frames 60
quit"
  recover="clock $DAY1
frames 30
quit"
  keys="TicketCount_ToI ClearStage_ToI Pending_ToI iDiaPoint iAuto iBBong iHelper protect Buy_Ticket_Count"
  expect='$a[3].int == $b[3].int + 5 and $a[4].int == $b[4].int + 1'  # stage 1: 5 Sam and one Auto
  lost="TicketCount_ToI"
}

row_attendance() {
  # The first start of a day pays the calendar's next day.
  setup="clock $DAY1
ntp clock
frames 40"
  action="clock $DAY2
ntp clock
frames 40
quit"
  keys="iDiaPoint Buy_Ticket_Count attendance attendance_pending sysString_attendance"
}

row_dungeon_tickets() {
  # The dungeon panel's first opening of a day hands out the day's free tickets.
  setup="prefs set iWeaponLevel int 60
prefs set Show_Weapon int 60
frames 10"
  action="clock $DAY2
ntp clock
frames 40
press Pack7_Panel/btn_Exit
frames 12
press Attendance_Panel/btn_Exit
frames 12
ARM
press btn_Dungeon
frames 10
quit"
  keys="Ticket_Count sysString"
}

row_dungeon_result() {
  setup="prefs set Security_Data int 1
prefs set iWeaponLevel int 60
prefs set Show_Weapon int 60
prefs set Ticket_Count int 1
frames 10"
  action="frames 12
press btn_Dungeon
frames 12
ARM
press Btn_Enter_Dungeon0
frames 90
tap 0 -250
$(for i in $(seq 1 650); do printf 'tap %d -250\nframes 1\n' $(( (i % 7) * 60 - 300 )); done)
frames 30
press btn_Go_GameScene
frames 60
quit"
  keys="Ticket_Count dungeon_reward_points"
  # The points: paid once is at least the run's result, twice at least double it (the
  # lumberjack's own swings on the chopping screen add a little either way).
  wood=1
  lost="Ticket_Count"
}

row_pack7() {
  setup="clock $DAY1
ntp clock
frames 40"
  action="clock 2026-12-24T21:00:00
ntp clock
frames 20
until shown Pack7Day1_BtnGet
ARM
press Pack7Day1_BtnGet
frames 10
quit"
  keys="iHelper Complete_Pack7 Pack7_pending sysString_Pack7"
}

row_pack30() {
  setup="frames 20
press btn_Pack30
frames 10
press goBtn_Buy_En
until shown btn_Purchase_Accept
press btn_Purchase_Accept
until shown goBtn_Get_En
frames 10"
  action="frames 20
press btn_Pack30
frames 10
ARM
press goBtn_Get_En
frames 10
quit"
  keys="iDiaPoint Pack30Once"
}

row_missions() {
  setup="frames 20"
  action="frames 20
press btn_DailyMission
frames 12
ARM
press Btn_Reward_Login
frames 12
press DailyMission_Reward/btn_Reward_Ok
frames 6
quit"
  keys="iDiaPoint daily_login complete_daily_login"
}

row_push_gift() {
  setup="frames 3"
  prep() {
    mkdir -p "$1/inbox"
    printf '%s' '{"from": "push-sender-0001", "data": {"sam": "40", "bbong": "3"}}' > "$1/inbox/gift.json"
  }
  action="wait 3
press message_panel/btn_ok
frames 2
quit"
  # A gift still waiting shows its panel again: it is collected then.
  recover_fn=recover_push
  keys="iDiaPoint iBBong"
  files="inbox/gift.json"
}

recover_push() {
  game "$1" "wait 3
dump ui $1.ui.json
quit" || return 1
  if jq -e '.[] | select(.name == "message_panel" and .active)' "$1.ui.json" > /dev/null; then
    game "$1" "wait 3
press message_panel/btn_ok
frames 2
quit"
  fi
}

row_enhancement() {
  setup="prefs set iWeaponLevel int 3
prefs set iDiaPoint int 1000
frames 3"
  action="frames 10
press btn_Store
frames 20
press btn_enhance2
frames 10
ARM
press Btn_Upgrade_Sam
wait 1
press btnOK_Result
frames 5
quit"
  keys="iDiaPoint Item2 protect"
}

row_achievement() {
  setup="prefs set iWeaponLevel int 12
frames 3"
  action="frames 10
press btn_Achieve
frames 10
ARM
press btn_reward_1
frames 10
quit"
  keys="iDiaPoint goal_Weapon_level"
}

row_coupon() {
  setup=""
  action="frames 20
press btn_coupon
frames 10
press coupon_input
type NEWRUSH470
ARM
press btn_Coupon_OK
frames 10
quit"
  keys="iDiaPoint iBBong iAuto iHelper coupon_switch"
  expect='$a[0].int == $b[0].int + 500 and $a[1].int == $b[1].int + 10 and $a[3].int == $b[3].int + 10'
}

row_lucky_touch() {
  # An Auto run hits every frame, and every hit may bring a bubble.
  setup="prefs set iAuto int 5
prefs set iEnemyLevel float 30
frames 3"
  action="frames 20
press btn_Auto
press Auto60
until shown lbItemCount
ARM
press lbItemCount
frames 10
quit"
  keys="iDiaPoint Buy_Ticket_Count"
}

# --- The machinery ----------------------------------------------------------------------

# game DIR SCRIPT_TEXT [ENV...]: one headless run of the chopping screen.
game() {
  local dir="$1" text="$2"
  shift 2
  local file
  file="$(mktemp "$WORK/script.XXXXXX")"
  # No network time unless the row asks for it: only the daily rows look at the day.
  grep -q '^ntp ' <<<"$text" || echo "ntp off" > "$file"
  printf '%s\n' "$text" >> "$file"
  env "$@" "$GAME" --headless --seed 7 --lang en --data-dir "$dir" --scene GameScene --script "$file"
}

# signature DIR [ROWDIR]: the row's keys as the save holds them, in order (null when
# absent); for a row paid in wood, then how many times the wood of the flow was paid;
# then whether each of the row's files is still there (a gift not yet taken in).
signature() {
  local p0=0 r=0
  if [ -n "$wood" ] && [ -s "$2/wood" ]; then read -r p0 r < "$2/wood"; fi
  local waiting=()
  for f in $files; do if [ -e "$1/$f" ]; then waiting+=(true); else waiting+=(false); fi; done
  "$GAME" prefs dump --data-dir "$1" | jq -c --arg keys "$keys" --arg wood "$wood" --argjson p0 "$p0" --argjson r "$r" \
    --argjson files "[$(IFS=,; echo "${waiting[*]}")]" '
    . as $d | [$keys | split(" ")[] | select(. != "") | $d[.]] +
    (if $wood == "" then [] elif $r == 0 then [0]
     else [((($d.Point.string // "0" | tonumber) - $p0) / $r + 0.5 | floor)] end) + $files'
}
points_of() { "$GAME" prefs dump --data-dir "$1" | jq -r '.Point.string // "0"'; }

recover_run() {
  if [ -n "$recover_fn" ]; then "$recover_fn" "$1"; else game "$1" "$recover"; fi
}

load_row() {
  setup="" action="" recover="frames 30
quit" keys="" lost="" wood="" recover_fn="" files="" expect=""
  prep() { :; }
  "row_$1"
}

# The action with its ARM line made the marker that starts the counting.
armed_action() {
  local arm="$1"
  printf '%s\n' "$action" | sed "s|^ARM\$|dump prefs $arm|"
}

# one FLOW K: a stop before call K of the flow, a restart, the check; prints a result line.
one() {
  local flow="$1" k="$2" d="$WORK/$1"
  load_row "$flow"
  local dir="$d/k$k"
  rm -rf "$dir"
  cp -a "$d/base" "$dir"
  local arm=""
  if grep -qx ARM <<<"$action"; then arm="$d/arm$k.json"; fi
  local rc=0
  game "$dir" "$(armed_action "$arm")" LD_PRELOAD="$SHIM" TR_KILL_DIR="$dir" TR_KILL_AT="$k" TR_KILL_ARM="$arm" \
    > "$d/k$k.out" 2>&1 || rc=$?
  local killed=yes
  [ "$rc" -eq 137 ] || killed="no (status $rc)"
  if ! recover_run "$dir" > "$d/k$k.recover.out" 2>&1; then
    echo "$flow $k FAIL the restart failed: $(tail -3 "$d/k$k.recover.out" | tr '\n' ' ')"
    return
  fi
  local sig
  sig="$(signature "$dir" "$d")"
  local verdict
  verdict="$(jq -nr --argjson s "$sig" --argjson b "$(cat "$d/before.json")" --argjson a "$(cat "$d/after.json")" \
    --arg keys "$keys${wood:+ wood} $files" --arg lost "$lost" '
      ($keys | split(" ") | map(select(. != ""))) as $names |
      ($lost | split(" ") | map(select(. != ""))) as $lostk |
      [range(0; $names | length) | if ($names[.] as $n | $lostk | index($n)) then $a[.] else $b[.] end] as $mix |
      if $s == $b then "before" elif $s == $a then "after"
      elif ($lostk | length) > 0 and $s == $mix then "lost"
      else "FAIL" end')"
  if [ "$verdict" = FAIL ]; then
    local diff
    diff="$(jq -nr --argjson s "$sig" --argjson b "$(cat "$d/before.json")" --argjson a "$(cat "$d/after.json")" --arg keys "$keys${wood:+ wood} $files" '
      ($keys | split(" ") | map(select(. != ""))) as $n |
      [range(0; $n | length) | select($s[.] != $b[.] or $s[.] != $a[.]) |
       "\($n[.]): before \($b[.] | tojson) after \($a[.] | tojson) got \($s[.] | tojson)"] | join("; ")')"
    echo "$flow $k FAIL (killed: $killed; $(sed -n "${k}p" "$d/trace" 2>/dev/null)) $diff"
  else
    echo "$flow $k ok $verdict"
  fi
}

# The reference play of a row and the kill points it offers.
prepare() {
  local flow="$1" d="$WORK/$1"
  load_row "$flow"
  rm -rf "$d"
  mkdir -p "$d/base"
  # A save as the game writes it (every key), even for a row that needs nothing more.
  game "$d/base" "${setup:-frames 3}
quit" > "$d/setup.out" 2>&1 || { echo "$flow: the setup failed: $(tail -3 "$d/setup.out")" >&2; return 1; }
  prep "$d/base"
  cp -a "$d/base" "$d/ref"
  local arm=""
  if grep -qx ARM <<<"$action"; then arm="$d/arm-ref.json"; fi
  game "$d/ref" "$(armed_action "$arm")" LD_PRELOAD="$SHIM" TR_KILL_DIR="$d/ref" TR_KILL_ARM="$arm" \
    TR_KILL_COUNT="$d/count" TR_KILL_TRACE="$d/trace" > "$d/ref.out" 2>&1 ||
    { echo "$flow: the flow's script failed: $(tail -3 "$d/ref.out")" >&2; return 1; }
  recover_run "$d/ref" > "$d/ref.recover.out" 2>&1 ||
    { echo "$flow: the restart after the flow failed: $(tail -3 "$d/ref.recover.out")" >&2; return 1; }
  if [ -n "$wood" ]; then
    local p0 p1
    p0="$(points_of "$d/base")"
    p1="$(points_of "$d/ref")"
    echo "$p0 $((p1 - p0))" > "$d/wood"
  fi
  signature "$d/base" "$d" > "$d/before.json"
  signature "$d/ref" "$d" > "$d/after.json"
  if [ -n "$expect" ] && ! jq -ne --argjson b "$(cat "$d/before.json")" --argjson a "$(cat "$d/after.json")" "$expect" > /dev/null; then
    echo "$flow: played without a stop it paid wrongly: $(cat "$d/before.json") -> $(cat "$d/after.json") ($expect)" >&2
    return 1
  fi
  if cmp -s "$d/before.json" "$d/after.json"; then
    echo "$flow: the flow changed none of its keys ($keys): its script no longer plays it" >&2
    return 1
  fi
  local n
  n="$(tr -dc 0-9 < "$d/count" 2>/dev/null || true)"
  [ -n "$n" ] && [ "$n" -gt 0 ] || { echo "$flow: the flow made no file-changing call" >&2; return 1; }
  if [ "$MODE" = all ]; then
    seq 1 "$n"
  else
    # The commits: a stop just before each sync or rename leaves the last one whole
    # or not made. A few of them, spread over the flow, the last one always; not the
    # spare copies of the save (save.db.good-N), which only stand in for a damaged save.
    local points
    points="$(awk '($2 == "fsync" || $2 == "fdatasync" || $2 == "rename") && $3 !~ /\.good-/ { print $1 }' "$d/trace")"
    local count
    count="$(wc -w <<<"$points")"
    if [ "$count" -le "$SAMPLE" ]; then
      echo "$points"
    else
      awk -v s="$SAMPLE" -v c="$count" '{ for (i = 1; i <= s; i++) if (NR == int(i * c / s + 0.5)) { print; next } }' <<<"$(tr ' ' '\n' <<<"$points")"
    fi
  fi > "$d/points"
}

if [ "${CRASH_ONE:-}" ]; then
  one $CRASH_ONE
  exit 0
fi
if [ "${CRASH_PREPARE:-}" ]; then
  prepare "$CRASH_PREPARE" 2> "$WORK/$CRASH_PREPARE.prepare.err" || touch "$WORK/$CRASH_PREPARE.broken"
  exit 0
fi

ROWS=(purchase card_box scratch_card scratch_card_closed roulette attendance dungeon_tickets dungeon_result pack7 pack30 missions
      push_gift tower_clear enhancement achievement coupon lucky_touch)
[ ${#ONLY[@]} -gt 0 ] && ROWS=("${ONLY[@]}")
export GAME SHIM WORK MODE SAMPLE
failed=0
# The rows' reference plays, side by side; then their kill points, side by side.
printf '%s\n' "${ROWS[@]}" | xargs -r -P "$JOBS" -L 1 bash -c 'CRASH_PREPARE="$1" exec bash "$0" "$GAME" "$SHIM" --"$MODE"' "$SCRIPT"
for flow in "${ROWS[@]}"; do
  [ -e "$WORK/$flow.broken" ] || continue
  cat "$WORK/$flow.prepare.err"
  if [[ "$WAITING" == *" $flow "* ]]; then echo "$flow: waiting for a fix; its play failed"; else failed=1; fi
done
for flow in "${ROWS[@]}"; do
  [ -s "$WORK/$flow/points" ] && sed "s/^/$flow /" "$WORK/$flow/points"
done | xargs -r -P "$JOBS" -L 1 bash -c 'CRASH_ONE="$1 $2" exec bash "$0" "$GAME" "$SHIM" --"$MODE"' "$SCRIPT" > "$WORK/results"
for flow in "${ROWS[@]}"; do
  [ -s "$WORK/$flow/points" ] || continue
  total="$(grep -c "^$flow " "$WORK/results" || true)"
  bad="$(grep "^$flow [0-9]* FAIL" "$WORK/results" || true)"
  if [ -z "$bad" ]; then
    note=""
    [[ "$WAITING" == *" $flow "* ]] && note=" (listed as waiting for a fix, yet it passes at these kill points: enable it once it passes them all)"
    echo "$flow: ok at $total kill points of $(tr -dc 0-9 < "$WORK/$flow/count")$note"
  elif [[ "$WAITING" == *" $flow "* ]]; then
    echo "$flow: waiting for a fix; $(wc -l <<<"$bad") of $total kill points fail:"
    sed 's/^/  /' <<<"$bad"
  else
    echo "$flow: $(wc -l <<<"$bad") of $total kill points FAIL:"
    sed 's/^/  /' <<<"$bad"
    failed=1
  fi
done
exit "$failed"
