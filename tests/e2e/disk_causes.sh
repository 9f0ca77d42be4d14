#!/usr/bin/env bash
# A real small disk, full and then read-only: the start names the cause (a full disk
# is not an input/output error), and the inspector still reads the save on both.
# Needs a file system of its own; where mounting is not allowed it is skipped.
source "$(dirname "$0")/lib.bash"

disk="$WORK/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=1m tmpfs "$disk" 2>/dev/null; then
  echo "note: cannot mount a small file system here; skipped" >&2
  echo ok
  exit 0
fi
trap 'umount "$disk" 2>/dev/null || true; rm -rf "$WORK"' EXIT
printf 'frames 3\nquit\n' > "$WORK/short.txt"
data="$disk/data"
"$BIN" --headless --data-dir "$data" --script "$WORK/short.txt" >/dev/null 2>&1 || fail "the first start failed"
"$BIN" prefs set Point string 77 --data-dir "$data" >/dev/null

dd if=/dev/zero of="$disk/filler" bs=64k 2>/dev/null || true
set +e
out="$(timeout 60 "$BIN" --headless --data-dir "$data" --script "$WORK/short.txt" 2>&1)"
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a start on a full disk ended with status $rc, not 1: $out"
echo "$out" | grep -q "the disk is full" || fail "a full disk at start is not named: $out"
if echo "$out" | grep -q "input/output"; then fail "a full disk at start is called an I/O error: $out"; fi
[ "$("$BIN" prefs get Point --data-dir "$data")" = '{"string":"77"}' ] || fail "prefs get cannot read the save on a full disk"
"$BIN" prefs dump --data-dir "$data" | grep -q '"Point"' || fail "prefs dump cannot read the save on a full disk"

rm -f "$disk/filler"
mount -o remount,ro "$disk"
[ "$("$BIN" prefs get Point --data-dir "$data")" = '{"string":"77"}' ] ||
  fail "prefs get cannot read the save on a read-only disk"
set +e
out="$("$BIN" prefs set Point string 1 --data-dir "$data" 2>&1)"
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "prefs set on a read-only disk ended with status $rc"
echo "$out" | grep -q "read-only" || fail "prefs set on a read-only disk does not say read-only: $out"
umount "$disk"
echo ok
