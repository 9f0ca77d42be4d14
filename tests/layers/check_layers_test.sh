#!/usr/bin/env bash
# The layer check passes on the repository and fails on planted includes that point
# up a layer or sideways between feature folders, naming the file.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
check="$repo/scripts/check-layers"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$check" "$repo" >/dev/null || fail "the repository itself does not pass"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
plant() {  # plant FILE INCLUDE: a tree with one bad include; the check must name it
  rm -rf "$work/t"; mkdir -p "$work/t"/{engine/core,render,ui,core,growth,worlds,shell,app,scripts}
  mkdir -p "$work/t/$(dirname "$1")"
  printf '#include "%s"\n' "$2" >"$work/t/$1"
  touch "$work/t/core/ui_manager.h" "$work/t/worlds/worlds.h" "$work/t/shell/scenes.h"
  set +e; out=$("$check" "$work/t" 2>&1); rc=$?; set -e
  [ $rc -ne 0 ] || fail "$1 including $2 passed"
  grep -q "$1 includes \"$2\"" <<<"$out" || fail "message does not name $1: $out"
}
plant engine/core/world.cpp core/ui_manager.h     # engine reaching the game
plant render/painter.cpp ui/layout.h              # render reaching the ui kit
plant core/hits.cpp worlds/worlds.h               # core reaching a feature
plant growth/axes.cpp worlds/worlds.h             # one feature reaching another
plant worlds/worlds.cpp shell/scenes.h            # a feature reaching the scenes

# An allowed exception passes.
printf 'growth/axes.cpp -> worlds/worlds.h\n' >"$work/t/scripts/layers.allow"
rm -f "$work/t/worlds/worlds.cpp"
printf '#include "worlds/worlds.h"\n' >"$work/t/growth/axes.cpp"
rm -f "$work/t/shell/scenes.cpp"
"$check" "$work/t" >/dev/null || fail "an allowed include was refused"
echo "layer check: all cases behave"
