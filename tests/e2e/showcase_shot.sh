#!/usr/bin/env bash
# The headless renderer writes a real picture of the showcase scene.
source "$(dirname "$0")/lib.bash"
run_script shot <<S
scene Showcase
frames 2
shot $WORK/showcase.png
S
[ -s "$WORK/showcase.png" ] || fail "no screenshot written"
size=$(stat -c %s "$WORK/showcase.png")
[ "$size" -gt 100000 ] || fail "screenshot is suspiciously small ($size bytes)"
echo "showcase shot: ok ($size bytes)"
