#!/usr/bin/env bash
# The real binary and its save: a second game on the same folder is refused and
# touches nothing, the inspector only reads while a game runs, script and inspector
# refuse the same bad values, a folder named like a database address stays a
# folder, a pipe in the place of the settings file does not hang the start, and a
# final save that cannot be written is the exit status.
source "$(dirname "$0")/lib.bash"

expect_status() {  # expect_status WANT WHAT COMMAND...
  local want="$1" what="$2"
  shift 2
  set +e
  out="$("$@" 2>&1)"
  rc=$?
  set -e
  [ "$rc" -eq "$want" ] || fail "$what: exit status $rc, expected $want: $out"
}

# A first game that stays running (a long wait in game time).
run_script first <<'S' >/dev/null
prefs set note string keep
S
cat > "$WORK/long.txt" <<'S'
wait 900000
S
printf 'ntp off\nframes 3\nquit\n' > "$WORK/short.txt"
start_first() {
  "$BIN" --headless --data-dir "$DATA" --script "$WORK/long.txt" 2>/dev/null &
  game=$!
}
start_first
trap 'kill "$game" 2>/dev/null; rm -rf "$WORK"' EXIT  # never leave the long game behind
held=0
for _ in $(seq 600); do  # until the first game holds the lock (a minute at most)
  # The probe below takes the lock for a moment: a game starting just then is refused
  # and ends, so it is started again.
  kill -0 "$game" 2>/dev/null || start_first
  if [ -e "$DATA/save.lock" ] && ! "$BIN" prefs set probe int 1 --data-dir "$DATA" 2>/dev/null &&
     kill -0 "$game" 2>/dev/null; then
    held=1
    break
  fi
  sleep 0.1
done
[ "$held" -eq 1 ] || fail "the first game did not hold the save within a minute"
expect_status 1 "a second game" "$BIN" --headless --data-dir "$DATA" --script "$WORK/short.txt"
echo "$out" | grep -q "in use" || fail "the second game does not say the save is in use: $out"
expect_status 1 "prefs set while the game runs" "$BIN" prefs set note string changed --data-dir "$DATA"
echo "$out" | grep -q "in use" || fail "prefs set does not say the save is in use: $out"
expect_status 1 "prefs delete while the game runs" "$BIN" prefs delete note --data-dir "$DATA"
expect_pref note '{"string":"keep"}'   # the inspector still reads
kill "$game"
wait "$game" 2>/dev/null || true

# The same checks in a script as in the inspector; "--" ends the options.
expect_status 2 "prefs -- set with -inf" "$BIN" prefs --data-dir "$DATA" -- set f float -inf
echo "$out" | grep -q "not a finite float" || fail "-inf was not read as a value: $out"
for line in "prefs set f float nan" "prefs set f float inf" "prefs set $(printf 'k%.0s' $(seq 300)) int 1" \
            "wait nan" "dump prefs /dev/full"; do
  printf '%s\n' "$line" > "$WORK/bad.txt"
  expect_status 2 "script line '$line'" "$BIN" --headless --data-dir "$DATA" --script "$WORK/bad.txt"
done

# A folder named like a database address is a folder like any other.
odd='file:x?mode=memory&y='
(cd "$WORK" && "$BIN" prefs set kept int 1 --data-dir "$odd")
[ -f "$WORK/$odd/save.db" ] || fail "the save of a folder named $odd is not in that folder"
[ "$(stat -c %a "$WORK/$odd")" = 700 ] || fail "the inspector made the folder $(stat -c %a "$WORK/$odd"), not 700"

# A pipe in the place of the settings file.
mkdir -p "$WORK/pipe_config/timberline-rush"
mkfifo "$WORK/pipe_config/timberline-rush/settings.json"
XDG_CONFIG_HOME="$WORK/pipe_config" timeout 60 "$BIN" --headless --data-dir "$DATA" --script "$WORK/short.txt" \
  >/dev/null 2>&1 || fail "the game did not start past a pipe as its settings file"

# A final save that cannot be written: a disk filled after the start. Needs a small
# file system of its own; where mounting is not allowed this part is skipped.
disk="$WORK/disk"
mkdir -p "$disk"
if mount -t tmpfs -o size=1m tmpfs "$disk" 2>/dev/null; then
  trap 'umount "$disk" 2>/dev/null || true; rm -rf "$WORK"' EXIT
  "$BIN" prefs set Point string 5 --data-dir "$disk/data" >/dev/null
  # The disk fills once the game has started (its log exists); the game waits for the
  # filler's word that it is full, then chops, so its final save has wood to write
  # that no longer fits. However loaded the machine, the disk is full before that save.
  ( while [ ! -e "$disk/data/game.log" ]; do sleep 0.05; done
    dd if=/dev/zero of="$disk/filler" bs=64k 2>/dev/null || true
    touch "$WORK/disk-full" ) &
  filler=$!
  { echo "until file $WORK/disk-full"
    for _ in $(seq 20); do echo "tap 110 0"; done
    echo "wait 5"
    echo "quit"; } > "$WORK/fill.txt"
  set +e
  out="$("$BIN" --headless --data-dir "$disk/data" --scene GameScene --script "$WORK/fill.txt" 2>&1)"
  rc=$?
  set -e
  wait "$filler" 2>/dev/null || true
  [ "$rc" -eq 3 ] || fail "a final save on a full disk ended with status $rc, not 3: $out"
  echo "$out" | grep -q "could not be saved: the disk is full" || fail "the full disk is not named: $out"
  rm -f "$disk/filler"
  "$BIN" prefs get Point --data-dir "$disk/data" >/dev/null || fail "the save was lost on the full disk"
  # The same disk made read-only: the game does not start a session it cannot keep,
  # names the cause, and touches nothing.
  mount -o remount,ro "$disk"
  expect_status 1 "a game on a read-only disk" "$BIN" --headless --data-dir "$disk/data" --script "$WORK/short.txt"
  echo "$out" | grep -q "read-only" || fail "the read-only disk is not named: $out"
  if echo "$out" | grep -q "damaged"; then fail "an intact save on a read-only disk is called damaged: $out"; fi
  umount "$disk"
else
  echo "note: cannot mount a small file system here; the full-disk part is skipped" >&2
fi
echo ok
