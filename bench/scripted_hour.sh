#!/usr/bin/env bash
# Wall time of a scripted hour: `timberline-rush --headless` plays 108,000 frames on
# the top tree with the fever, the Auto run and the bird running (each restarting by
# itself) and the save written every 3 s, once without drawing (the default) and once
# with `draw on` (the draw list built every frame, as a window would).
#
#   bench/scripted_hour.sh [-n RUNS] [-d DIR] BINARY [OLD_BINARY]
#
# The save lives in a fresh folder under DIR (default: a temporary folder under
# $TMPDIR). Each autosave commits to the disk, so on a busy disk the wall time grows
# with its commit waits; DIR=/dev/shm (memory) shows the game's own cost.
# Prints the median and min-max of RUNS runs (default 3) of each case; with an old
# binary both are measured alternately in the same run, each case of both.
# The game starts on the chopping screen (`--scene GameScene`): the boot picture and the
# lobby would leave the script's presses nothing to press.
set -euo pipefail
runs=3
base="${TMPDIR:-/tmp}"
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    -d) base="$2"; shift 2 ;;
    *) break ;;
  esac
done
new="${1:?usage: scripted_hour.sh [-n RUNS] [-d DIR] BINARY [OLD_BINARY]}"
old="${2:-}"
work="$(mktemp -d -p "$base")"
trap 'rm -rf "$work"' EXIT

hour_script() {  # $1 = on|off
  echo "ntp off"  # never the shipped settings' public time pool
  echo "draw $1"
  echo "prefs set iEnemyLevel float 30"
  for k in iBBong iAuto iHelper; do echo "prefs set $k int 100000"; done
  echo "prefs set Point string 1000000000"
  echo "frames 12"
  for pair in "btn_BBong BBong300" "btn_Auto Auto300" "btn_Helper Helper3"; do
    set -- $pair
    echo "press $1"
    echo "press $2"
    echo "press $1"  # auto-use on: the run restarts by itself
  done
  for ((minute = 0; minute < 60; minute++)); do echo "wait 60"; done
  echo "quit"
}
hour_script off > "$work/off.txt"
hour_script on > "$work/on.txt"

# time_run BINARY SCRIPT: wall seconds of one run on a fresh save.
time_run() {
  rm -rf "$work/data"
  local t0 t1
  t0=$(date +%s.%N)
  "$1" --headless --seed 5 --data-dir "$work/data" --scene GameScene --script "$2" > /dev/null 2> "$work/err" ||
    { cat "$work/err" >&2; echo "run failed: $1 $2" >&2; exit 1; }
  t1=$(date +%s.%N)
  echo "$t0 $t1" | awk '{printf "%.2f\n", $2 - $1}'
}
summary() {  # median (min-max) of the numbers on stdin
  sort -n | awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                 printf "%.2f s (%.2f-%.2f)", m, v[1], v[NR]}'
}

declare -A times
for ((i = 0; i < runs; i++)); do
  times[new_off]+="$(time_run "$new" "$work/off.txt") "
  times[new_on]+="$(time_run "$new" "$work/on.txt") "
  if [ -n "$old" ]; then
    times[old_off]+="$(time_run "$old" "$work/off.txt") "
    times[old_on]+="$(time_run "$old" "$work/on.txt") "
  fi
done
echo "scripted hour, $runs runs, save under $base, median (min-max) wall time"
echo "  new, no drawing:         $(tr ' ' '\n' <<< "${times[new_off]}" | grep . | summary)"
echo "  new, draw list per frame: $(tr ' ' '\n' <<< "${times[new_on]}" | grep . | summary)"
if [ -n "$old" ]; then
  echo "  old, no drawing:         $(tr ' ' '\n' <<< "${times[old_off]}" | grep . | summary)"
  echo "  old, draw list per frame: $(tr ' ' '\n' <<< "${times[old_on]}" | grep . | summary)"
fi
exit 0
