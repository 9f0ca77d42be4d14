#!/usr/bin/env bash
# The frame benchmarks of two builds side by side, interleaved run by run so both see
# the same machine: the draw-list build with every boost running (median, p99 and
# worst frame, allocations), one counter re-rendered, the Auto hour without drawing.
#
#   [FILTER=REGEX] bench/frame_compare.sh [-n RUNS] NEW_TR_BENCH [OLD_TR_BENCH]
#
# Prints, per benchmark and figure, the median and min-max over RUNS runs (default 5).
set -euo pipefail
runs=5
if [ "${1:-}" = "-n" ]; then runs="$2"; shift 2; fi
new="${1:?usage: frame_compare.sh [-n RUNS] NEW_TR_BENCH [OLD_TR_BENCH]}"
old="${2:-}"
filter="${FILTER:-BoostedFrameDrawList|TextRerender|AutoRunHour|GameFrameTapsDrawList}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for ((i = 0; i < runs; i++)); do
  for build in new old; do
    bin="$new"
    [ "$build" = old ] && bin="$old"
    [ -z "$bin" ] && continue
    "$bin" --benchmark_filter="$filter" 2> /dev/null | grep '^BM_' >> "$work/$build.txt" || true
  done
done

# Lines: "BM_name ... time unit ... key=value ..." -> "name figure value"
figures() {
  awk '{
    name = $1; sub(/\/iterations:[0-9]+/, "", name); sub(/\/manual_time/, "", name)
    print name, "time_" $3, $2
    for (i = 1; i <= NF; i++) if ($i ~ /=/) { split($i, kv, "="); v = kv[2]
      if (v ~ /k$/) { sub(/k$/, "", v); v = v * 1000 } else if (v ~ /u$/) { sub(/u$/, "", v); v = v / 1e6 }
      else if (v ~ /m$/) { sub(/m$/, "", v); v = v / 1000 }
      print name, kv[1], v }
  }' "$1"
}
summary() {
  sort -n | awk '{v[NR] = $1} END {if (!NR) exit; m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                 printf "%.4g (%.4g-%.4g)", m, v[1], v[NR]}'
}
echo "frame benchmarks, $runs interleaved runs, median (min-max)"
printf "%-44s %-18s %-30s %s\n" benchmark figure new old
figures "$work/new.txt" | awk '{print $1, $2}' | sort -u | while read -r name fig; do
  case "$fig" in time_* | p50_us | p99_us | max_us | allocs_worst | allocating_frames) ;; *) continue ;; esac
  n=$(figures "$work/new.txt" | awk -v a="$name" -v b="$fig" '$1 == a && $2 == b {print $3}' | summary)
  o="-"
  [ -n "$old" ] && o=$(figures "$work/old.txt" | awk -v a="$name" -v b="$fig" '$1 == a && $2 == b {print $3}' | summary)
  printf "%-44s %-18s %-30s %s\n" "$name" "$fig" "$n" "${o:--}"
done
