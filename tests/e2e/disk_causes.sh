#!/usr/bin/env bash
# Each cause named at start on a real system: another user's save (permission
# denied), then a small disk of its own, full and then read-only (a full disk is not an
# input/output error), on which the inspector still reads the save. Parts the system
# does not allow (running as another user, mounting) are skipped with a note.
source "$(dirname "$0")/lib.bash"

printf 'ntp off\nframes 3\nquit\n' > "$WORK/short.txt"  # no time server, whatever the settings say

# Another user's save: the start says permission denied (root reads everything, so
# the game is run as nobody where the system allows it).
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  "$BIN" --headless --data-dir "$WORK/theirs" --script "$WORK/short.txt" >/dev/null 2>&1 || fail "the first start failed"
  chmod 755 "$WORK" "$WORK/theirs"
  chmod 644 "$WORK/short.txt"
  set +e
  out="$(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$WORK/nobody" \
    "$BIN" --headless --data-dir "$WORK/theirs" --script "$WORK/short.txt" 2>&1)"
  rc=$?
  set -e
  if echo "$out" | grep -q "Permission denied.*$BIN\|cannot execute"; then
    echo "note: nobody cannot run the game here; the permission part is skipped" >&2
  else
    [ "$rc" -eq 1 ] || fail "a start on another user's save ended with status $rc, not 1: $out"
    echo "$out" | grep -q "permission denied" || fail "another user's save is not named as permission denied: $out"
  fi
  chmod 700 "$WORK"
fi

disk="$WORK/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=1m tmpfs "$disk" 2>/dev/null; then
  echo "note: cannot mount a small file system here; skipped" >&2
  echo ok
  exit 0
fi
trap 'umount "$disk" 2>/dev/null || true; rm -rf "$WORK"' EXIT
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
