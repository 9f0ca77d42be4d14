#!/usr/bin/env bash
# The windowed game under a virtual X display (Xvfb, no GPU: OpenGL is Mesa's
# llvmpipe there), once per way of drawing: CPU use of the whole process (all its
# threads, the driver's too) sampled from /proc over a span of play, its peak memory
# (VmHWM) and the time from start to the first frame on the screen. Four screens: the
# idle chopping screen; an Auto run (a carried-over run in the save, so it runs from
# the first frame); the window hidden, as when minimised (the game pauses); and the
# paused game shown again (its pause menu on the screen). bench/window_map.c hides and
# shows the window.
#
#   bench/window_backends.sh [-n RUNS] [-s SECONDS] BINARY [OLD_BINARY]
#
# Every case runs RUNS times (default 3) in turn, so slow moments of a shared machine
# spread over all cases; figures are medians with min-max. The new binary is run with
# each "renderer" setting (auto, accelerated, software, cairo); an old binary as it is.
# RENDERERS="auto cairo" and SCREENS="idle hidden" pick fewer cases.
set -euo pipefail
runs=3
span=8
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    -s) span="$2"; shift 2 ;;
    *) break ;;
  esac
done
new="$(realpath "${1:?usage: window_backends.sh [-n RUNS] [-s SECONDS] BINARY [OLD_BINARY]}")"
old="${2:+$(realpath "$2")}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -shared -fPIC -O2 -o "$work/shim.so" "$here/first_present_shim.c" -ldl
cc -O2 -o "$work/window_map" "$here/window_map.c" -lX11
display=":$((90 + RANDOM % 500))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
tck=$(getconf CLK_TCK)

# make_save DIR idle|auto|hidden|paused (with the new binary's save inspector; the format is shared)
make_save() {
  rm -rf "$1"
  mkdir -p "$1"
  if [ "$2" = auto ]; then
    "$new" prefs set iAuto int 100000 --data-dir "$1" > /dev/null
    "$new" prefs set remnant_auto_time float 0.5 --data-dir "$1" > /dev/null
    "$new" prefs set remnant_auto_end_time float 300 --data-dir "$1" > /dev/null
    "$new" prefs set remnant_auto_auto string true --data-dir "$1" > /dev/null
    "$new" prefs set remnant_auto_type int 3 --data-dir "$1" > /dev/null
  fi
}

# one_run BINARY RENDERER SCREEN: prints "cpu_percent peak_mb first_frame_ms"
one_run() {
  local bin="$1" renderer="$2" screen="$3" cfg="$work/config"
  make_save "$work/data" "$screen"
  rm -rf "$cfg"
  mkdir -p "$cfg/timberline-rush"
  # No network time: the shipped settings' public pool is never asked from here.
  if [ "$renderer" != - ]; then
    echo "{\"time_server\": \"off\", \"renderer\": \"$renderer\"}" > "$cfg/timberline-rush/settings.json"
  else
    echo '{"time_server": "off"}' > "$cfg/timberline-rush/settings.json"
  fi
  rm -f "$work/first"
  XDG_CONFIG_HOME="$cfg" XDG_CACHE_HOME="$work/cache" TR_FIRST_PRESENT_FILE="$work/first" LD_PRELOAD="$work/shim.so" \
    "$bin" --data-dir "$work/data" --scene GameScene --windowed > /dev/null 2>&1 &
  local pid=$!
  sleep 3
  case "$screen" in
    hidden) "$work/window_map" unmap; sleep 1 ;;
    paused) "$work/window_map" unmap; sleep 1; "$work/window_map" map; sleep 1 ;;
  esac
  local a b
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$span"
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  local hwm
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  [ "$screen" = auto ] && [ -n "${SHOT_DIR:-}" ] && import -display "$display" -window root "$SHOT_DIR/$renderer-$screen.png"
  kill -TERM "$pid"
  wait "$pid" || true
  echo "$a $b $tck $span $hwm $(cat "$work/first" 2>/dev/null || echo 0)" |
    awk '{printf "%.1f %.1f %.0f\n", ($2 - $1) * 100 / ($3 * $4), $5 / 1024, $6}'
}

cases=()
for r in ${RENDERERS:-auto accelerated software cairo}; do cases+=("new $r"); done
[ -n "$old" ] && cases+=("old -")
declare -A cpu mem first
screens="${SCREENS:-idle auto hidden paused}"
for ((i = 0; i < runs; i++)); do
  for screen in $screens; do
    for c in "${cases[@]}"; do
      set -- $c
      bin="$new"
      [ "$1" = old ] && bin="$old"
      read -r p m f < <(one_run "$bin" "$2" "$screen")
      key="$1 $2 $screen"
      cpu[$key]+="$p "
      mem[$key]+="$m "
      first[$key]+="$f "
    done
  done
done

stat() {  # median (min-max) of the numbers given
  tr ' ' '\n' <<< "$1" | grep . | sort -n |
    awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
         printf "%6.1f (%.1f-%.1f)", m, v[1], v[NR]}'
}
echo "windowed under Xvfb, $runs runs of ${span} s each, median (min-max)"
printf "%-22s %-6s %-24s %-24s %s\n" "build, renderer" screen "CPU % of a core" "peak memory MB" "first frame ms"
for screen in $screens; do
  for c in "${cases[@]}"; do
    set -- $c
    key="$1 $2 $screen"
    name="$1"
    [ "$2" != - ] && name="$1, $2"
    printf "%-22s %-6s %-24s %-24s %s\n" "$name" "$screen" "$(stat "${cpu[$key]}")" "$(stat "${mem[$key]}")" \
      "$(stat "${first[$key]}")"
  done
done
